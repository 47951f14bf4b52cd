// Loading one pixel for each point of a lane group.
#pragma once

#include "read/axis_rules.h"
#include "read/image.h"
#include "simd/words.h"

namespace pixlane {
namespace {

inline Addresses addresses(const Image& image, int4 x, int4 y, int4 z = int4{}) {
  const Addresses origin{{image.data, image.data, image.data, image.data}};
  const Addresses rows = step_by(step_by(origin, z, image.slice_pitch), y, image.row_pitch);
  return step_by(rows, x, kPixelBytes);
}

// A lane with a negative index is outside: it loads nothing and gets 0, the border colour.
inline Words masked_gather(const Image& image, int4 x, int4 y, int4 z = int4{}) {
  const int outside = lane_bits(x | y | z);
  const auto word = [&](int k) {
    return (outside >> k & 1) != 0 ? 0 : load<uint32_t>(image.pixel(x[k], y[k], z[k]));
  };
  return Words{word(0), word(1), word(2), word(3)};
}

// Whether the indices rise by `step` from each lane to the next.
inline int4 in_steps_of(int32_t step, int4 indices) {
  return indices - kLaneOffsets * step == splat(indices[0]);
}

// Where the high tap is the pixel after the low one.
inline int4 neighbours(const Taps& taps) { return taps.low + 1 == taps.high; }

// The four taps of each point of a lane group within one slice.
struct TapSquares {
  TapPairs top, bottom;
};

// `tap` gives the words at four columns and four rows.
template <class Tap>
TapSquares each_tap(const Taps& x, const Taps& y, Tap tap) {
  return {{tap(x.low, y.low), tap(x.high, y.low)}, {tap(x.low, y.high), tap(x.high, y.high)}};
}

// Away from the edges nearly every point has four distinct taps, side by side on adjacent rows.
inline bool all_squares(const Taps& x, const Taps& y) { return all(neighbours(x) & neighbours(y)); }

// The taps of a group that passes all_squares(), from four addresses and eight loads.
inline TapSquares gather_squares(const Image& image, const Taps& x, const Taps& y) {
  const Addresses top = addresses(image, x.low, y.low);
  return {gather_pairs(top), gather_pairs(top + image.row_pitch)};
}

// The taps of any group that has none outside.
inline TapSquares gather_taps(const Image& image, const Taps& x, const Taps& y) {
  if (all_squares(x, y)) [[likely]] {
    return gather_squares(image, x, y);
  }
  return each_tap(x, y, [&](int4 i, int4 j) { return gather(addresses(image, i, j)); });
}

}  // namespace
}  // namespace pixlane
