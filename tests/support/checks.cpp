#include "checks.h"

#include <algorithm>

namespace pixlane::test {
namespace {

Points group_at(const Points& points, std::size_t first) {
  return {points.data() + first, points.data() + first + 4};
}

// How far a channel of a span may be from read4's; NaN where there is no telling.
float span_tolerance(SamplerMode sampler, const SpanArguments& span, const Points& positions) {
  const auto modest = [](Point at) { return std::abs(at[0]) <= 1024 && std::abs(at[1]) <= 1024; };
  const bool precise =
      modest({span.origin[0], span.origin[1]}) && std::ranges::all_of(positions, modest);
  if (sampler.bits() == 0x11 || sampler.bits() == 0x12) return precise ? 1e-3f : kNan;
  const bool nearest_border = sampler.bits() == 0x01 || sampler.bits() == 0x09;
  if (nearest_border && span.step[0] == 1 && span.step[1] == 0) {
    return precise && span.origin[0] - std::floor(span.origin[0]) < 0.999f ? 0 : kNan;
  }
  return 0;
}

}  // namespace

void require_bits(const Colour& got, const Expected& expected, std::size_t element) {
  if (expected && !same_bits(got, *expected)) {
    throw Failure(text("element ", element, " is ", got, " and not ", *expected));
  }
}

LoadPath check_read_2d(const Build& build, const FencedImage& image, SamplerMode sampler,
                       const Points& points) {
  const Colours got = build.read_2d(image, sampler, points);
  LoadPath path{};
  for (std::size_t first = 0; first < points.size(); first += 4) {
    const auto expected =
        Reference(image, sampler, build.level()).read4_2d(group_at(points, first), &path);
    for (std::size_t k = 0; k < 4; ++k) require_bits(got[first + k], expected[k], first + k);
  }
  return path;
}

void check_read4_3d(const Build& build, const FencedImage& image, SamplerMode sampler,
                    const Points& points) {
  const Colours got = build.read4_3d(image, sampler, points);
  const Reference reference(image, sampler, build.level());
  for (std::size_t k = 0; k < 4; ++k)
    require_bits(got[k], reference.read_unskipped(3, points[k]), k);
}

Points span_positions(const SpanArguments& span) {
  Points positions((span.count + 3) / 4 * 4);
  for (std::size_t k = 0; k < 4; ++k) {
    auto index = static_cast<float>(static_cast<std::int32_t>(span.start + k));
    for (std::size_t i = k; i < positions.size(); i += 4, index += 4) {
      positions[i] = {span.step[0] * index + span.origin[0], span.step[1] * index + span.origin[1]};
    }
  }
  return positions;
}

void check_span(const Build& build, const FencedImage& image, SamplerMode sampler,
                const SpanArguments& span) {
  const Points positions = span_positions(span);
  const float tolerance = span_tolerance(sampler, span, positions);
  Colours expected;
  for (std::size_t first = 0; first < positions.size() && !std::isnan(tolerance); first += 4) {
    const Colours group = build.read_2d(image, sampler, group_at(positions, first));
    expected.insert(expected.end(), group.begin(), group.end());
  }

  // A span that misses the image is all border, even where its overhang would not be.
  if (sampler.bits() == 0x11) expected.resize(std::min(expected.size(), span.count));

  const Colours got = build.read_array(image, sampler, span);
  const auto near = [&](float a, float b) { return std::abs(a - b) < tolerance; };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (!std::ranges::equal(got[i], expected[i], near)) require_bits(got[i], expected[i], i);
  }
}

}  // namespace pixlane::test
