// A span along one row pair with a whole, nonzero step. Its groups fall into five phases, any of
// which may be empty: a run beyond the entry edge, a straddling group, the inside run, a straddling
// group, and a run beyond the exit edge.
#pragma once

#include "resample/axis_walk.h"
#include "resample/kernels.h"

namespace pixlane {
namespace {

// Whether the window kernel also computes the edge group, which is one tap short of inside, or
// leaves it to read4. That shows in the last bits: the kernel blends by the fraction of the origin,
// and read4 by that of the rounded position.
constexpr bool kWindowTakesEdgeGroup = kTransposed;

template <class Policy>
class IntegerRowPath {
 public:
  IntegerRowPath(const Span& span, const AxisWalk& x, const AxisWalk& y)
      : span_(span), image_(span.descriptor), x_(x), y_(Policy::resolve_rows(y)) {}

  void read() const {
    const int64_t groups = span_.groups();
    const Crossings at = x_.crossings(groups);
    fill_beyond(entry_column(), {0, at.touches});
    read_by_companion<Policy::kSampler>(span_, {at.touches, at.enters});
    const int64_t run_end = at.enters < at.leaves ? inside_run({at.enters, at.leaves}) : at.enters;
    const int64_t straddle_end = run_end < at.has_left ? run_end + 1 : run_end;
    read_by_companion<Policy::kSampler>(span_, {run_end, straddle_end});
    fill_beyond(exit_column(), {straddle_end, groups});
  }

 private:
  int64_t entry_column() const { return x_.step > 0 ? 0 : x_.extent - 1; }
  int64_t exit_column() const { return x_.extent - 1 - entry_column(); }

  void fill_beyond(int64_t column, Groups groups) const {
    if (groups.begin < groups.end) span_.fill(groups, Policy::colour_beyond(span_, column));
  }

  // Computes the groups whose taps all lie within the row, give or take one at the far end, and
  // returns the first group that it has not computed. Only the border policy has outside rows.
  int64_t inside_run(Groups inside) const {
    const int64_t top = y_.first_tap, bottom = top + 1;
    const bool top_outside = top < 0, bottom_outside = y_.two_tap && bottom >= y_.extent;

    if (top_outside && !y_.two_tap) {
      const int64_t end = zero_pass_end(inside);
      span_.fill({inside.begin, end}, kBorderColour);
      return end;
    }

    Groups run = inside;
    if (uses_window_kernel() && !bottom_outside) run.end = window_end(inside);
    if (top_outside) {
      span_.fill(run, kBorderColour);
    } else {
      row_pass(run, top, TopPass{});
    }
    if (bottom_outside) {
      fade_to_border(run);
    } else if (y_.two_tap) {
      row_pass(run, bottom, BottomPass{y_.fraction});
    }
    return run.end;
  }

  // Whether the span has a group g and it reaches at most `pixels` beyond the row.
  bool overshoots_at_most(int64_t pixels, int64_t g) const {
    return g < span_.groups() && x_.overshoot(g) <= pixels;
  }

  // The zeros of an outside top row reach a little further than the inside run. That only shows
  // under round-down, where read4 would blend its zeros into -0.
  int64_t zero_pass_end(Groups inside) const {
    return overshoots_at_most(x_.step > 0 ? 1 : 2, inside.end) ? inside.end + 1 : inside.end;
  }

  // Not lerp(top, 0, fy), which rounds differently under the directed rounding modes.
  void fade_to_border(Groups groups) const {
    for (int64_t g = groups.begin; g < groups.end; ++g) {
      const Group top = span_.stored(g);
      span_.store(g, top - top * y_.fraction);
    }
  }

  bool uses_window_kernel() const { return x_.two_tap && (x_.step == 1 || x_.step == -1); }

  // The group at which the window kernel hands over to read4.
  int64_t window_end(Groups inside) const {
    const bool odd_length = (inside.end - inside.begin) % 2 != 0;
    if constexpr (kWindowTakesEdgeGroup) {
      // Leftward it does so only after an even number of groups.
      const bool takes_edge_group =
          overshoots_at_most(1, inside.end) && (x_.step > 0 || !odd_length);
      return takes_edge_group ? inside.end + 1 : inside.end;
    } else {
      // Leftward it takes the groups in pairs, and one that is left over only from this tap upward.
      const bool drops_last =
          x_.step < 0 && odd_length && x_.tap(inside.end - 1) < Policy::kLowestLeftwardTailTap;
      return drops_last ? inside.end - 1 : inside.end;
    }
  }

  template <class Pass>
  void row_pass(Groups run, int64_t y, Pass pass) const {
    const TapRow row{image_.pixel(x_.tap(run.begin), y), x_.step * kPixelBytes, x_.fraction};
    switch (x_.step) {
      case 1:
        return unit_step_pass<1>(run, row, y, pass);
      case -1:
        return unit_step_pass<-1>(run, row, y, pass);
      case 2:
        return pair_pass<2>(span_, run, row, x_.two_tap, pass);
      case -2:
        return pair_pass<-2>(span_, run, row, x_.two_tap, pass);
      default:
        return pair_pass<kAnyStep>(span_, run, row, x_.two_tap, pass);
    }
  }

  template <int Step, class Pass>
  [[gnu::noinline]] void unit_step_pass(Groups run, TapRow row, int64_t y, Pass pass) const {
    const Span span = span_;  // a copy that no store can alias
    const Image image = image_;
    if (!x_.two_tap) return run_kernel(span, run, SingleTapKernel<Step>(image, row), pass);

    WindowKernel<Step> kernel(image, row);
    const bool has_edge_group = x_.overshoot(run.end - 1) > 0;
    run_kernel(span, {run.begin, has_edge_group ? run.end - 1 : run.end}, kernel, pass);
    if (has_edge_group) {
      const byte* edge = image.pixel(exit_column(), y);
      pass.put(span, run.end - 1, kernel.edge_group(edge, Policy::word_beyond(edge)));
    }
  }

  const Span& span_;
  const Image image_;
  const AxisWalk x_, y_;
};

}  // namespace
}  // namespace pixlane
