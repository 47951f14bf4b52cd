/*
 * Turns a call of the build under test into a pass or a thrown Failure. For reads, the result goes
 * element by element through require_bits, which holds it against Reference or, for spans, against
 * the build's own read_2d at the span's positions. For writes, the expected bytes are laid out
 * before the call and compared with the image afterwards. Both sides run in the caller's
 * floating-point environment, so rounding has to match too.
 */
#include "checks.h"

#include <algorithm>

namespace pixlane::test {
namespace {

Points group_at(const Points& points, std::size_t first) {
  return {points.data() + first, points.data() + first + 4};
}

// How far a channel of a span may be from read4's; NaN where there is no telling.
float span_tolerance(SamplerMode sampler, const SpanArguments& span, const Points& positions) {
  // std::max keeps its running value when compared with a NaN, so `largest` stays a number here
  // and NaN positions need the separate flag below.
  float largest = std::max({1.0f, std::abs(span.origin[0]), std::abs(span.origin[1])});
  bool has_nan = false;
  for (const Point at : positions) {
    largest = std::max({largest, std::abs(at[0]), std::abs(at[1])});
    has_nan |= std::isunordered(at[0], at[1]);
  }
  const bool precise = largest <= 1024 && !has_nan;

  // A position is a few roundings off on each axis, and a channel changes by at most 1 per pixel.
  if (sampler.bits() == 0x11 || sampler.bits() == 0x12) return precise ? largest * 0x1p-20f : kNan;
  const bool nearest_border = sampler.bits() == 0x01 || sampler.bits() == 0x09;
  if (nearest_border && span.step[0] == 1 && span.step[1] == 0) {
    // An origin at 2.5 is compared exactly. One at 2.9995 is not compared, since a rounding could
    // carry it into pixel 3.
    return precise && span.origin[0] - std::floor(span.origin[0]) < 0.999f ? 0 : kNan;
  }
  return 0;
}

// The conversion happens before `write` runs, under the same rounding mode, so the expected bytes
// do not depend on anything the write does.
void require_stored(const FencedImage& image, Index at, const Colours& colours,
                    const std::function<void()>& write) {
  std::vector<Pixel> pixels(colours.size());
  std::ranges::transform(colours, pixels.begin(), pixel_of);
  if (!stores_only(image, at, pixels, write)) throw Failure(text("did not store just ", colours));
}

}  // namespace

// An empty `expected` accepts whatever came back, so such an element tests just that the call did
// not fault.
void require_bits(const Colour& got, const Expected& expected, std::size_t element) {
  if (expected && !same_bits(got, *expected)) {
    throw Failure(text("element ", element, " is ", got, " and not ", *expected));
  }
}

LoadPath check_read_2d(const Build& build, const FencedImage& image, SamplerMode sampler,
                       const Points& points) {
  const Colours got = build.read_2d(image, sampler, points);
  LoadPath path{};
  // The reference decides on a path for four points together, so the points must come in whole
  // groups; group_at reads four without a check.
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
  // Rounds up to whole groups: a count of 5 gives 8 positions, three of them overhang.
  Points positions((span.count + 3) / 4 * 4);
  for (std::size_t k = 0; k < 4; ++k) {
    // The integer sum wraps before it becomes a float: a start of 2147483647 puts lane 1 at
    // -2147483648. From there each lane advances by 4 in float, which can round once an index
    // passes 2^24, so computing each index afresh would give other positions.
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
  // A NaN tolerance leaves `expected` empty. The span is still read below, but none of its colours
  // are compared.
  for (std::size_t first = 0; first < positions.size() && !std::isnan(tolerance); first += 4) {
    const Colours group = build.read_2d(image, sampler, group_at(positions, first));
    expected.insert(expected.end(), group.begin(), group.end());
  }

  // A span that misses the image is all border, even where its overhang would not be.
  if (sampler.bits() == 0x11) expected.resize(std::min(expected.size(), span.count));

  const Colours got = build.read_array(image, sampler, span);
  const auto near = [&](float a, float b) { return std::abs(a - b) < tolerance; };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The comparison in `near` is strict, so a tolerance of 0 is never met and the bits decide.
    // They also decide for NaN and infinite channels, whose difference is not below any tolerance.
    if (!std::ranges::equal(got[i], expected[i], near)) require_bits(got[i], expected[i], i);
  }
}

Pixel pixel_of(const Colour& colour) {
  const auto byte = [](float channel) -> std::uint8_t {
    // Written as a negation so that NaN becomes 0 along with the negatives.
    if (!(channel > 0)) return 0;
    // Testing for 1 first keeps infinities and large values away from lrint. The rounding follows
    // the current mode: 0.5 gives 127.5, stored as 128 to nearest and as 127 downward.
    return channel >= 1 ? 255 : std::lrint(channel * 255.0f);
  };
  return {byte(colour[3]), byte(colour[0]), byte(colour[1]), byte(colour[2])};
}

bool stores_only(const FencedImage& image, Index at, const std::vector<Pixel>& pixels,
                 const std::function<void()>& write) {
  const std::uint8_t* first = image.at(0).data();
  const Pixel& last = image.at(image.extent(0) - 1, image.extent(1) - 1, image.extent(2) - 1);
  // The copy runs from the first pixel to the end of the last, gaps included. With fenced rows it
  // would run into an unmapped page.
  std::vector<std::uint8_t> expected(first, last.data() + last.size());
  auto place = expected.begin() + (image.at(at[0], at[1], at[2]).data() - first);
  // Each copy returns where it ended, so the pixels follow one another without regard to the row's
  // end. They must fit before the end of the last pixel.
  for (const Pixel& pixel : pixels) place = std::ranges::copy(pixel, place).out;
  write();
  return std::equal(expected.begin(), expected.end(), first);
}

void check_write_group(const Build& build, const FencedImage& image, int x, int y,
                       const Colours& colours) {
  require_stored(image, {x, y, 0}, colours, [&] { build.write_group(image, x, y, colours); });
}

void check_write_array(const Build& build, const FencedImage& image, int x, int y,
                       const Colours& colours, bool eight_wide) {
  require_stored(image, {x, y, 0}, colours,
                 [&] { build.write_array(image, x, y, colours, eight_wide); });
}

}  // namespace pixlane::test
