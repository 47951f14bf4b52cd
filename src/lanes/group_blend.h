// Converting and blending the taps of a lane group.
//
// Where every point has fractions of its own, the blend is channel-planar in all builds: there a
// vector of fractions applies as it stands, and one transposition of the result is cheaper than
// spreading each fraction over a colour. The layout changes no bit.
#pragma once

#include "lanes/gather.h"
#include "read/blend.h"
#include "simd/layout.h"

namespace pixlane {
namespace {

// The scale of the read conversion for scale-first lane groups. From SSE41 upward they are spared
// the constant block; it holds the same bits.
inline Group group_scale(const Image& image) {
  return repeat(kHasSse41 ? splat(kReadScale) : image.scale());
}

template <class InLayout = Layout>
Group convert(const Image& image, Words words) {
  return InLayout::widen(words) * group_scale(image);
}

// A row in scale-first order, channel-planar.
inline Group blend_row(const Image& image, const TapPairs& row, float4 fx) {
  return lerp(convert<ChannelPlanar>(image, row.left), convert<ChannelPlanar>(image, row.right),
              repeat(fx));
}

// A row in raw-first order. A weight that is the same for all points suits either layout.
template <class InLayout>
Group blend_row_raw_first(const Image& image, const TapPairs& row, float4 fx) {
  return blend_raw_first(InLayout::widen(row.left), InLayout::widen(row.right), repeat(fx),
                         repeat(image.scale()));
}

// All three lerps in scale-first order, channel-planar.
inline Group blend_squares(const Image& image, const TapSquares& taps, float4 fx, float4 fy) {
  return lerp(blend_row(image, taps.top, fx), blend_row(image, taps.bottom, fx), repeat(fy));
}

// Blends what `sample` gives for the low and the high taps of an axis. When no point is two-tap,
// the high taps are neither sampled nor blended.
template <class Sample>
Group blend_unless_single(const Taps& taps, Sample sample) {
  const Group low = sample(taps.low);
  return any(taps.two_tap) ? lerp(low, sample(taps.high), repeat(taps.fraction)) : low;
}

}  // namespace
}  // namespace pixlane
