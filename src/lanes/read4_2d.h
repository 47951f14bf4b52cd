// read4 and read8 of 2D images. The group as a whole chooses how its pixels are loaded.
#pragma once

#include "lanes/gather.h"
#include "lanes/group_blend.h"
#include "read/axis_rules.h"

namespace pixlane {
namespace {

template <SamplerMode Sampler>
Words nearest_words(const Image& image, float4 x, float4 y) {
  const int4 column = nearest_index<Sampler>(x, image.along(kX));
  const int4 row = nearest_index<Sampler>(y, image.along(kY));
  if (kHasBorder<Sampler> && any(column | row)) return masked_gather(image, column, row);
  if (all(in_steps_of(0, row) & in_steps_of(1, column))) {
    return load<Words>(image.pixel(column[0], row[0]));
  }
  return gather(addresses(image, column, row));
}

// The scale-first blend of every path but the stride-2 one. `tap` gives the words at four columns
// and four rows.
template <class Tap>
Group blend_needed_taps(const Image& image, const Taps& x, const Taps& y, Tap tap) {
  return blend_unless_single(y, [&](int4 rows) {
    return blend_unless_single(
        x, [&](int4 columns) { return convert<ChannelPlanar>(image, tap(columns, rows)); });
  });
}

inline Group border_path(const Image& image, const Taps& x, const Taps& y) {
  return blend_needed_taps(image, x, y, [&](int4 i, int4 j) { return masked_gather(image, i, j); });
}

inline Group contiguous_path(const Image& image, const Taps& x, const Taps& y) {
  return blend_needed_taps(image, x, y,
                           [&](int4 i, int4 j) { return load<Words>(image.pixel(i[0], j[0])); });
}

// The only path that is raw-first, and so the way in which the last bits of a point depend on the
// other points of its group.
inline Group stride2_path(const Image& image, const Taps& x, const Taps& y) {
  return blend_unless_single(y, [&](int4 rows) {
    const TapPairs pairs = load_pairs(image.pixel(x.low[0], rows[0]));
    return blend_row_raw_first<ChannelPlanar>(image, pairs, x.fraction);
  });
}

inline Group gather_path(const Image& image, const Taps& x, const Taps& y) {
  if (all_squares(x, y)) [[likely]] {
    return blend_squares(image, gather_squares(image, x, y), x.fraction, y.fraction);
  }
  return blend_needed_taps(image, x, y,
                           [&](int4 i, int4 j) { return gather(addresses(image, i, j)); });
}

inline bool any_tap_outside(const Taps& x, const Taps& y) {
  return any(x.low | x.high | y.low | y.high);
}

// Channel-planar.
template <SamplerMode Sampler>
Group bilinear(const Image& image, const Taps& x, const Taps& y) {
  if (kHasBorder<Sampler> && any_tap_outside(x, y)) return border_path(image, x, y);
  if (all(in_steps_of(0, y.low) & in_steps_of(0, y.high))) {
    if (all(in_steps_of(1, x.low) & in_steps_of(1, x.high))) return contiguous_path(image, x, y);
    if (all(in_steps_of(2, x.low) & neighbours(x))) return stride2_path(image, x, y);
  }
  return gather_path(image, x, y);
}

template <SamplerMode Sampler>
Group sample4(const Image& image, float4 x, float4 y) {
  if constexpr (Sampler.filter_mode == FilterMode::nearest) {
    return convert(image, nearest_words<Sampler>(image, x, y));
  } else {
    return Layout::from_planar(bilinear<Sampler>(image, linear_taps<Sampler>(x, image.along(kX)),
                                                 linear_taps<Sampler>(y, image.along(kY))));
  }
}

template <SamplerMode Sampler>
Group read4_2d(const ImageDescriptor* descriptor, float4 x, float4 y) {
  return sample4<Sampler>(Image(descriptor), x, y);
}

// Two lane groups, each of which chooses its own path.
template <SamplerMode Sampler>
float32 read8_2d(const ImageDescriptor* descriptor, float8 x, float8 y) {
  const Group first = read4_2d<Sampler>(descriptor, quarter<0>(x), quarter<0>(y));
  const Group second = read4_2d<Sampler>(descriptor, quarter<1>(x), quarter<1>(y));
  return Layout::eight_points(first, second);
}

}  // namespace
}  // namespace pixlane
