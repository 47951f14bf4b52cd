// Pixel words, A | R << 8 | G << 16 | B << 24: moving them between memory and lanes.
#pragma once

#include "simd/arithmetic.h"

namespace pixlane {
namespace {

// One pixel word for each point of a lane group.
using Words = uint4;

using int16 = int32_t __attribute__((vector_size(64)));
using long2 = uint64_t __attribute__((vector_size(16)));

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

// The address of one pixel for each point of a lane group.
struct Addresses {
  const byte* lane[kLanes];

  Addresses operator+(int64_t bytes) const {
    return {{lane[0] + bytes, lane[1] + bytes, lane[2] + bytes, lane[3] + bytes}};
  }
};

// Moves each lane's address on by its index, which is not negative, times `stride` bytes.
inline Addresses step_by(const Addresses& from, int4 indices, int64_t stride) {
  const uint4 steps = bit_cast<uint4>(indices);
  return {{from.lane[0] + steps[0] * stride, from.lane[1] + steps[1] * stride,
           from.lane[2] + steps[2] * stride, from.lane[3] + steps[3] * stride}};
}

inline Words gather(const Addresses& at) {
  return Words{load<uint32_t>(at.lane[0]), load<uint32_t>(at.lane[1]), load<uint32_t>(at.lane[2]),
               load<uint32_t>(at.lane[3])};
}

// The left and right taps of a lane group on one row.
struct TapPairs {
  Words left, right;
};

// Eight words, left and right by turns.
inline TapPairs split_pairs(Words first, Words second) {
  return {__builtin_shufflevector(first, second, 0, 2, 4, 6),
          __builtin_shufflevector(first, second, 1, 3, 5, 7)};
}

// Each lane's pixel and the one to its right, with one load.
inline TapPairs gather_pairs(const Addresses& at) {
  const long2 first{load<uint64_t>(at.lane[0]), load<uint64_t>(at.lane[1])};
  const long2 second{load<uint64_t>(at.lane[2]), load<uint64_t>(at.lane[3])};
  return split_pairs(bit_cast<Words>(first), bit_cast<Words>(second));
}

// The same for lanes two pixels apart: the eight pixels from `at`.
inline TapPairs load_pairs(const byte* at) {
  return split_pairs(load<Words>(at), load<Words>(at + sizeof(Words)));
}

inline Words reversed(Words words) { return __builtin_shufflevector(words, words, 3, 2, 1, 0); }

// The bytes R, G, B, A of word `Lane`, each in a lane of its own.
template <int Lane>
int4 unpack_colour(Words words) {
  const __m128i zero{};
  if constexpr (kHasSse41) {
    constexpr int kZeroes = 0x80808000;  // a selector with its top bit set gives 0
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

// Byte `Byte` of every word.
template <int Byte>
int4 unpack_channel(Words words) {
  if constexpr (kHasSse41 && (Byte == 1 || Byte == 2)) {
    constexpr int kZeroes = 0x80808000;
    constexpr int4 kSelectors = (int4{0, 4, 8, 12} + Byte) | kZeroes;
    return bit_cast<int4>(
        _mm_shuffle_epi8(bit_cast<__m128i>(words), bit_cast<__m128i>(kSelectors)));
  } else {
    return bit_cast<int4>(words >> 8 * Byte & 0xFF);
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
  const __m128i pairs = _mm_unpacklo_epi8(planes, _mm_srli_si128(planes, 8));  // 4 AR, then 4 GB
  return bit_cast<Words>(_mm_unpacklo_epi16(pairs, _mm_srli_si128(pairs, 8)));
}

}  // namespace
}  // namespace pixlane
