// The function types behind the slots. Colours are always in the order R, G, B, A.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixlane/records.h"
#include "pixlane/vectors.h"

namespace pixlane {

template <class Colour, class Coordinates>
using ReadForm = Colour(const ImageDescriptor*, Coordinates);

template <class Colour, class Coordinates>
using WriteForm = void(const ImageDescriptor*, Colour, Coordinates);

// `colour` points to four floats and `pixel` to four bytes, both at any alignment.
using ConvertPixelForm = void(const void* colour, void* pixel, const void* write_constants);

// A lane group is the R, G, B and A of all its points in a transposed table, and one colour after
// the other in a plain table.
using Read4Form = float16(const ImageDescriptor*, float4 x, float4 y);
using Read4VolumeForm = float16(const ImageDescriptor*, float4 x, float4 y, float4 z);
using Read8Form = EightColours(const ImageDescriptor*, float8 x, float8 y);
using Write4Form = void(const ImageDescriptor*, float4, float4, float4, float4, int2 first_pixel);

// The low halves of the four arguments are one write4, and the high halves the next.
using Write8Form = void(const ImageDescriptor*, float8, float8, float8, float8, int2 first_pixel);

// Samples the elements i in [start, start + count) at origin + i * step, stores whole groups of
// four of them, and returns 0.
template <class... Outputs>
using ReadArrayForm = int(const ImageDescriptor*, std::int32_t start, std::size_t count,
                          float2 origin, float2 step, Outputs*...);

// Stores `count` pixels from (x, y) rightward and returns 1.
template <class... Sources>
using WriteArrayForm = int(const ImageDescriptor*, std::int64_t x, std::int64_t y,
                           std::size_t count, const Sources*...);

}  // namespace pixlane
