// The two lane layouts: how the 16 floats of a lane group are ordered, in registers and in arrays.
#pragma once

#include <type_traits>

#include "simd/words.h"

namespace pixlane {
namespace {

// Four colours. Arithmetic on a group becomes four 128-bit or two 256-bit operations.
using Group = float16;

template <class Quarter>
auto join(Quarter a, Quarter b, Quarter c, Quarter d) {
  return __builtin_shufflevector(__builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7),
                                 __builtin_shufflevector(c, d, 0, 1, 2, 3, 4, 5, 6, 7),  //
                                 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

template <int N, class Wide>
auto quarter(Wide v) {
  return __builtin_shufflevector(v, v, 4 * N, 4 * N + 1, 4 * N + 2, 4 * N + 3);
}

inline Group repeat(float4 v) { return join(v, v, v, v); }
inline Group to_float(int16 v) { return __builtin_convertvector(v, Group); }

// Transposed tables: the R of all four points, then their G, their B and their A.
struct ChannelPlanar {
  static Group widen(Words words) {
    return to_float(join(unpack_channel<1>(words), unpack_channel<2>(words),
                         unpack_channel<3>(words), unpack_channel<0>(words)));
  }

  static Words narrow(int4 r, int4 g, int4 b, int4 a) { return pack_channels(r, g, b, a); }

  static Group from_planar(Group planar) { return planar; }

  static Group replicate(float4 colour) {
    return join(splat(colour[0]), splat(colour[1]), splat(colour[2]), splat(colour[3]));
  }

  // The last point of `before`, then the first three of `group`.
  static Group shift_in(Group before, Group group) {
    return __builtin_shufflevector(before, group, 3, 16, 17, 18, 7, 20, 21, 22, 11, 24, 25, 26, 15,
                                   28, 29, 30);
  }

  static float32 eight_points(Group first, Group second) {
    float32 result;
    store(result.lanes,
          join(quarter<0>(first), quarter<0>(second), quarter<1>(first), quarter<1>(second)));
    store(result.lanes + 16,
          join(quarter<2>(first), quarter<2>(second), quarter<3>(first), quarter<3>(second)));
    return result;
  }

  // The caller's side of a span, indexed by element.
  template <class Float>
  struct Arrays {
    Float *r, *g, *b, *a;

    float4 colour(size_t i) const { return float4{r[i], g[i], b[i], a[i]}; }

    Group group(size_t i) const {
      return join(load<float4>(r + i), load<float4>(g + i), load<float4>(b + i),
                  load<float4>(a + i));
    }

    void set_group(size_t i, Group group) const {
      store(r + i, quarter<0>(group));
      store(g + i, quarter<1>(group));
      store(b + i, quarter<2>(group));
      store(a + i, quarter<3>(group));
    }

    void clear(size_t count) const {
      Float* const channels[] = {r, g, b, a};
      for (Float* channel : channels) __builtin_memset(channel, 0, count * sizeof(float));
    }
  };
  using Outputs = Arrays<float>;
  using Sources = Arrays<const float>;
};

// Plain tables: the colour of each point in turn.
struct PixelInterleaved {
  static Group widen(Words words) {
    return to_float(join(unpack_colour<0>(words), unpack_colour<1>(words), unpack_colour<2>(words),
                         unpack_colour<3>(words)));
  }

  static Words narrow(int4 first, int4 second, int4 third, int4 fourth) {
    return pack_colours(first, second, third, fourth);
  }

  static Group from_planar(Group planar) {
    return __builtin_shufflevector(planar, planar, 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11,
                                   15);
  }

  static Group replicate(float4 colour) { return repeat(colour); }

  static Group shift_in(Group before, Group group) {
    return join(quarter<3>(before), quarter<0>(group), quarter<1>(group), quarter<2>(group));
  }

  static float32 eight_points(Group first, Group second) {
    float32 result;
    store(result.lanes, first);
    store(result.lanes + 16, second);
    return result;
  }

  template <class Colour>
  struct Arrays {
    Colour* colours;

    float4 colour(size_t i) const { return load<float4>(colours + i); }
    Group group(size_t i) const { return load<Group>(colours + i); }
    void set_group(size_t i, Group group) const { store(colours + i, group); }
    void clear(size_t count) const { __builtin_memset(colours, 0, count * sizeof(Colour)); }
  };
  using Outputs = Arrays<float4>;
  using Sources = Arrays<const float4>;
};

// The layout in which this build takes and returns lane groups.
using Layout = std::conditional_t<kTransposed, ChannelPlanar, PixelInterleaved>;

}  // namespace
}  // namespace pixlane
