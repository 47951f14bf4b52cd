// read4 of 3D images. Unlike in 2D, no point has any influence on another.
#pragma once

#include "lanes/gather.h"
#include "lanes/group_blend.h"
#include "read/axis_rules.h"

namespace pixlane {
namespace {

// One test of the whole group spares it a branch for each lane.
template <SamplerMode Sampler>
Words nearest_words(const Image& image, int4 x, int4 y, int4 z) {
  if (kHasBorder<Sampler> && any(x | y | z)) return masked_gather(image, x, y, z);
  return gather(image, x, y, z);
}

// Positions in pixels. All 32 taps and all seven lerps, whatever the fractions; in the BlendLayout.
template <SamplerMode Sampler>
Group trilinear(const Image& image, float4 x, float4 y, float4 z) {
  const auto last = [&](Axis axis) { return image.along(axis).max_index; };

  const InteriorTaps columns(x, last(kX)), rows(y, last(kY)), slices(z, last(kZ));
  if (all(columns.valid & rows.valid & slices.valid)) [[likely]] {
    const Offsets corner =
        offsets(slices.low, image.slice_pitch) + pixel_offsets(image, columns.low, rows.low);
    const auto slice = [&](const byte* base) {
      return blend_squares(image, gather_squares(image, base, corner), columns.fraction,
                           rows.fraction);
    };
    return lerp_points(slice(image.data), slice(image.data + image.slice_pitch), slices.fraction);
  }

  const GroupTaps in_slice{linear_taps<Sampler>(x, last(kX)), linear_taps<Sampler>(y, last(kY))};
  const Taps depth = linear_taps<Sampler>(z, last(kZ));
  const auto slice = [&](int4 k) {
    return blend_all_taps(image, in_slice, [&](int4 i, int4 j) {
      return kHasBorder<Sampler> ? masked_gather(image, i, j, k) : gather(image, i, j, k);
    });
  };
  return lerp_points(slice(depth.low), slice(depth.high), depth.fraction);
}

template <SamplerMode Sampler>
Group read4_3d(const ImageDescriptor* descriptor, float4 x, float4 y, float4 z) {
  const Image image(descriptor);
  if constexpr (Sampler.filter_mode == FilterMode::nearest) {
    return convert(image, nearest_words<Sampler>(image, nearest_index<Sampler>(x, image.along(kX)),
                                                 nearest_index<Sampler>(y, image.along(kY)),
                                                 nearest_index<Sampler>(z, image.along(kZ))));
  } else {
    const auto position = [&](Axis axis, float4 s) {
      return pixel_space<Sampler>(s, image.along(axis).size);
    };
    return from_blend_layout(
        trilinear<Sampler>(image, position(kX, x), position(kY, y), position(kZ, z)));
  }
}

}  // namespace
}  // namespace pixlane
