// A span along one row pair of the image whose x cannot be walked in whole pixels. The rows and
// their weight are fixed; every element has columns and a fraction of its own.
#pragma once

#include "lanes/group_blend.h"
#include "resample/axis_walk.h"
#include "span/generic_loop.h"

namespace pixlane {
namespace {

// Beyond this width a float cannot hold the last column, which the inside test compares with.
constexpr int64_t kWidestFractionalRow = 1 << 24;

// A lane group on the fixed row pair.
class RowGroup {
 public:
  RowGroup(const Image& image, float4 x, float4 /*y*/)
      : x_(x),
        columns_(x, image.along(kX).max_index),
        left_(offsets(columns_.low, kPixelBytes)),
        interior_(all(columns_.valid)) {}

  float4 x() const { return x_; }

  // Whether every tap lies within the row. A NaN is neither inside nor before the row.
  bool inside(const Image& image) const {
    if (interior_) [[likely]] {
      return true;
    }
    const float4 u = from_centres(x_);
    return all((u >= 0.0f) & (u <= to_float(image.along(kX).max_index)));
  }

  // Whether every tap lies beyond the edge at which the span enters.
  bool before_row(const Image& image, bool rightward) const {
    return all(rightward ? beyond_low_edge(x_) : beyond_high_edge(x_, image.along(kX).size));
  }

  // The fractional row kernel, for a group that is inside: scale-first, in the BlendLayout.
  Group blend(const Image& image, const AxisWalk& y) const {
    const auto blend_rows = [&](auto pairs) {
      const auto row = [&](int64_t j) {
        return blend_row(image, pairs(image.pixel(0, j)), columns_.fraction);
      };
      const Group top = row(y.first_tap);
      return y.two_tap ? lerp_points(top, row(y.first_tap + 1), splat(y.fraction)) : top;
    };
    if (interior_) [[likely]] {
      return blend_rows([&](const byte* row) { return gather_pairs(row, left_); });
    }
    // A point that is inside but not interior sits on a pixel centre, and is single-tap.
    const Offsets right = offsets(columns_.low - columns_.valid, kPixelBytes);
    return blend_rows(
        [&](const byte* row) { return TapPairs::of(gather(row, left_), gather(row, right)); });
  }

 private:
  float4 x_;
  InteriorTaps columns_;
  Offsets left_;
  bool interior_;
};

// The groups before and after the inside run go to read4, but for a leading run beyond a border.
template <SamplerMode Sampler>
[[gnu::noinline]] void fractional_row_path(const Span& span, const AxisWalk& rows) {
  const AxisWalk y = rows;  // a copy that no store can alias
  GroupCursor<RowGroup> cursor(span);
  const Image& image = cursor.image();
  const auto put_by_companion = [&] {
    cursor.put(companion_read4<Sampler>(span.descriptor, cursor->x(), splat(span.origin[kY])));
  };

  if constexpr (kHasBorder<Sampler>) {
    while (cursor.more() && cursor->before_row(image, span.step[kX] >= 0.0f)) cursor.put(Group{});
  }
  while (cursor.more() && !cursor->inside(image)) put_by_companion();
  while (cursor.more() && cursor->inside(image))
    cursor.put(from_blend_layout(cursor->blend(image, y)));
  while (cursor.more()) put_by_companion();
}

}  // namespace
}  // namespace pixlane
