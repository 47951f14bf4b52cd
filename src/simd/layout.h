// The two lane layouts: how the 16 floats of a lane group are ordered, in registers and in arrays.
#pragma once

#include <type_traits>

#include "simd/words.h"

namespace pixlane {
namespace {

// Four colours. Arithmetic on a group becomes four 128-bit or two 256-bit operations.
using Group = float16;

template <class Quarter>
auto join(Quarter a, Quarter b) {
  return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7);
}

template <class Quarter>
auto join(Quarter a, Quarter b, Quarter c, Quarter d) {
  return __builtin_shufflevector(join(a, b), join(c, d), 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                 13, 14, 15);
}

template <int N, class Wide>
auto quarter(Wide v) {
  return __builtin_shufflevector(v, v, 4 * N, 4 * N + 1, 4 * N + 2, 4 * N + 3);
}

template <class Quarter>
auto repeat(Quarter v) {
  return join(v, v, v, v);
}

// Lane k becomes all of quarter k.
template <class Quarter>
auto fill_quarters(Quarter v) {
  return join(splat(v[0]), splat(v[1]), splat(v[2]), splat(v[3]));
}

inline Group to_float(int32x16 v) { return __builtin_convertvector(v, Group); }

// TapPairs as floats.
struct WidePairs {
  Group left, right;
};

// The last lane of `before`, then the first three of `v`, in one SSSE3 instruction. Asked for this
// shuffle of floats in any other way, the compiler spends two.
inline float4 shift_lane_in(float4 before, float4 v) {
  asm("palignr $12, %1, %0" : "+x"(v) : "x"(before));
  return v;
}

// Transposed tables: the R of all four points, then their G, their B and their A.
struct ChannelPlanar {
  // A channel need not be moved to the bottom of its word. Masked where it lies, it converts
  // exactly to its byte times a power of two, which scale() takes out again without changing any
  // rounding. Only the sign bit must be avoided. AVX shifts so that both halves of the group start
  // out equal.
  static constexpr int4 kShift = kLevel == Level::AVX10 ? int4{8, 0, 8, 0} : int4{0, 0, 24, 0};
  static constexpr int4 kPosition = int4{8, 16, 24, 0} - kShift;

  static Group widen(Words words) {
    const auto shifted = [&](int channel) { return bit_cast<int4>(words >> kShift[channel]); };
    return to_float(join(shifted(0), shifted(1), shifted(2), shifted(3)) &
                    fill_quarters(0xFF << kPosition));
  }

  static WidePairs widen(const TapPairs& pairs) {
    return {widen(pairs.left()), widen(pairs.right())};
  }

  static Group scale(float4 byte_scale) {
    constexpr int kExponentBit = 23;
    return bit_cast<Group>(repeat(bit_cast<int4>(byte_scale)) -
                           fill_quarters(kPosition << kExponentBit));
  }

  static Words narrow(int4 r, int4 g, int4 b, int4 a) { return pack_channels(r, g, b, a); }

  // Gives each point's value to all four of its channels.
  static Group spread(float4 per_point) { return repeat(per_point); }

  static Group replicate(float4 colour) { return fill_quarters(colour); }

  // The last point of `before`, then the first three of `group`.
  static Group shift_in(Group before, Group group) {
    if constexpr (kLevel == Level::SSE41) {
      return join(shift_lane_in(quarter<0>(before), quarter<0>(group)),
                  shift_lane_in(quarter<1>(before), quarter<1>(group)),
                  shift_lane_in(quarter<2>(before), quarter<2>(group)),
                  shift_lane_in(quarter<3>(before), quarter<3>(group)));
    }
    return __builtin_shufflevector(before, group, 3, 16, 17, 18, 7, 20, 21, 22, 11, 24, 25, 26, 15,
                                   28, 29, 30);
  }

  static EightColours eight_points(Group first, Group second) {
    EightColours result;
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

  static WidePairs widen(const TapPairs& pairs) {
    const auto [a, b] = pairs;
    return {to_float(join(unpack_colour<0>(a), unpack_colour<2>(a), unpack_colour<0>(b),
                          unpack_colour<2>(b))),
            to_float(join(unpack_colour<1>(a), unpack_colour<3>(a), unpack_colour<1>(b),
                          unpack_colour<3>(b)))};
  }

  static Group scale(float4 byte_scale) { return repeat(byte_scale); }

  static Words narrow(int4 first, int4 second, int4 third, int4 fourth) {
    return pack_colours(first, second, third, fourth);
  }

  static Group spread(float4 per_point) { return fill_quarters(per_point); }

  static Group replicate(float4 colour) { return repeat(colour); }

  static Group shift_in(Group before, Group group) {
    return join(quarter<3>(before), quarter<0>(group), quarter<1>(group), quarter<2>(group));
  }

  static EightColours eight_points(Group first, Group second) {
    EightColours result;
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

// The layout in which points with fractions of their own are blended; it changes no bit. Without a
// byte shuffle, widening into colours costs more than transposing the result.
using BlendLayout = std::conditional_t<kHasSse41, Layout, ChannelPlanar>;

inline Group from_blend_layout(Group group) {
  if constexpr (std::is_same_v<BlendLayout, Layout>) return group;
  return __builtin_shufflevector(group, group, 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11,
                                 15);
}

}  // namespace
}  // namespace pixlane
