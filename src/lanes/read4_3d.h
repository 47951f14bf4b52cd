// read4 of 3D images. Unlike in 2D, no point has any influence on another.
#pragma once

#include "lanes/gather.h"
#include "lanes/group_blend.h"
#include "read/axis_rules.h"

namespace pixlane {
namespace {

template <SamplerMode Sampler>
Words gather_3d(const Image& image, int4 x, int4 y, int4 z) {
  return kHasBorder<Sampler> ? masked_gather(image, x, y, z) : gather(addresses(image, x, y, z));
}

// All 32 taps and all seven lerps, whatever the fractions. Channel-planar.
template <SamplerMode Sampler>
Group trilinear(const Image& image, const Taps& x, const Taps& y, const Taps& z) {
  const auto slice = [&](int4 k) {
    const auto tap = [&](int4 i, int4 j) { return gather_3d<Sampler>(image, i, j, k); };
    return blend_squares(image, each_tap(x, y, tap), x.fraction, y.fraction);
  };
  return lerp(slice(z.low), slice(z.high), repeat(z.fraction));
}

template <SamplerMode Sampler>
Group read4_3d(const ImageDescriptor* descriptor, float4 x, float4 y, float4 z) {
  const Image image(descriptor);
  if constexpr (Sampler.filter_mode == FilterMode::nearest) {
    return convert(image, gather_3d<Sampler>(image, nearest_index<Sampler>(x, image.along(kX)),
                                             nearest_index<Sampler>(y, image.along(kY)),
                                             nearest_index<Sampler>(z, image.along(kZ))));
  } else {
    return Layout::from_planar(trilinear<Sampler>(image, linear_taps<Sampler>(x, image.along(kX)),
                                                  linear_taps<Sampler>(y, image.along(kY)),
                                                  linear_taps<Sampler>(z, image.along(kZ))));
  }
}

}  // namespace
}  // namespace pixlane
