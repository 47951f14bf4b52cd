// The single read with linear filtering, for images of one to three dimensions.
#pragma once

#include "read/axis_rules.h"
#include "read/blend.h"
#include "read/fetch.h"
#include "simd/layout.h"

namespace pixlane {
namespace {

// The ways to blend the taps of a single read.
enum class SinglePath {
  in_range,  // raw-first
  wrap,      // scale-first, where x wraps from the last column to the first
  border,    // scale-first, where a tap, row or slice is outside and counts as 0 unread
};

// The sample of the row, slice or volume at `base`, whose outermost axis is `Along`.
template <SinglePath Path, Axis Along>
float4 blend_axes(const Image& image, const Taps& taps, const byte* base) {
  const auto address = [&](int32_t index) { return base + index * image.stride(Along); };
  const auto sample = [&](int32_t index) {
    if (Path == SinglePath::border && index < 0) return float4{};
    if constexpr (Along == kX) {
      return fetch<float4>(image, address(index));
    } else {
      return blend_axes<Path, Axis{Along - 1}>(image, taps, address(index));
    }
  };

  const int32_t low = taps.low[Along], high = taps.high[Along];
  if ((lane_bits(taps.two_tap) >> Along & 1) == 0) return sample(low);
  const float4 weight = splat(taps.fraction[Along]);
  if constexpr (Path == SinglePath::in_range && Along == kX) {
    return blend_raw_first(raw_colour(address(low)), raw_colour(address(high)), weight,
                           image.scale());
  } else {
    return lerp(sample(low), sample(high), weight);
  }
}

// The in-range path within one slice for a point with four distinct taps, both rows at once.
inline float4 blend_square(const Image& image, const byte* top_left, float4 fractions) {
  const Group taps = PixelInterleaved::widen(load_two_pairs(top_left, top_left + image.row_pitch));
  const float4 fx = splat(fractions[kX]), scale = image.scale();
  const float8 rows =
      blend_raw_first(join(quarter<0>(taps), quarter<2>(taps)),
                      join(quarter<1>(taps), quarter<3>(taps)), join(fx, fx), join(scale, scale));
  return lerp(quarter<0>(rows), quarter<1>(rows), splat(fractions[kY]));
}

template <const ImageKind& Kind>
float4 blend_interior(const Image& image, const InteriorTaps& taps, int32_t layer) {
  const byte* top_left = image.pixel(Kind, taps.low, layer);
  const float4 front = blend_square(image, top_left, taps.fraction);
  if constexpr (Kind.axes < 3) return front;
  const float4 back = blend_square(image, top_left + image.slice_pitch, taps.fraction);
  return lerp(front, back, splat(taps.fraction[kZ]));
}

template <SamplerMode Sampler, const ImageKind& Kind>
float4 read_linear(const Image& image, float4 coordinates) {
  constexpr Axis kOutermost{Kind.axes - 1};
  const float4 position = pixel_space<Sampler>(coordinates, image.extents.size);
  const int32_t layer = Kind.layered ? layer_index(coordinates, image.extents) : 0;

  if constexpr (Kind.axes > 1) {
    const InteriorTaps interior(position, image.extents.max_index);
    if (Kind.on_every_axis(interior.valid)) [[likely]] {
      return blend_interior<Kind>(image, interior, layer);
    }
  }

  // A 1D image has no border above or below: lane 1 only picks a row. A 1D array ignores even that.
  const Taps taps = linear_taps<Sampler>(position, image.extents.max_index);
  const int64_t row = Kind.axes == 1 && !Kind.layered ? max(taps.low[kY], 0) : 0;
  const byte* base = image.pixel(0, row, layer);

  if constexpr (kHasBorder<Sampler>) {
    // In 1D nothing is blended between two outside taps, so not even a NaN fraction shows.
    if (Kind.axes == 1 && Kind.on_any_axis(taps.low & taps.high)) return float4{};
    if (Kind.on_any_axis(taps.low | taps.high)) {
      return blend_axes<SinglePath::border, kOutermost>(image, taps, base);
    }
  } else if constexpr (Sampler.address_mode == AddressMode::clamp_repeat) {
    if (taps.high[kX] < taps.low[kX]) {
      return blend_axes<SinglePath::wrap, kOutermost>(image, taps, base);
    }
  }
  return blend_axes<SinglePath::in_range, kOutermost>(image, taps, base);
}

}  // namespace
}  // namespace pixlane
