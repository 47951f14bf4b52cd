// From coordinates to pixel indices. The rules work lane by lane: a single read passes x, y and z
// as one vector, and a lane group passes four points of one axis.
//
// Whatever the coordinate, nearest_index() and linear_taps() give indices that lie inside the image
// or, under `clamp`, are negative. That is what keeps reads with float coordinates inside the
// image.
#pragma once

#include "read/image.h"
#include "simd/arithmetic.h"

namespace pixlane {
namespace {

template <SamplerMode Sampler>
constexpr bool kHasBorder = Sampler.address_mode == AddressMode::clamp;

// The coordinate in pixels, after the clamp or the fold of the address mode.
template <SamplerMode Sampler>
float4 pixel_space(float4 s, float4 size) {
  constexpr bool kNormalized = Sampler.normalized_coords == Coords::normalized;
  if constexpr (Sampler.address_mode == AddressMode::clamp_edge) {
    s = max(min(s, kNormalized ? splat(1.0f) : size), float4{});  // NaN becomes the upper bound
  } else if constexpr (Sampler.address_mode == AddressMode::clamp_repeat) {
    s = s - floor(s);
  } else if constexpr (Sampler.address_mode == AddressMode::clamp_mirrored_repeat) {
    const float4 periods = rint(s * 0.5f);
    s = abs(s - (periods + periods));
  }
  return kNormalized ? s * size : s;
}

inline int4 clamp_index(int4 index, int4 max_index) {
  return min_unsigned(max(index, int4{}), max_index);
}

// Under `clamp` a negative index stands for the border, so one beyond the last is made negative.
inline int4 index_or_border(int4 index, int4 max_index) { return index | (index > max_index); }

// A large size is rounded, so a bound that is derived from it must still be held to max_index. A
// float below the size needs no such care: it is at most the true extent less one.
template <SamplerMode Sampler>
int4 nearest_index(float4 s, const Extents& extents) {
  const float4 u = pixel_space<Sampler>(s, extents.size);
  if constexpr (Sampler.address_mode == AddressMode::clamp_none) {
    const float4 inside = max(min(u, extents.size - 1.0f), float4{});
    return min_unsigned(truncate(inside), extents.max_index);
  } else if constexpr (Sampler.address_mode == AddressMode::clamp) {
    return truncate(u) | ~((u >= 0.0f) & (u < extents.size));
  } else if constexpr (Sampler.address_mode == AddressMode::clamp_repeat) {
    return truncate(u) & (u < extents.size);
  } else {
    const int4 last = min_unsigned(truncate(extents.size) - 1, extents.max_index);
    return min_unsigned(truncate(u), last);
  }
}

// The layer of an image array is never normalized, filtered or wrapped. NaN gives the last one.
inline int32_t layer_index(float4 coordinates, const Extents& extents) {
  return nearest_index<SamplerMode{}>(rint(coordinates), extents)[kZ];
}

// The two pixels that a linear read blends along one axis, per lane.
struct Taps {
  int4 low, high;
  float4 fraction;  // the weight of `high`
  int4 two_tap;     // a mask; where it is clear, `low` alone gives the sample
  int4 strayed{};   // a mask of the taps that were only brought into the image for safety
};

// Pixel centres lie at half-integers.
inline float4 from_centres(float4 position) { return position - 0.5f; }

// Masks of the positions whose taps all lie beyond one edge of the image. A NaN is in neither.
inline int4 beyond_low_edge(float4 position) { return position <= -0.5f; }
inline int4 beyond_high_edge(float4 position, float4 size) {
  return from_centres(position) >= size;
}

// The taps around `u`, a position from_centres() whose floor is `whole`. A NaN is two-tap.
inline Taps taps_around(float4 u, float4 whole) {
  const int4 low = truncate(whole);
  const int4 two_tap = u != whole;
  return {low, low - two_tap, u - whole, two_tap};
}

// The taps of a position in pixels, before any address mode has a say.
inline Taps unbounded_taps(float4 position) {
  const float4 u = from_centres(position);
  return taps_around(u, floor_in_range(u));
}

// The taps of a position from pixel_space(), on an axis whose last index is `last`.
template <SamplerMode Sampler>
Taps linear_taps(float4 position, int4 last) {
  constexpr AddressMode kMode = Sampler.address_mode;
  Taps taps = unbounded_taps(position);

  if constexpr (kMode == AddressMode::clamp_none) {
    // This only acts on a caller who has left the image, and has no say in what is blended.
    const int4 low = clamp_index(taps.low, last), high = clamp_index(taps.high, last);
    return {low, high, taps.fraction, taps.two_tap, (low != taps.low) | (high != taps.high)};
  } else if constexpr (kMode == AddressMode::clamp) {
    taps.low = index_or_border(taps.low, last);
    taps.high = index_or_border(taps.high, last);
  } else if constexpr (kMode == AddressMode::clamp_repeat) {
    // Unsigned, -1 lies beyond the last pixel and so wraps to it.
    taps.low = min_unsigned(taps.low, last);
    taps.high &= min_unsigned(taps.high, last) == taps.high;
  } else {
    // The low tap is at least -1, and then the high tap is 0.
    taps.high = min_unsigned(taps.high, last);
    taps.low = min_unsigned(taps.low, taps.high);
  }

  taps.two_tap = taps.low != taps.high;
  if constexpr (kMode == AddressMode::clamp_repeat || kMode == AddressMode::clamp_mirrored_repeat) {
    taps.strayed = is_nan(taps.fraction);
    taps.two_tap |= taps.strayed;  // what cannot be folded comes out as NaN
  }
  return taps;
}

// A shortcut to linear_taps() for a position that lies between two pixel centres of the image, as
// nearly every one does. All address modes agree about its taps.
struct InteriorTaps {
  int4 low;  // these two are also right for a position on a pixel centre
  float4 fraction;
  int4 valid;  // a mask of the positions that are interior

  InteriorTaps(float4 position, int4 last) {
    const float4 u = from_centres(position);
    low = truncate(u);
    fraction = u - to_float(low);  // not positive for a negative u
    valid = (fraction > 0.0f) & (u < to_float(last));
  }

  Taps taps() const { return {low, low + 1, fraction, splat(-1)}; }
};

}  // namespace
}  // namespace pixlane
