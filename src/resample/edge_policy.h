// How the resampler clamps to the edge.
#pragma once

#include "read/linear_read.h"
#include "resample/axis_walk.h"

namespace pixlane {
namespace {

struct EdgePolicy {
  static constexpr SamplerMode kSampler{Coords::unnormalized, FilterMode::linear,
                                        AddressMode::clamp_edge};

  // At 3, the plain leftward window kernel takes every inside group. At 4 it leaves the one that
  // ends on column 0 to read4, and the group after that joins the clamped run.
  static constexpr int64_t kLowestLeftwardTailTap = kLevel == Level::SSE41 ? 4 : 3;

  // Every position is formed from this origin. NaN becomes the bound.
  static float2 clamp_origin(float2 origin) {
    const float4 clamped = min(four_lanes(origin), splat(0x1p30f));
    return float2{clamped[kX], clamped[kY]};
  }

  static bool misses_image(const Span&) { return false; }

  // Where both rows clamp to the same one, that row is read alone.
  static AxisWalk resolve_rows(AxisWalk y) {
    const int64_t last_row = y.extent - 1;
    y.two_tap = y.two_tap && y.first_tap >= 0 && y.first_tap < last_row;
    y.first_tap = min(max(y.first_tap, 0), last_row);
    return y;
  }

  // The sample of an edge column, on the span's rows. The column is reached by its address, since
  // a large float position could round to some other one.
  static float4 colour_beyond(const Span& span, int64_t column) {
    Image from_column(span.descriptor);
    from_column.data = from_column.pixel(column, 0);
    return read_linear<kSampler, k2d>(from_column, float4{0.0f, span.origin[kY]});
  }

  static uint32_t word_beyond(const byte* edge_pixel) { return load<uint32_t>(edge_pixel); }
};

}  // namespace
}  // namespace pixlane
