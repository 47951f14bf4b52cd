// Which samplers are forbidden, and the handlers that stand in their slots.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <type_traits>

#include "simd/build.h"

namespace pixlane {
namespace {

// A handler ignores its arguments and never returns, so it fits a slot of any call form.
using Handler = void();

template <size_t Size>
[[noreturn, gnu::noinline]] void report_and_abort(const char (&line)[Size]) {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, Size - 1);
  std::abort();
}

#define HANDLER(rule)                                                    \
  [[noreturn]] inline void rule() asm("__illegal_sampler_mode__" #rule); \
  inline void rule() { report_and_abort("pixlane: __illegal_sampler_mode__" #rule "\n"); }

HANDLER(linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
HANDLER(anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
HANDLER(unknown_mip_mode)
HANDLER(anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0)
HANDLER(unknown_filter_mode)
HANDLER(unknown_address_mode)
HANDLER(clamp_repeat_must_use_normalized_coords)
HANDLER(clamp_mirrored_repeat_must_use_normalized_coords)
HANDLER(integer_coords_may_not_use_clamp_repeat)
HANDLER(integer_coords_may_not_use_clamp_mirrored_repeat)
HANDLER(integer_coords_may_not_use_normalized_coords)
HANDLER(integer_coords_must_use_nearest_filter_mode)
HANDLER(read_imagei_and_read_imageu_must_use_nearest_filter_mode)

#undef HANDLER

// The types of a read decide which samplers it allows.
enum class BlockClass { float_colour, integer_colour, integer_coordinates };

template <class Form>
constexpr BlockClass kBlockClass = BlockClass::float_colour;

template <class Colour, class Coordinates>
constexpr BlockClass kBlockClass<ReadForm<Colour, Coordinates>> =
    std::is_same_v<Coordinates, int2> || std::is_same_v<Coordinates, int4>
        ? BlockClass::integer_coordinates
    : std::is_same_v<Colour, float4> ? BlockClass::float_colour
                                     : BlockClass::integer_colour;

// The handler of the first rule that the sampler breaks, or null if it is legal.
constexpr Handler* first_broken_rule(BlockClass block_class, SamplerMode sampler) {
  const auto [coords, filter, address, mip] = sampler;
  if (mip == MipMode::linear_mip) return linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (mip == MipMode::anisotropic_mip) {
    return anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
  }
  if (mip > MipMode::anisotropic_mip) return unknown_mip_mode;
  if (filter == FilterMode::anisotropic)
    return anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (filter > FilterMode::anisotropic) return unknown_filter_mode;
  if (address > AddressMode::clamp_mirrored_repeat) return unknown_address_mode;

  const bool repeats = address == AddressMode::clamp_repeat;
  const bool mirrors = address == AddressMode::clamp_mirrored_repeat;
  const bool normalized = coords == Coords::normalized;
  const bool linear = filter == FilterMode::linear;
  if (block_class == BlockClass::integer_coordinates) {
    if (repeats) return integer_coords_may_not_use_clamp_repeat;
    if (mirrors) return integer_coords_may_not_use_clamp_mirrored_repeat;
    if (normalized) return integer_coords_may_not_use_normalized_coords;
    if (linear) return integer_coords_must_use_nearest_filter_mode;
  }
  if (block_class == BlockClass::integer_colour && linear) {
    return read_imagei_and_read_imageu_must_use_nearest_filter_mode;
  }
  if (repeats && !normalized) return clamp_repeat_must_use_normalized_coords;
  if (mirrors && !normalized) return clamp_mirrored_repeat_must_use_normalized_coords;
  return nullptr;
}

// The handler in a slot of a sampler block, or null if the slot holds a read.
template <TableSet Set, class Form>
constexpr Handler* handler_in(SamplerBlock<Set, Form> block, SamplerMode sampler) {
  // Two slots, whose sampler breaks two rules, name the later one.
  constexpr SamplerMode kTwiceIllegal{Coords::unnormalized, FilterMode::linear,
                                      AddressMode::clamp_mirrored_repeat};
  const int slot = block[sampler].index;
  if (slot == transposed::read_3d_if[kTwiceIllegal].index ||
      slot == transposed::read_2d_arr_if[kTwiceIllegal].index) {
    return clamp_mirrored_repeat_must_use_normalized_coords;
  }
  return first_broken_rule(kBlockClass<Form>, sampler);
}

}  // namespace
}  // namespace pixlane
