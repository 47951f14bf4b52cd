// The sampling rules in plain scalar code, one float operation at a time. It runs under the same
// floating-point control state as the call that it is held against.
#pragma once

#include <optional>

#include "build.h"
#include "colour.h"
#include "fenced_image.h"

namespace pixlane::test {

// One axis of a sample. A tap outside the image is the border colour under `clamp`; under any other
// address mode the caller has broken the contract, and no colour is promised.
struct AxisTaps {
  std::int64_t low = 0, high = 0;
  float fraction = 0;
  bool blended = false;
};
using PointTaps = std::array<AxisTaps, 3>;

enum class Order {
  raw_first,
  scale_first,
  scale_first_skipping_outside,  // a row or a slice that is outside is 0 without any lerp
};

enum class LoadPath { gather, contiguous, stride2, border };

// Empty where no colour is promised.
using Expected = std::optional<Colour>;

class Reference {
 public:
  Reference(const FencedImage& image, SamplerMode sampler, Level level)
      : image_(image), sampler_(sampler), level_(level) {}

  Expected read(Kind kind, Type type, Point at) const;
  Expected read(Kind kind, Type type, Index at) const;
  std::vector<Expected> read4_2d(const Points& points, LoadPath* path_taken = nullptr) const;

  // With every lerp done, as in a read4 of a 3D image or on a resampler's general path.
  Expected read_unskipped(int axes, Point at) const;

  Expected blend(const PointTaps& taps, Order order) const;

 private:
  bool has_border() const { return sampler_.address_mode == AddressMode::clamp; }
  bool outside(const AxisTaps& taps, int axis) const;
  float pixel_space(float s, float size) const;
  AxisTaps nearest_tap(float s, int axis) const;
  AxisTaps linear_taps(float s, int axis) const;
  PointTaps taps_of(int axes, Point at) const;
  AxisTaps layer(float coordinate) const;
  Colour raw(std::int64_t x, std::int64_t y, std::int64_t z) const;

  const FencedImage& image_;
  SamplerMode sampler_;
  Level level_;
};

}  // namespace pixlane::test
