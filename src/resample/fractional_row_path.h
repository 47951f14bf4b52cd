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
    return all(rightward ? x_ <= -0.5f : from_centres(x_) >= image.along(kX).size);
  }

  // For a group that is inside: one row, scale-first and in the BlendLayout. Inside the row the
  // columns and fractions of the shortcut are right even for a point on a pixel centre.
  Group blend(const Image& image, const byte* row) const {
    if (interior_) [[likely]] {
      return blend_row(image, gather_pairs(row, left_), columns_.fraction);
    }
    const Offsets right = offsets(columns_.low - columns_.valid, kPixelBytes);
    return blend_row(image, TapPairs::of(gather(row, left_), gather(row, right)),
                     columns_.fraction);
  }

 private:
  float4 x_;
  InteriorTaps columns_;
  Offsets left_;
  bool interior_;
};

template <SamplerMode Sampler>
[[gnu::noinline]] void fractional_row_path(const Span& span, AxisWalk y) {
  GroupCursor<RowGroup> cursor(span);
  const Image& image = cursor.image();
  const auto put_by_companion = [&] {
    cursor.put(companion_read4<Sampler>(span.descriptor, cursor->x(), splat(span.origin[kY])));
  };

  if constexpr (kHasBorder<Sampler>) {
    while (cursor.more() && cursor->before_row(image, span.step[kX] >= 0.0f)) cursor.put(Group{});
  }
  while (cursor.more() && !cursor->inside(image)) put_by_companion();
  for (const byte* top = image.pixel(0, y.first_tap); cursor.more() && cursor->inside(image);) {
    Group colours = cursor->blend(image, top);
    if (y.two_tap)
      colours =
          lerp_points(colours, cursor->blend(image, top + image.row_pitch), splat(y.fraction));
    cursor.put(from_blend_layout(colours));
  }
  while (cursor.more()) put_by_companion();
}

}  // namespace
}  // namespace pixlane
