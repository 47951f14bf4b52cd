// Pixel words, A | R << 8 | G << 16 | B << 24: moving them between memory and lanes.
#pragma once

#include "simd/arithmetic.h"

namespace pixlane {
namespace {

// One pixel word for each point of a lane group.
using Words = uint4;

using int32x16 = int32_t __attribute__((vector_size(64)));
using uint64x2 = uint64_t __attribute__((vector_size(16)));

// Neither asks for any alignment.
template <class Value>
Value load(const void* from) {
  Value value;
  __builtin_memcpy(&value, from, sizeof value);
  return value;
}

template <class Value>
void store(void* to, Value value) {
  __builtin_memcpy(to, &value, sizeof value);
}

// To a multiple of its size, with one instruction. Were it not volatile, the compiler would store
// the halves of a joined vector one by one.
template <class Vector>
void store_whole(void* to, Vector value) {
  *static_cast<volatile Vector*>(to) = value;
}

// A byte offset for each point of a lane group. They are unsigned because some are computed ahead
// of time, from indices that turn out to be of no use, and these may wrap.
struct Offsets {
  uint64_t lane[kLanes];

  const byte* address(const byte* base, int k) const {
    return base + static_cast<int64_t>(lane[k]);
  }

  Offsets operator+(const Offsets& other) const {
    return {{lane[0] + other.lane[0], lane[1] + other.lane[1], lane[2] + other.lane[2],
             lane[3] + other.lane[3]}};
  }
};

// Each index, which is not negative, times `stride` bytes.
inline Offsets offsets(int4 indices, int64_t stride) {
  // Moves out of a vector register are slow, so each takes two indices. The empty statement keeps
  // the compiler from splitting them up again.
  uint64_t first = bit_cast<uint64x2>(indices)[0], second = bit_cast<uint64x2>(indices)[1];
  asm("" : "+r"(first), "+r"(second));
  const auto bytes = static_cast<uint64_t>(stride);
  return {{(first & UINT32_MAX) * bytes, (first >> 32) * bytes, (second & UINT32_MAX) * bytes,
           (second >> 32) * bytes}};
}

inline Words gather(const byte* base, const Offsets& at) {
  const auto word = [&](int k) { return load<uint32_t>(at.address(base, k)); };
  return Words{word(0), word(1), word(2), word(3)};
}

// The left and right taps of a lane group on one row, by turns, as neighbours lie in memory.
struct TapPairs {
  Words first, second;  // points 0 and 1, points 2 and 3

  static TapPairs of(Words left, Words right) {
    return {__builtin_shufflevector(left, right, 0, 4, 1, 5),
            __builtin_shufflevector(left, right, 2, 6, 3, 7)};
  }

  Words left() const { return __builtin_shufflevector(first, second, 0, 2, 4, 6); }
  Words right() const { return __builtin_shufflevector(first, second, 1, 3, 5, 7); }
};

// Two pixels from each address. As doubles, the second pair is loaded straight into place.
inline Words load_two_pairs(const byte* first, const byte* second) {
  return bit_cast<Words>(__m128d{load<double>(first), load<double>(second)});
}

// Each lane's pixel and the one to its right, with one load.
inline TapPairs gather_pairs(const byte* base, const Offsets& at) {
  return {load_two_pairs(at.address(base, 0), at.address(base, 1)),
          load_two_pairs(at.address(base, 2), at.address(base, 3))};
}

// The same for lanes two pixels apart: the eight pixels from `at`.
inline TapPairs load_pairs(const byte* at) {
  return {load<Words>(at), load<Words>(at + sizeof(Words))};
}

inline Words reversed(Words words) { return __builtin_shufflevector(words, words, 3, 2, 1, 0); }

// The bytes R, G, B, A of word `Lane`, each in a lane of its own.
template <int Lane>
int4 unpack_colour(Words words) {
  const __m128i zero{};
  if constexpr (kHasSse41) {
    // A selector byte with its top bit set gives 0.
    constexpr auto kZeroes = static_cast<int32_t>(0x80808000);
    constexpr int4 kSelectors = (int4{1, 2, 3, 0} + 4 * Lane) | kZeroes;
    return bit_cast<int4>(
        _mm_shuffle_epi8(bit_cast<__m128i>(words), bit_cast<__m128i>(kSelectors)));
  } else {
    const auto rgba = bit_cast<__m128i>(words >> 8 | words << 24);
    const __m128i pair = Lane < 2 ? _mm_unpacklo_epi8(rgba, zero) : _mm_unpackhi_epi8(rgba, zero);
    return bit_cast<int4>(Lane % 2 == 0 ? _mm_unpacklo_epi16(pair, zero)
                                        : _mm_unpackhi_epi16(pair, zero));
  }
}

// Sixteen signed integers, each clamped to [0, 255].
inline __m128i pack_bytes(int4 a, int4 b, int4 c, int4 d) {
  return _mm_packus_epi16(_mm_packs_epi32(bit_cast<__m128i>(a), bit_cast<__m128i>(b)),
                          _mm_packs_epi32(bit_cast<__m128i>(c), bit_cast<__m128i>(d)));
}

// The words of four integer colours, clamped as by pack_bytes().
inline Words pack_colours(int4 first, int4 second, int4 third, int4 fourth) {
  const auto rgba = bit_cast<Words>(pack_bytes(first, second, third, fourth));
  return rgba << 8 | rgba >> 24;
}

inline uint32_t pack_colour(int4 colour) { return pack_colours(colour, colour, colour, colour)[0]; }

// The words of four integer channel vectors, clamped as by pack_bytes().
inline Words pack_channels(int4 r, int4 g, int4 b, int4 a) {
  const __m128i planes = pack_bytes(a, g, r, b);
  __m128i pairs = _mm_unpacklo_epi8(planes, _mm_srli_si128(planes, 8));  // 4 AR, then 4 GB
  // Left to itself the compiler merges the two steps into a byte shuffle, which SSE3 must emulate.
  if constexpr (!kHasSse41) asm("" : "+x"(pairs));
  return bit_cast<Words>(_mm_unpacklo_epi16(pairs, _mm_srli_si128(pairs, 8)));
}

}  // namespace
}  // namespace pixlane
