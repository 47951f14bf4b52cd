// The arithmetic on lanes that operators cannot say. A mask is an int4 whose sign bits count.
#pragma once

#include <immintrin.h>

#include "simd/build.h"

namespace pixlane {
namespace {

using int32x8 = int32_t __attribute__((vector_size(32)));

// The points of a lane group, and the channels of a colour.
constexpr int kLanes = 4;
constexpr int4 kLaneOffsets{0, 1, 2, 3};

template <class To, class From>
To bit_cast(From from) {
  return __builtin_bit_cast(To, from);
}

inline float4 splat(float v) { return float4{v, v, v, v}; }
inline int4 splat(int32_t v) { return int4{v, v, v, v}; }

// A pair fills the lanes twice over, so that no lane holds a value that is slow to compute with.
inline float4 four_lanes(float2 v) { return __builtin_shufflevector(v, v, 0, 1, 0, 1); }
inline int4 four_lanes(int2 v) { return __builtin_shufflevector(v, v, 0, 1, 0, 1); }
inline float4 four_lanes(float4 v) { return v; }
inline int4 four_lanes(int4 v) { return v; }

// Bit k is the sign of lane k.
inline int lane_bits(int4 mask) { return _mm_movemask_ps(bit_cast<float4>(mask)); }
inline bool any(int4 mask) { return lane_bits(mask) != 0; }
inline bool all(int4 mask) { return lane_bits(mask) == 0xF; }

// These give `bound` when either operand is NaN, so the order of the operands matters.
inline float4 min(float4 v, float4 bound) { return _mm_min_ps(v, bound); }
inline float4 max(float4 v, float4 bound) { return _mm_max_ps(v, bound); }

inline int4 max(int4 a, int4 b) { return a > b ? a : b; }
inline int64_t min(int64_t a, int64_t b) { return a < b ? a : b; }
inline int64_t max(int64_t a, int64_t b) { return a > b ? a : b; }

// A negative lane counts as larger than any other.
inline int4 min_unsigned(int4 a, int4 b) { return bit_cast<uint4>(a) < bit_cast<uint4>(b) ? a : b; }

inline float4 abs(float4 v) { return bit_cast<float4>(bit_cast<int4>(v) & INT32_MAX); }
inline int4 is_nan(float4 v) { return bit_cast<int4>(_mm_cmpunord_ps(v, v)); }

inline float4 to_float(int4 v) { return __builtin_convertvector(v, float4); }

// Toward zero. NaN and everything outside the 32-bit range give INT32_MIN.
inline int4 truncate(float4 v) { return bit_cast<int4>(_mm_cvttps_epi32(v)); }

// As truncate(), but by the caller's rounding mode.
inline int4 round_by_mode(float4 v) { return bit_cast<int4>(_mm_cvtps_epi32(v)); }

// The lanes of the widest float register. Only where there are eight may these two be called.
constexpr int kWidestLanes = kLevel == Level::AVX10 ? 8 : kLanes;
inline float8 min(float8 v, float8 bound) { return _mm256_min_ps(v, bound); }
inline int32x8 round_by_mode(float8 v) { return bit_cast<int32x8>(_mm256_cvtps_epi32(v)); }

// The floor of a value in [-2^31, 2^31). Outside that range SSE3 gives some value of magnitude
// about 2^31, where the other levels stay exact. Reads that clamp to the border show this.
inline float4 floor_in_range(float4 v) {
  if constexpr (kHasSse41) {
    return _mm_round_ps(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
  } else {
    const int4 truncated = truncate(v);
    return to_float(truncated + (v < to_float(truncated)));
  }
}

// From 2^23 upward every float is an integer and needs no rounding. Nor does NaN.
inline float4 where_fractional(float4 v, float4 rounded) { return abs(v) < 0x1p23f ? rounded : v; }

// Exact for every value, at every level.
inline float4 floor(float4 v) {
  return kHasSse41 ? floor_in_range(v) : where_fractional(v, floor_in_range(v));
}

// To nearest with ties to even, whatever the caller's rounding mode. A zero may lose its sign.
inline float4 rint(float4 v) {
  if constexpr (kHasSse41) {
    return _mm_round_ps(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  } else {
    const int4 truncated = truncate(v);
    const float4 rest = abs(v - to_float(truncated));  // exact
    const int4 rounds_away = (rest > 0.5f) | ((rest == 0.5f) & -(truncated & 1));
    const int4 sign = (bit_cast<int4>(v) >> 31) | 1;
    return where_fractional(v, to_float(truncated + (sign & rounds_away)));
  }
}

}  // namespace
}  // namespace pixlane
