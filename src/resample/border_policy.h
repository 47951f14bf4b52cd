// How the resampler clamps to the border: whatever lies outside the image is 0 and is not loaded.
#pragma once

#include "read/axis_rules.h"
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
    return k2d.on_any_axis(beyond_low_edge(max(first, last)) |
                           beyond_high_edge(min(first, last), span.descriptor->size));
  }

  // The span does not miss the image, so its rows lie between -1 and the height.
  static AxisWalk resolve_rows(AxisWalk y) { return y; }

  static float4 colour_beyond(const Span&, int64_t) { return kBorderColour; }
  static uint32_t word_beyond(const byte*) { return 0; }
};

}  // namespace
}  // namespace pixlane
