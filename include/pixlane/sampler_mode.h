// sampler_mode: the byte that selects a slot within a sampler block.
#pragma once

#include <cstdint>

namespace pixlane {

enum class Coords : std::uint8_t { unnormalized, normalized };
enum class FilterMode : std::uint8_t { nearest, linear, anisotropic };
enum class MipMode : std::uint8_t { mip_none, linear_mip, anisotropic_mip };
enum class AddressMode : std::uint8_t {
  clamp_none,
  clamp,  // to the border colour, 0 in every channel
  clamp_edge,
  clamp_repeat,
  clamp_mirrored_repeat,
};

// The fields stand in the order in which function names spell them.
struct SamplerMode {
  Coords normalized_coords = Coords::unnormalized;     // bit 3
  FilterMode filter_mode = FilterMode::nearest;        // bits 4 and 5
  AddressMode address_mode = AddressMode::clamp_none;  // bits 0 to 2
  MipMode mip_mode = MipMode::mip_none;                // bits 6 and 7

  [[gnu::always_inline]] constexpr int bits() const {
    return static_cast<int>(address_mode) | static_cast<int>(normalized_coords) << 3 |
           static_cast<int>(filter_mode) << 4 | static_cast<int>(mip_mode) << 6;
  }

  [[gnu::always_inline]] static constexpr SamplerMode from_bits(int sampler_mode) {
    return {
        static_cast<Coords>(sampler_mode >> 3 & 1), static_cast<FilterMode>(sampler_mode >> 4 & 3),
        static_cast<AddressMode>(sampler_mode & 7), static_cast<MipMode>(sampler_mode >> 6 & 3)};
  }
};

inline constexpr int kSamplerModes = 256;

}  // namespace pixlane
