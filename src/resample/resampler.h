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
    origin_ = taps_around(u, floor(u));
    origin_fits_ = (u >= -0x1p31f) & (u < 0x1p31f);
    step_ = truncate(step);
    guarded_ = (to_float(step_) == step) & (origin_.fraction < guard_threshold(span.last_index()));
  }

  // Whether the axis has a whole step and passes the rounding guard. No NaN or infinity does.
  bool guarded(Axis axis) const { return guarded_[axis] != 0; }

  // For a guarded axis. An origin whose floor is beyond 32 bits counts as INT32_MIN.
  AxisWalk walk(Axis axis) const {
    const int64_t step = step_[axis];
    return {origin_.low[axis] + step * span_.start, step, Image(span_.descriptor).extent(axis),
            origin_.fraction[axis], origin_.two_tap[axis] != 0};
  }

  // Whether a guarded axis may be walked: the element indices, the floor of the origin and all taps
  // fit into 32 bits, and the image is no wider than 2^29.
  bool walkable(Axis axis) const {
    constexpr int64_t kWidestWalkedImage = 1 << 29;
    if (span_.last_stored_index() > INT32_MAX) return false;
    if (Image(span_.descriptor).extent(kX) > kWidestWalkedImage) return false;
    if (origin_fits_[axis] == 0) return false;

    const AxisWalk along = walk(axis);
    const int64_t last_tap = along.tap(span_.groups()) - along.step;
    return min(along.first_tap, last_tap) >= INT32_MIN &&
           max(along.first_tap, last_tap) + along.high_tap_offset() <= INT32_MAX;
  }

 private:
  const Span& span_;
  Taps origin_;
  int4 origin_fits_, step_, guarded_;
};

enum class SpanCase { general, fractional_row, constant, integer_row, quadrant };

inline SpanCase choose_case(const Span& span, const SpanAxes& axes) {
  if (!axes.guarded(kY)) return SpanCase::general;
  const AxisWalk y = axes.walk(kY);
  if (!axes.guarded(kX)) {
    const bool on_inside_rows =
        y.step == 0 && y.first_tap >= 0 && y.first_tap + y.high_tap_offset() < y.extent;
    const bool narrow_enough = Image(span.descriptor).extent(kX) <= kWidestFractionalRow;
    return on_inside_rows && narrow_enough ? SpanCase::fractional_row : SpanCase::general;
  }
  if (axes.walk(kX).step == 0 && y.step == 0) return SpanCase::constant;
  if (!axes.walkable(kX)) return SpanCase::general;
  if (y.step == 0) return SpanCase::integer_row;
  return axes.walkable(kY) ? SpanCase::quadrant : SpanCase::general;
}

// A policy supplies:
//   kSampler                 the sampler of the companion reads
//   clamp_origin()           the origin that all positions are formed from
//   misses_image()           whether the whole span is the border colour
//   resolve_rows()           the rows that an integer row path reads
//   colour_beyond()          the colour of the groups that lie beyond an edge column
//   word_beyond()            what the window kernel takes for the pixel past an edge pixel
//   kLowestLeftwardTailTap   where the plain leftward window kernel stops
//   kOneExitGroupLeftward    with a border only: where the leftward quadrants stop calling read4
template <class Policy>
void resample(Span span) {
  constexpr SamplerMode kSampler = Policy::kSampler;
  span.origin = Policy::clamp_origin(span.origin);
  if (Policy::misses_image(span)) return span.fill({0, span.groups()}, kBorderColour);

  const SpanAxes axes(span);
  switch (choose_case(span, axes)) {
    case SpanCase::general:
      return general_path<kSampler>(span);
    case SpanCase::fractional_row:
      return fractional_row_path<kSampler>(span, axes.walk(kY));
    case SpanCase::constant:
      return span.fill({0, span.groups()},
                       read<kSampler, k2d, float4>(span.descriptor, span.origin));
    case SpanCase::integer_row:
      return IntegerRowPath<Policy>(span, axes.walk(kX), axes.walk(kY)).read();
    case SpanCase::quadrant:
      return step_quadrant<Policy>(span, axes.walk(kX), axes.walk(kY));
  }
}

}  // namespace
}  // namespace pixlane
