// Test images that lie against unmapped pages, so that a read outside them faults.
#pragma once

#include <random>

#include "colour.h"
#include "host.h"

namespace pixlane::test {

using host::Extent;
using Random = std::mt19937;

enum class Fence {
  before_rows,
  after_rows,
  before_image,  // these two have rows packed at an odd pitch
  after_image,
};
inline constexpr Fence kFences[] = {Fence::before_rows, Fence::after_rows, Fence::before_image,
                                    Fence::after_image};

// Further unmapped bytes, in whole pages, after fenced rows and after their slices.
struct Gaps {
  std::int64_t row = 0, slice = 0;
};

// The pixels start as zeros and cost no memory until they are written, so an image may be huge.
class FencedImage {
 public:
  // Slices are padded even without a gap.
  FencedImage(Extent extent, Fence fence, Gaps gaps = {});
  FencedImage(const FencedImage&) = delete;
  FencedImage& operator=(const FencedImage&) = delete;
  ~FencedImage();

  // A quarter of the bytes become 0, since only zeros show whether a lerp was skipped.
  void fill(Random& random);

  // Makes the height 0, which the host would refuse.
  void remove_rows();

  // A descriptor with garbage in the lanes from `used_lanes` on.
  ImageDescriptor descriptor(int used_lanes = 2) const;

  std::int64_t extent(int axis) const { return descriptor_.max_index[axis] + std::int64_t{1}; }
  Pixel& at(std::int64_t x, std::int64_t y = 0, std::int64_t z = 0) const;

 private:
  std::size_t mapped_bytes_;
  std::byte* mapping_;
  ImageDescriptor descriptor_;
};

}  // namespace pixlane::test
