// The single-pixel reads: one coordinate in, one colour out.
#pragma once

#include <type_traits>

#include "read/axis_rules.h"
#include "read/blend.h"
#include "read/image.h"
#include "simd/layout.h"

namespace pixlane {
namespace {

inline int4 integer_colour(const byte* pixel) {
  return unpack_colour<0>(Words{load<uint32_t>(pixel)});
}

inline float4 raw_colour(const byte* pixel) { return to_float(integer_colour(pixel)); }

template <class Colour>
Colour fetch(const Image& image, const byte* pixel) {
  if constexpr (std::is_same_v<Colour, float4>) {
    return raw_colour(pixel) * image.scale();
  } else {
    return bit_cast<Colour>(integer_colour(pixel));
  }
}

// The lanes that go through the sampler.
template <ImageKind Kind>
constexpr int kAxisBits = (1 << Kind.axes) - 1;

template <ImageKind Kind>
bool on_any_axis(int4 mask) {
  return (lane_bits(mask) & kAxisBits<Kind>) != 0;
}

template <ImageKind Kind>
bool on_every_axis(int4 mask) {
  return (lane_bits(mask) & kAxisBits<Kind>) == kAxisBits<Kind>;
}

template <ImageKind Kind>
const byte* pixel_at(const Image& image, int4 index, int32_t layer) {
  return image.pixel(index[kX], index[kY], Kind.layered ? layer : Kind.axes > kZ ? index[kZ] : 0);
}

// The pixel at `index`, or the border colour where the sampler has one and an index is negative.
template <SamplerMode Sampler, ImageKind Kind, class Colour>
Colour fetch_or_border(const Image& image, int4 index, int32_t layer) {
  if (kHasBorder<Sampler> && on_any_axis<Kind>(index)) return Colour{};
  return fetch<Colour>(image, pixel_at<Kind>(image, index, layer));
}

// Under `clamp_none` this is the one read that trusts its caller to stay inside the image.
template <SamplerMode Sampler, ImageKind Kind, class Colour>
Colour read_at_index(const Image& image, int4 index) {
  const int4 clamped = clamp_index(index, image.extents.max_index);
  if constexpr (Sampler.address_mode == AddressMode::clamp_edge) index = clamped;
  if constexpr (kHasBorder<Sampler>) index |= index > image.extents.max_index;
  return fetch_or_border<Sampler, Kind, Colour>(image, index, clamped[kZ]);
}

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
  const long2 pairs{load<uint64_t>(top_left), load<uint64_t>(top_left + image.row_pitch)};
  const Group taps = PixelInterleaved::widen(bit_cast<Words>(pairs));
  const float4 fx = splat(fractions[kX]), scale = image.scale();
  const float8 rows =
      blend_raw_first(join(quarter<0>(taps), quarter<2>(taps)),
                      join(quarter<1>(taps), quarter<3>(taps)), join(fx, fx), join(scale, scale));
  return lerp(quarter<0>(rows), quarter<1>(rows), splat(fractions[kY]));
}

template <ImageKind Kind>
float4 blend_interior(const Image& image, const InteriorTaps& taps, int32_t layer) {
  const byte* top_left = pixel_at<Kind>(image, taps.low, layer);
  const float4 front = blend_square(image, top_left, taps.fraction);
  if constexpr (Kind.axes < 3) return front;
  const float4 back = blend_square(image, top_left + image.slice_pitch, taps.fraction);
  return lerp(front, back, splat(taps.fraction[kZ]));
}

template <SamplerMode Sampler, ImageKind Kind>
float4 read_linear(const Image& image, float4 coordinates) {
  constexpr Axis kOutermost{Kind.axes - 1};
  const float4 position = pixel_space<Sampler>(coordinates, image.extents.size);
  const int32_t layer = Kind.layered ? layer_index(coordinates, image.extents) : 0;

  if constexpr (Kind.axes > 1) {
    const InteriorTaps interior(position, image.extents.max_index);
    if (on_every_axis<Kind>(interior.valid)) [[likely]] {
      return blend_interior<Kind>(image, interior, layer);
    }
  }

  // A 1D image has no border above or below: lane 1 only picks a row. A 1D array ignores even that.
  const Taps taps = linear_taps<Sampler>(position, image.extents.max_index);
  const int64_t row = Kind.axes == 1 && !Kind.layered ? max(taps.low[kY], 0) : 0;
  const byte* base = image.pixel(0, row, layer);

  if constexpr (kHasBorder<Sampler>) {
    // In 1D nothing is blended between two outside taps, so not even a NaN fraction shows.
    if (Kind.axes == 1 && on_any_axis<Kind>(taps.low & taps.high)) return float4{};
    if (on_any_axis<Kind>(taps.low | taps.high)) {
      return blend_axes<SinglePath::border, kOutermost>(image, taps, base);
    }
  } else if constexpr (Sampler.address_mode == AddressMode::clamp_repeat) {
    if (taps.high[kX] < taps.low[kX]) {
      return blend_axes<SinglePath::wrap, kOutermost>(image, taps, base);
    }
  }
  return blend_axes<SinglePath::in_range, kOutermost>(image, taps, base);
}

template <SamplerMode Sampler, ImageKind Kind, class Colour, class Coordinates>
Colour read(const ImageDescriptor* descriptor, Coordinates coordinates) {
  const Image image(descriptor);
  const auto lanes = four_lanes(coordinates);
  if constexpr (std::is_same_v<decltype(lanes), const int4>) {
    return read_at_index<Sampler, Kind, Colour>(image, lanes);
  } else if constexpr (Sampler.filter_mode == FilterMode::linear) {
    return read_linear<Sampler, Kind>(image, lanes);
  } else {
    return fetch_or_border<Sampler, Kind, Colour>(
        image, nearest_index<Sampler>(lanes, image.extents), layer_index(lanes, image.extents));
  }
}

}  // namespace
}  // namespace pixlane
