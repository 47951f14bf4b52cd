// The span read for unnormalized, linear samplers that clamp to the edge or to the border. It looks
// once at the origin and the step and hands the whole span to one path.
#pragma once

#include "read/single_read.h"
#include "resample/axis_walk.h"
#include "resample/fractional_row_path.h"
#include "resample/general_path.h"
#include "resample/integer_row_path.h"
#include "resample/step_quadrants.h"

namespace pixlane {
namespace {

// What the origin and the step of a span say about its two axes, which are lanes 0 and 1.
class SpanAxes {
 public:
  explicit SpanAxes(const Span& span) : span_(span) {
    const float4 step = four_lanes(span.step), u = from_centres(four_lanes(span.origin));
    whole_ = floor(u);
    fraction_ = u - whole_;
    two_tap_ = u != whole_;
    step_ = truncate(step);
    guarded_ = (to_float(step_) == step) & (fraction_ < guard_threshold(span.last_index()));
  }

  // Whether the axis has a whole step and passes the rounding guard. No NaN or infinity does.
  bool guarded(Axis axis) const { return guarded_[axis] != 0; }

  // For a guarded axis. An origin whose floor is beyond 32 bits counts as INT32_MIN.
  AxisWalk walk(Axis axis) const {
    const int64_t step = step_[axis];
    return {truncate(whole_)[axis] + step * span_.start, step, Image(span_.descriptor).extent(axis),
            fraction_[axis], two_tap_[axis] != 0};
  }

  // Whether a guarded axis may be walked: the element indices, the floor of the origin and all taps
  // fit into 32 bits, and the image is no wider than 2^29.
  bool walkable(Axis axis) const {
    constexpr int64_t kWidestWalkedImage = 1 << 29;
    if (span_.last_stored_index() > INT32_MAX) return false;
    if (Image(span_.descriptor).extent(kX) > kWidestWalkedImage) return false;
    if (!(whole_[axis] >= -0x1p31f && whole_[axis] < 0x1p31f)) return false;

    const AxisWalk along = walk(axis);
    const int64_t last_tap = along.tap(span_.groups()) - along.step;
    return min(along.first_tap, last_tap) >= INT32_MIN &&
           max(along.first_tap, last_tap) + (along.two_tap ? 1 : 0) <= INT32_MAX;
  }

 private:
  const Span& span_;
  float4 whole_, fraction_;
  int4 two_tap_, step_, guarded_;
};

inline bool is_fractional_row(const Span& span, const AxisWalk& y) {
  const bool rows_inside = y.first_tap >= 0 && y.first_tap + (y.two_tap ? 1 : 0) < y.extent;
  return y.step == 0 && rows_inside && Image(span.descriptor).extent(kX) <= kWidestFractionalRow;
}

template <class Policy>
void constant_span(const Span& span) {
  span.fill({0, span.groups()}, read<Policy::kSampler, k2d, float4>(span.descriptor, span.origin));
}

template <class Policy>
void resample(Span span) {
  span.origin = Policy::clamp_origin(span.origin);
  if (Policy::misses_image(span)) return span.fill({0, span.groups()}, kBorderColour);

  const SpanAxes axes(span);
  if (!axes.guarded(kY)) return general_path<Policy::kSampler>(span);
  const AxisWalk y = axes.walk(kY);
  if (!axes.guarded(kX)) {
    return is_fractional_row(span, y) ? fractional_row_path<Policy::kSampler>(span, y)
                                      : general_path<Policy::kSampler>(span);
  }

  const AxisWalk x = axes.walk(kX);
  if (x.step == 0 && y.step == 0) return constant_span<Policy>(span);
  if (!axes.walkable(kX)) return general_path<Policy::kSampler>(span);
  if (y.step == 0) return IntegerRowPath<Policy>(span, x, y).read();
  return axes.walkable(kY) ? step_quadrant<Policy>(span, x, y)
                           : general_path<Policy::kSampler>(span);
}

}  // namespace
}  // namespace pixlane
