// A span along one axis when its step is a whole number of pixels: all elements share one fraction
// and their taps follow from integer arithmetic.
#pragma once

#include "span/span.h"

namespace pixlane {
namespace {

// Where a walk crosses the image. Each is the first group of which the statement holds, or the
// group count. Phrased by entry and exit edge, they serve both directions.
struct Crossings {
  int64_t touches;   // some tap is past the entry edge
  int64_t enters;    // every tap is past the entry edge
  int64_t leaves;    // some tap is beyond the exit edge
  int64_t has_left;  // every tap is beyond the exit edge
};

struct AxisWalk {
  int64_t first_tap;  // the low tap of the span's first element
  int64_t step;
  int64_t extent;
  float fraction;
  bool two_tap;

  int64_t high_tap_offset() const { return two_tap ? 1 : 0; }

  // The tap cursor: the low tap of lane 0 of group g.
  int64_t tap(int64_t g) const { return first_tap + kLanes * step * g; }

  // How many pixels the farthest tap of group g lies beyond the exit edge; at most 0 if none does.
  int64_t overshoot(int64_t g) const { return rear_tap(g) + reach() - (extent - 1); }

  Crossings crossings(int64_t groups) const {
    const auto first_group = [&](int64_t tap_offset, int64_t bound) -> int64_t {
      if (rear_tap(0) + tap_offset >= bound) return 0;
      if (rear_tap(groups - 1) + tap_offset < bound) return groups;
      const int64_t per_group = kLanes * speed();
      return (bound - (rear_tap(0) + tap_offset) + per_group - 1) / per_group;
    };
    return {first_group(reach(), 0), first_group(0, 0), first_group(reach(), extent),
            first_group(0, extent)};
  }

 private:
  int64_t speed() const { return step < 0 ? -step : step; }

  // From the rearmost tap of a group to its farthest.
  int64_t reach() const { return (kLanes - 1) * speed() + high_tap_offset(); }

  // The rearmost tap of group g, counted from the entry edge. A step of 0 enters at the low edge.
  int64_t rear_tap(int64_t g) const {
    return step < 0 ? extent - 1 - (tap(g) + high_tap_offset()) : tap(g);
  }
};

}  // namespace
}  // namespace pixlane
