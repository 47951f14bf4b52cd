// The functions in the slots. Each is a thin shell around a template, there to carry the long name
// that nm, a debugger or a profiler shows: only a macro can spell a symbol.
#pragma once

#include "dispatch/read_array.h"
#include "dispatch/writes.h"
#include "lanes/read4_2d.h"
#include "lanes/read4_3d.h"
#include "read/single_read.h"

namespace pixlane {
namespace {

#if PIXLANE_TRANSPOSED
namespace slots = transposed;
// An asm label has to be one string literal, so the suffix is pasted on by joining adjacent
// literals, which requires PIXLANE_LEVEL_NAME to be a literal too. In a plain build, read4_2d_ff
// with an unnormalized nearest clamp sampler becomes
// "__read4_2d_ff_unnormalized_nearest_clamp_unorm8_argb_" and then the level.
#define NAME_SUFFIX "_transposed_unorm8_argb_" PIXLANE_LEVEL_NAME
#else
namespace slots = plain;
#define NAME_SUFFIX "_unorm8_argb_" PIXLANE_LEVEL_NAME
#endif

// EntryPoint<index, Form>::call is the function in that slot.
template <int Index, class Form>
struct EntryPoint;

// The sampler block or the single slot that begins at an index.
template <int Index>
constexpr auto kStartsAt = nullptr;

// The table asks for EntryPoint<index, Form>, and the call form is deduced from that Form, so it
// is not spelled here. The implementation comes last and is variadic because its template
// arguments contain commas. Two entries for one index would define the same specialization twice
// and fail to compile.
#define ENTRY_POINT(slot, name, ...)                                        \
  template <class Result, class... Arguments>                               \
  struct EntryPoint<(slot).index, Result(Arguments...)> {                   \
    static Result call(Arguments... arguments) asm("__" name NAME_SUFFIX) { \
      return __VA_ARGS__(arguments...);                                     \
    }                                                                       \
  };

// SINGLE_SLOT(name in slots.h, rest of the symbol's name, implementation)
#define SINGLE_SLOT(slot, name, ...)                         \
  template <>                                                \
  constexpr auto kStartsAt<slots::slot.index> = slots::slot; \
  ENTRY_POINT(slots::slot, #slot name, __VA_ARGS__)

// BLOCK(name in slots.h, list of legal samplers, template, its arguments after the sampler)
#define BLOCK(block, SAMPLERS, ...)                           \
  template <>                                                 \
  constexpr auto kStartsAt<slots::block.base> = slots::block; \
  SAMPLERS(block, __VA_ARGS__)

// The outer parentheses keep the commas inside the braces from splitting this into several macro
// arguments when it is passed on. The mip mode keeps its default.
#define SAMPLER(coords, filter, address) \
  (SamplerMode{Coords::coords, FilterMode::filter, AddressMode::address})

// __VA_OPT__ drops the comma when nothing follows the function: read4_2d<sampler>, but
// read<sampler, k2d, float4>.
#define SAMPLED_READ(sampler, name, block, function, ...) \
  ENTRY_POINT(slots::block[sampler], #block "_" name, function<sampler __VA_OPT__(, ) __VA_ARGS__>)

// The three names must be turned into strings here, because further down the sampler is a single
// expression. The rest expands to the block, the function and its further arguments.
#define AT_FLOAT(coords, filter, address, ...) \
  SAMPLED_READ(SAMPLER(coords, filter, address), #coords "_" #filter "_" #address, __VA_ARGS__)

// Integer coordinates allow no other coordinate or filter mode, so the symbol names the address
// mode alone.
#define AT_INTEGER(address, ...) \
  SAMPLED_READ(SAMPLER(unnormalized, nearest, address), #address, __VA_ARGS__)

// The repeating modes appear only with normalized coordinates, as first_broken_rule() rejects them
// otherwise. That leaves 3 + 5 = 8 samplers for a filter. A legal sampler missing here would leave
// its EntryPoint undefined.
#define WITH_FILTER(filter, ...)                          \
  AT_FLOAT(unnormalized, filter, clamp_none, __VA_ARGS__) \
  AT_FLOAT(unnormalized, filter, clamp, __VA_ARGS__)      \
  AT_FLOAT(unnormalized, filter, clamp_edge, __VA_ARGS__) \
  AT_FLOAT(normalized, filter, clamp_none, __VA_ARGS__)   \
  AT_FLOAT(normalized, filter, clamp, __VA_ARGS__)        \
  AT_FLOAT(normalized, filter, clamp_edge, __VA_ARGS__)   \
  AT_FLOAT(normalized, filter, clamp_repeat, __VA_ARGS__) \
  AT_FLOAT(normalized, filter, clamp_mirrored_repeat, __VA_ARGS__)

// For integer colours, which may not be filtered linearly.
#define NEAREST_SAMPLERS(...) WITH_FILTER(nearest, __VA_ARGS__)
#define ALL_SAMPLERS(...) WITH_FILTER(nearest, __VA_ARGS__) WITH_FILTER(linear, __VA_ARGS__)

// Both repeating modes are illegal with integer coordinates, which leaves three samplers.
#define INTEGER_SAMPLERS(...)         \
  AT_INTEGER(clamp_none, __VA_ARGS__) \
  AT_INTEGER(clamp, __VA_ARGS__)      \
  AT_INTEGER(clamp_edge, __VA_ARGS__)

// For the 1D blocks, which need functions of their own only where serving_slot() does not redirect
// them to the 2D ones.
#define LINEAR_BORDER_SAMPLERS(...)                  \
  AT_FLOAT(unnormalized, linear, clamp, __VA_ARGS__) \
  AT_FLOAT(normalized, linear, clamp, __VA_ARGS__)

// The order of these lines is free, since the table finds each occupant by its starting index.
// These slots exist in both table sets, the ones under the condition below only in the transposed
// set.
BLOCK(read4_2d_ff, ALL_SAMPLERS, read4_2d)
BLOCK(read4_3d_ff, ALL_SAMPLERS, read4_3d)
BLOCK(read8_2d_ff, ALL_SAMPLERS, read8_2d)
BLOCK(read_array_2d_ff, ALL_SAMPLERS, read_array)
SINGLE_SLOT(write4_2d_fi, "_clamp_none", write4)
SINGLE_SLOT(write8_2d_fi, "_clamp_none", write8)
SINGLE_SLOT(write_array_2d_fi, "_clamp_none", write_array<4>)

#if PIXLANE_TRANSPOSED
BLOCK(read_1d_ff, LINEAR_BORDER_SAMPLERS, read, k1d, float4)
BLOCK(read_2d_ff, ALL_SAMPLERS, read, k2d, float4)
BLOCK(read_3d_ff, ALL_SAMPLERS, read, k3d, float4)
BLOCK(read_1d_arr_ff, LINEAR_BORDER_SAMPLERS, read, k1dArray, float4)
BLOCK(read_2d_arr_ff, ALL_SAMPLERS, read, k2dArray, float4)

BLOCK(read_2d_if, NEAREST_SAMPLERS, read, k2d, int4)
BLOCK(read_3d_if, NEAREST_SAMPLERS, read, k3d, int4)
BLOCK(read_2d_arr_if, NEAREST_SAMPLERS, read, k2dArray, int4)
BLOCK(read_2d_uf, NEAREST_SAMPLERS, read, k2d, uint4)
BLOCK(read_3d_uf, NEAREST_SAMPLERS, read, k3d, uint4)
BLOCK(read_2d_arr_uf, NEAREST_SAMPLERS, read, k2dArray, uint4)

BLOCK(read_2d_fi, INTEGER_SAMPLERS, read, k2d, float4)
BLOCK(read_3d_fi, INTEGER_SAMPLERS, read, k3d, float4)
BLOCK(read_2d_arr_fi, INTEGER_SAMPLERS, read, k2dArray, float4)
BLOCK(read_2d_ii, INTEGER_SAMPLERS, read, k2d, int4)
BLOCK(read_3d_ii, INTEGER_SAMPLERS, read, k3d, int4)
BLOCK(read_2d_arr_ii, INTEGER_SAMPLERS, read, k2dArray, int4)
BLOCK(read_2d_ui, INTEGER_SAMPLERS, read, k2d, uint4)
BLOCK(read_3d_ui, INTEGER_SAMPLERS, read, k3d, uint4)
BLOCK(read_2d_arr_ui, INTEGER_SAMPLERS, read, k2dArray, uint4)

SINGLE_SLOT(write_2d_fi, "_clamp_none", write<k2d>)
SINGLE_SLOT(write_3d_fi, "_clamp_none", write<k3d>)
SINGLE_SLOT(write_2d_ii, "_clamp_none", write<k2d>)
SINGLE_SLOT(write_3d_ii, "_clamp_none", write<k3d>)
SINGLE_SLOT(write_2d_ui, "_clamp_none", write<k2d>)
SINGLE_SLOT(write_3d_ui, "_clamp_none", write<k3d>)
SINGLE_SLOT(write8_array_2d_fi, "_clamp_none", write_array<kWidestLanes>)
SINGLE_SLOT(convert_pixel, "", convert_pixel)
#endif

}  // namespace
}  // namespace pixlane
