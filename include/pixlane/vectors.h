// The vector types of the call forms. They are compiler vectors, not structs, because that decides
// which registers carry them.
#pragma once

#include <cstdint>

namespace pixlane {

using float2 = float __attribute__((vector_size(8)));
using float4 = float __attribute__((vector_size(16)));
using float8 = float __attribute__((vector_size(32)));
using float16 = float __attribute__((vector_size(64)));
using int2 = std::int32_t __attribute__((vector_size(8)));
using int4 = std::int32_t __attribute__((vector_size(16)));
using uint4 = std::uint32_t __attribute__((vector_size(16)));

// What read8 returns, through memory.
struct EightColours {
  alignas(16) float lanes[32];
};

}  // namespace pixlane
