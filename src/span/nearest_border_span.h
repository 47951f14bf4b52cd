// The nearest span that clamps to the border. With a step of (1, 0) it copies a run of pixels.
#pragma once

#include "span/generic_loop.h"
#include "span/span.h"

namespace pixlane {
namespace {

// How the row path tracks its positions and finds the end of its contiguous run. The forms can
// round a position differently, and so differ by a pixel.
enum class RowForm {
  run_length,     // adds 4 to the positions, and computes the length of the run from them
  group_test,     // adds 4 to the indices, and runs while all four positions are inside
  straddle_only,  // normalized: the elements lie a whole image apart, so there is no run
};

// A span with a step of (1, 0) on a row of the image: outside groups, a straddling group, the
// contiguous run, a straddling group and outside groups, any of which may be missing.
template <SamplerMode Sampler>
class NearestRowPath {
 public:
  explicit NearestRowPath(const Span& span)
      : span_(span), image_(span.descriptor), tracked_(span.indices(0)) {
    if constexpr (kForm == RowForm::run_length) tracked_ += span.origin[kX];
  }

  // False, with some groups unwritten, if floats are too coarse to keep the run inside the row.
  bool read() {
    if (!precise_enough()) return false;
    while (more() && !any(x() >= 0.0f)) put(Group{});
    if (more() && !all(x() >= 0.0f)) put(straddling_group());
    if (kForm != RowForm::straddle_only && more() && !copy_run()) return false;
    if (more() && any(before_row_end(x()))) put(straddling_group());
    span_.fill({group_, span_.groups()}, kBorderColour);
    return true;
  }

 private:
  static constexpr RowForm kForm = Sampler.normalized_coords == Coords::normalized
                                       ? RowForm::straddle_only
                                   : kTransposed ? RowForm::run_length
                                                 : RowForm::group_test;

  bool precise_enough() const {
    constexpr int64_t kWidestRow = 1 << 23, kLargestExactIndex = 1 << 24;
    if (kForm == RowForm::straddle_only) return true;
    if (image_.extent(kX) > kWidestRow) return false;
    return kForm == RowForm::run_length ||
           (span_.start >= -kLargestExactIndex && span_.last_stored_index() <= kLargestExactIndex);
  }

  bool more() const { return group_ < span_.groups(); }

  static float4 advanced(float4 tracked, int64_t groups) {
    return tracked + static_cast<float>(groups) * 4.0f;
  }

  float4 positions(float4 tracked) const {
    return kForm == RowForm::run_length ? tracked : tracked + span_.origin[kX];
  }

  float4 x() const { return positions(tracked_); }

  int4 before_row_end(float4 x) const {
    const float4 width = image_.along(kX).size;
    return pixel_space<Sampler>(x, width) < width;
  }

  void put(Group colours) {
    span_.store(group_++, colours);
    tracked_ += 4.0f;
  }

  Group straddling_group() const {
    return companion_read4<Sampler>(span_.descriptor, x(), splat(span_.origin[kY]));
  }

  // The groups of the contiguous run, given how many the row has room for.
  int64_t groups_in_run(int64_t room) const {
    const int64_t left = span_.groups() - group_;
    if constexpr (kForm == RowForm::run_length) {
      const float4 length = (image_.along(kX).size + 0.5f - x()) * 0.25f;
      return min(max(truncate(length)[0], 0), left);
    } else {
      // A position is less than a pixel off its column, so only the last group can fail the test.
      const int64_t length = min(room, left);
      const bool last_fails = !all(before_row_end(positions(advanced(tracked_, length - 1))));
      return max(length - (last_fails ? 1 : 0), 0);
    }
  }

  bool copy_run() {
    const int64_t column = truncate(x())[0], row = truncate(splat(span_.origin[kY]))[0];
    const int64_t room = column < 0 ? 0 : (image_.extent(kX) - column) / kLanes;
    const int64_t length = groups_in_run(room);
    if (length == 0) return true;
    if (length > room) return false;

    const byte* pixels = image_.pixel(column, row);
    const auto convert = ReadConversion<Layout>::for_scale_first(image_);
#pragma unroll 2
    for (const int64_t end = group_ + length; group_ < end; ++group_, pixels += sizeof(Words)) {
      span_.store(group_, convert(load<Words>(pixels)));
    }
    tracked_ = advanced(tracked_, length);
    return true;
  }

  const Span span_;
  const Image image_;
  int64_t group_ = 0;
  float4 tracked_;  // the positions of the current group, or its element indices
};

inline bool is_unit_step_row(const Span& span) {
  if (span.step[kX] != 1.0f || span.step[kY] != 0.0f) return false;
  const float4 x = splat(span.origin[kX]);
  return all(x - floor_in_range(x) < guard_threshold(static_cast<int32_t>(span.count - 1)));
}

template <SamplerMode Sampler>
void nearest_border_span(const Span& span) {
  if (is_unit_step_row(span)) {
    // A normalized y is not scaled for this test. If it is outside all the same, read4 finds that.
    const float y = span.origin[kY];
    if (!(y >= 0.0f && y < span.descriptor->size[kY])) {
      return span.outputs.clear(kLanes * span.groups());
    }
    if (NearestRowPath<Sampler>(span).read()) return;
  }
  generic_loop<Sampler>(span);
}

}  // namespace
}  // namespace pixlane
