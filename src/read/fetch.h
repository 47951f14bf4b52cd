// From one stored pixel to one colour.
#pragma once

#include <type_traits>

#include "read/image.h"
#include "simd/words.h"

namespace pixlane {
namespace {

inline int4 integer_colour(const byte* pixel) {
  return unpack_colour<0>(Words{load<uint32_t>(pixel)});
}

inline float4 raw_colour(const byte* pixel) { return to_float(integer_colour(pixel)); }

// A float colour goes through the read conversion; an integer colour is the bytes themselves.
template <class Colour>
Colour fetch(const Image& image, const byte* pixel) {
  if constexpr (std::is_same_v<Colour, float4>) {
    return raw_colour(pixel) * image.scale();
  } else {
    return bit_cast<Colour>(integer_colour(pixel));
  }
}

}  // namespace
}  // namespace pixlane
