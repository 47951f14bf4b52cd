// Loading the pixels of a lane group, and the patterns of taps that decide how.
#pragma once

#include "read/axis_rules.h"
#include "read/image.h"
#include "simd/words.h"

namespace pixlane {
namespace {

inline Offsets pixel_offsets(const Image& image, int4 x, int4 y) {
  return offsets(y, image.row_pitch) + offsets(x, kPixelBytes);
}

inline Words gather(const Image& image, int4 x, int4 y) {
  return gather(image.data, pixel_offsets(image, x, y));
}

inline Words gather(const Image& image, int4 x, int4 y, int4 z) {
  return gather(image.data, offsets(z, image.slice_pitch) + pixel_offsets(image, x, y));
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
inline bool in_steps_of(int32_t step, int4 indices) {
  return all(indices - kLaneOffsets * step == splat(indices[0]));
}

// The taps of a lane group along x and along y.
struct GroupTaps {
  Taps x, y;

  bool share_row_pair() const { return in_steps_of(0, y.low) && in_steps_of(0, y.high); }
  bool contiguous_columns() const { return in_steps_of(1, x.low) && in_steps_of(1, x.high); }
  bool stride2_columns() const { return in_steps_of(2, x.low) && all(x.low + 1 == x.high); }

  bool any_strayed() const { return any(x.strayed | y.strayed); }
  bool any_outside() const { return any(x.low | x.high | y.low | y.high); }

  // Whether every point has both of its columns or both of its rows outside.
  bool all_outside() const { return all((x.low & x.high) | (y.low & y.high)); }
};

// The four taps of each point of a lane group within one slice.
struct TapSquares {
  TapPairs top, bottom;
};

// `tap` gives the words at four columns and four rows.
template <class Tap>
TapSquares each_tap(const GroupTaps& taps, Tap tap) {
  const auto& [x, y] = taps;
  return {TapPairs::of(tap(x.low, y.low), tap(x.high, y.low)),
          TapPairs::of(tap(x.low, y.high), tap(x.high, y.high))};
}

// Where each point's taps are side by side on adjacent rows: eight loads from four offsets.
inline TapSquares gather_squares(const Image& image, const byte* base, const Offsets& top_left) {
  return {gather_pairs(base, top_left), gather_pairs(base + image.row_pitch, top_left)};
}

}  // namespace
}  // namespace pixlane
