// The single-pixel reads: one coordinate in, one colour out.
#pragma once

#include <type_traits>

#include "read/axis_rules.h"
#include "read/fetch.h"
#include "read/linear_read.h"

namespace pixlane {
namespace {

// The pixel at `index`, or the border colour where the sampler has one and an index is negative.
template <SamplerMode Sampler, const ImageKind& Kind, class Colour>
Colour fetch_or_border(const Image& image, int4 index, int32_t layer) {
  if (kHasBorder<Sampler> && Kind.on_any_axis(index)) return Colour{};
  return fetch<Colour>(image, image.pixel(Kind, index, layer));
}

// Under `clamp_none` this is the one read that trusts its caller to stay inside the image.
template <SamplerMode Sampler, const ImageKind& Kind, class Colour>
Colour read_at_index(const Image& image, int4 index) {
  const int4 clamped = clamp_index(index, image.extents.max_index);
  if constexpr (Sampler.address_mode == AddressMode::clamp_edge) index = clamped;
  if constexpr (kHasBorder<Sampler>) index = index_or_border(index, image.extents.max_index);
  return fetch_or_border<Sampler, Kind, Colour>(image, index, clamped[kZ]);
}

template <SamplerMode Sampler, const ImageKind& Kind, class Colour, class Coordinates>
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
