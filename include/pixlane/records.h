// The three records that a host owns and the library only reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixlane/vectors.h"

namespace pixlane {

// A pixel is four bytes: A, R, G, B.
inline constexpr std::int64_t kPixelBytes = 4;

// The float nearest 1/255, which turns a channel byte into a float channel.
inline constexpr float kReadScale = 0x1.010102p-8f;

// Lanes 0, 1 and 2 of the extents are x, y and the slice or layer. A 1D image is a 2D image of one
// row, and a 1D image array is an array of those.
struct ImageDescriptor {
  int4 max_index;               // extent - 1
  float4 size;                  // the extent as a float
  std::int64_t row_pitch;       // bytes, in [0, 2^32)
  std::int64_t slice_pitch;     // bytes, in [0, 2^32)
  void* data;                   // pixel (0, 0, 0), at any alignment
  const void* read_constants;   // anchor_of() a ReadConstants
  const void* write_constants;  // anchor_of() a WriteConstants
};

// Every field of the two constant blocks must hold the value that it is initialised to here. One
// pair of blocks can serve every image. The offsets, and with them the gaps, are part of the binary
// interface. Today the library reads the two scales and WriteConstants::one, and has the other
// values built in.
struct ReadConstants {
  float4 scale{kReadScale, kReadScale, kReadScale, kReadScale};
  std::byte gap0[128]{};
  int4 byte_mask{0xFF, 0xFF, 0xFF, 0xFF};
  float4 half{0.5f, 0.5f, 0.5f, 0.5f};
  std::byte gap1[32]{};
  float4 one{1.0f, 1.0f, 1.0f, 1.0f};
  float4 rint_limit{0x1p23f, 0x1p23f, 0x1p23f, 0x1p23f};
  std::byte gap2[64]{};
  int4 lane_offsets{0, 1, 2, 3};
  std::byte gap3[48]{};
  float4 group_step{4.0f, 4.0f, 4.0f, 4.0f};
};

struct WriteConstants {
  float4 scale{255.0f, 255.0f, 255.0f, 255.0f};
  std::byte gap0[64]{};
  float4 one{1.0f, 1.0f, 1.0f, 1.0f};
  std::byte gap1[176]{};
  int4 abs_mask{0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};
};

// A constant block is passed by its anchor, an address this many bytes inside it.
inline constexpr std::ptrdiff_t kAnchorOffset = 112;

template <class Block>
[[gnu::always_inline]] inline const void* anchor_of(const Block& block) {
  return reinterpret_cast<const std::byte*>(&block) + kAnchorOffset;
}

static_assert(alignof(ImageDescriptor) == 16);
static_assert(offsetof(ImageDescriptor, max_index) == 0);
static_assert(offsetof(ImageDescriptor, size) == 16);
static_assert(offsetof(ImageDescriptor, row_pitch) == 32);
static_assert(offsetof(ImageDescriptor, slice_pitch) == 40);
static_assert(offsetof(ImageDescriptor, data) == 48);
static_assert(offsetof(ImageDescriptor, read_constants) == 56);
static_assert(offsetof(ImageDescriptor, write_constants) == 64);

static_assert(alignof(ReadConstants) == 16);
static_assert(offsetof(ReadConstants, scale) == kAnchorOffset - 112);
static_assert(offsetof(ReadConstants, byte_mask) == kAnchorOffset + 32);
static_assert(offsetof(ReadConstants, half) == kAnchorOffset + 48);
static_assert(offsetof(ReadConstants, one) == kAnchorOffset + 96);
static_assert(offsetof(ReadConstants, rint_limit) == kAnchorOffset + 112);
static_assert(offsetof(ReadConstants, lane_offsets) == kAnchorOffset + 192);
static_assert(offsetof(ReadConstants, group_step) == kAnchorOffset + 256);

static_assert(alignof(WriteConstants) == 16);
static_assert(offsetof(WriteConstants, scale) == kAnchorOffset - 112);
static_assert(offsetof(WriteConstants, one) == kAnchorOffset - 32);
static_assert(offsetof(WriteConstants, abs_mask) == kAnchorOffset + 160);

}  // namespace pixlane
