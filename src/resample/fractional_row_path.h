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

// Scale-first, for a group whose taps all lie inside the row.
template <bool TwoRows>
Group fractional_row_kernel(const Image& image, const byte* top_row, float4 x, float fy) {
  const Taps taps = unbounded_taps(x);
  const Addresses row{{top_row, top_row, top_row, top_row}};
  const Addresses left = step_by(row, taps.low, kPixelBytes);
  const auto pairs = [&](int64_t down) -> TapPairs {
    if (all(taps.two_tap)) [[likely]] {
      return gather_pairs(left + down);
    }
    return {gather(left + down), gather(step_by(row, taps.high, kPixelBytes) + down)};
  };
  if constexpr (TwoRows) {
    return Layout::from_planar(
        blend_squares(image, {pairs(0), pairs(image.row_pitch)}, taps.fraction, splat(fy)));
  } else {
    return Layout::from_planar(blend_row(image, pairs(0), taps.fraction));
  }
}

template <class Policy>
[[gnu::noinline]] void fractional_row_path(const Span& span, AxisWalk y) {
  const Image image(span.descriptor);
  const Extents columns = image.along(kX);
  const float4 last_column = to_float(columns.max_index);
  const byte* top_row = image.pixel(0, y.first_tap);
  GroupCursor cursor(span);

  // A NaN is neither inside nor before the row, which leaves it to read4.
  const auto inside = [&] {
    const float4 u = from_centres(cursor.x());
    return all((u >= 0.0f) & (u <= last_column));
  };
  const auto before_row = [&] {
    return all(span.step[kX] >= 0.0f ? cursor.x() <= -0.5f
                                     : from_centres(cursor.x()) >= columns.size);
  };
  const auto put_by_companion = [&] {
    cursor.put(companion_read4<Policy::kSampler>(span.descriptor, cursor.x(), cursor.y()));
  };

  while (kHasBorder<Policy::kSampler> && cursor.more() && before_row()) cursor.put(Group{});
  while (cursor.more() && !inside()) put_by_companion();
  if (y.two_tap) {
    while (cursor.more() && inside()) {
      cursor.put(fractional_row_kernel<true>(image, top_row, cursor.x(), y.fraction));
    }
  } else {
    while (cursor.more() && inside()) {
      cursor.put(fractional_row_kernel<false>(image, top_row, cursor.x(), y.fraction));
    }
  }
  while (cursor.more()) put_by_companion();
}

}  // namespace
}  // namespace pixlane
