// An image as the reads and writes see it, and the address of its pixels.
#pragma once

#include "simd/words.h"

namespace pixlane {
namespace {

enum Axis : int { kX, kY, kZ };

// How a single read or write interprets the lanes of its coordinate. Templates take it by
// reference: by value, Clang 19 makes objects of this local type that the linker discards.
struct ImageKind {
  int axes;      // the leading lanes, which go through the sampler
  bool layered;  // lane 2 selects a layer

  bool on_any_axis(int4 mask) const { return (lane_bits(mask) & axis_bits()) != 0; }
  bool on_every_axis(int4 mask) const { return (lane_bits(mask) & axis_bits()) == axis_bits(); }
  int axis_bits() const { return (1 << axes) - 1; }
};
constexpr ImageKind k1d{1, false}, k2d{2, false}, k3d{3, false};
constexpr ImageKind k1dArray{1, true}, k2dArray{2, true};

// The extent that each lane of a coordinate vector is measured against.
struct Extents {
  float4 size;
  int4 max_index;
};

template <class Block>
const Block& block_at(const void* anchor) {
  return *reinterpret_cast<const Block*>(static_cast<const byte*>(anchor) - kAnchorOffset);
}

// A copy of the descriptor's fields. Loops keep it in registers, which they could not do with the
// descriptor itself: for all the compiler knows, every store changes that.
struct Image {
  Extents extents;
  int64_t row_pitch, slice_pitch;
  byte* data;
  const void* read_constants;

  explicit Image(const ImageDescriptor* descriptor)
      : extents{descriptor->size, descriptor->max_index},
        row_pitch(descriptor->row_pitch),
        slice_pitch(descriptor->slice_pitch),
        data(static_cast<byte*>(descriptor->data)),
        read_constants(descriptor->read_constants) {}

  int64_t extent(Axis axis) const { return int64_t{extents.max_index[axis]} + 1; }

  // For four points on one axis.
  Extents along(Axis axis) const {
    return {splat(extents.size[axis]), splat(extents.max_index[axis])};
  }

  int64_t stride(Axis axis) const {
    return axis == kX ? kPixelBytes : axis == kY ? row_pitch : slice_pitch;
  }

  byte* pixel(int64_t x, int64_t y, int64_t z = 0) const {
    return data + (x * kPixelBytes + y * row_pitch + z * slice_pitch);
  }

  byte* pixel(ImageKind kind, int4 index, int32_t layer = 0) const {
    return pixel(index[kX], index[kY], kind.axes > kZ ? index[kZ] : kind.layered ? layer : 0);
  }

  // What the read conversion multiplies a channel byte by.
  float4 scale() const { return block_at<ReadConstants>(read_constants).scale; }
};

}  // namespace
}  // namespace pixlane
