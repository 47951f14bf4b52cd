// A span with whole steps on both axes that moves from row to row. The four quadrants, by the signs
// of the steps, are one walk: outside groups, entry groups, the inside run, exit groups and outside
// groups, any of which may be missing.
#pragma once

#include "resample/axis_walk.h"
#include "resample/kernels.h"

namespace pixlane {
namespace {

inline void quadrant_inside_run(const Span& span, Groups run, const AxisWalk& x,
                                const AxisWalk& y) {
  const Image image(span.descriptor);
  TapRow row{image.pixel(x.tap(run.begin), y.tap(run.begin)),
             x.step * kPixelBytes + y.step * image.row_pitch, x.fraction};
  pair_pass<kAnyStep>(span, run, row, x.two_tap, TopPass{});
  if (!y.two_tap) return;
  row.first += image.row_pitch;
  pair_pass<kAnyStep>(span, run, row, x.two_tap, BottomPass{y.fraction});
}

template <class Policy>
void step_quadrant(const Span& span, const AxisWalk& x, const AxisWalk& y) {
  const int64_t groups = span.groups();
  const Crossings at_x = x.crossings(groups), at_y = y.crossings(groups);
  const int64_t run_begin = max(at_x.enters, at_y.enters);
  const Groups run{run_begin, max(run_begin, min(at_x.leaves, at_y.leaves))};

  Groups sampled{0, groups};
  if constexpr (kHasBorder<Policy::kSampler>) {
    sampled = {max(at_x.touches, at_y.touches), max(run.end, max(at_x.has_left, at_y.has_left))};
    if (Policy::kOneExitGroupLeftward && x.step < 0) sampled.end = min(sampled.end, run.end + 1);
    span.fill({0, sampled.begin}, kBorderColour);
    span.fill({sampled.end, groups}, kBorderColour);
  }

  read_by_companion<Policy::kSampler>(span, {sampled.begin, run.begin});
  if (run.begin < run.end) quadrant_inside_run(span, run, x, y);
  read_by_companion<Policy::kSampler>(span, {run.end, sampled.end});
}

}  // namespace
}  // namespace pixlane
