// How the resampler clamps to the border: whatever lies outside the image is 0 and is not loaded.
#pragma once

#include "lanes/group_blend.h"
#include "lanes/read4_2d.h"
#include "read/single_read.h"
#include "resample/axis_walk.h"

namespace pixlane {
namespace {

struct BorderPolicy {
  static constexpr SamplerMode kSampler{Coords::unnormalized, FilterMode::linear,
                                        AddressMode::clamp};

  // The plain leftward window kernel takes every inside group. It must: the run that follows is
  // zeros, so a group that it dropped would cost the next one its column 0.
  static constexpr int64_t kLowestLeftwardTailTap = 3;

  // Whether the leftward quadrants fill with zeros after one exit group, rather than go on with
  // read4 until both exit edges are passed. Under round-down read4 gives -0 there.
  static constexpr bool kOneExitGroupLeftward = kLevel == Level::SSE41;

  static float2 clamp_origin(float2 origin) { return origin; }

  // Whether the first and the last element lie beyond the same edge. A NaN at the first element
  // leaves the decision to the last.
  static bool misses_image(const Span& span) {
    const float4 origin = four_lanes(span.origin), step = four_lanes(span.step);
    const float4 first = to_float(splat(span.start)) * step + origin;
    const float4 last = to_float(splat(span.last_index())) * step + origin;
    return on_any_axis<k2d>((max(first, last) <= -0.5f) |
                            (from_centres(min(first, last)) >= span.descriptor->size));
  }

  // The span does not miss the image, so its rows lie between -1 and the height.
  static AxisWalk resolve_rows(AxisWalk y) { return y; }

  static float4 colour_beyond(const Span&, int64_t) { return kBorderColour; }
  static uint32_t word_beyond(const byte*) { return 0; }

  // Scale-first, with no lerp skipped, in five runs: outside, masked, inside, masked, outside. An
  // outside run stores +0 where a masked group's blend could give -0 or NaN, so the points at which
  // the runs end are part of the result.
  [[gnu::noinline]] static void general_path(const Span& span) {
    const Image image(span.descriptor);
    GroupCursor cursor(span);

    // Stores the groups for which `holds`, and stops at the first for which it does not.
    const auto run = [&](auto holds, auto colours) {
      while (cursor.more()) {
        const Taps x = linear_taps<kSampler>(cursor.x(), image.along(kX));
        const Taps y = linear_taps<kSampler>(cursor.y(), image.along(kY));
        if (!holds(x, y)) return;
        cursor.put(colours(x, y));
      }
    };
    const auto empty = [](const Taps& x, const Taps& y) {
      return all((x.low & x.high) | (y.low & y.high));
    };
    const auto blend = [&](const TapSquares& taps, const Taps& x, const Taps& y) {
      return Layout::from_planar(blend_squares(image, taps, x.fraction, y.fraction));
    };
    const auto masked = [&](const Taps& x, const Taps& y) {
      return blend(each_tap(x, y, [&](int4 i, int4 j) { return masked_gather(image, i, j); }), x,
                   y);
    };

    run(empty, [](const Taps&, const Taps&) { return Group{}; });
    run(any_tap_outside, masked);
    run([](const Taps& x, const Taps& y) { return !any_tap_outside(x, y); },
        [&](const Taps& x, const Taps& y) { return blend(gather_taps(image, x, y), x, y); });
    run([&](const Taps& x, const Taps& y) { return !empty(x, y); }, masked);
    span.fill(cursor.rest(), kBorderColour);
  }
};

}  // namespace
}  // namespace pixlane
