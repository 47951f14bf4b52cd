// Converting and blending the taps of a lane group.
#pragma once

#include "lanes/gather.h"
#include "read/blend.h"
#include "simd/layout.h"

namespace pixlane {
namespace {

// The read conversion of lane groups in one layout.
template <class InLayout>
class ReadConversion {
 public:
  // The constant block and the built-in scale hold the same bits. From SSE41 upward the scale-first
  // paths take the latter, which spares them two dependent loads.
  static ReadConversion for_scale_first(const Image& image) {
    return ReadConversion(kHasSse41 ? splat(kReadScale) : image.scale());
  }

  explicit ReadConversion(float4 scale) : scale_(InLayout::scale(scale)) {}

  Group operator()(Words words) const { return InLayout::widen(words) * scale_; }

  Group raw_first(const TapPairs& row, float4 fx) const {
    const auto [left, right] = InLayout::widen(row);
    return blend_raw_first(left, right, InLayout::spread(fx), scale_);
  }

  Group scale_first(const TapPairs& row, float4 fx) const {
    const auto [left, right] = InLayout::widen(row);
    return lerp(left * scale_, right * scale_, InLayout::spread(fx));
  }

 private:
  Group scale_;
};

template <class InLayout = Layout>
Group convert(const Image& image, Words words) {
  return ReadConversion<InLayout>::for_scale_first(image)(words);
}

// From here on, groups are in the BlendLayout and blends are scale-first.

inline Group lerp_points(Group p, Group q, float4 fractions) {
  return lerp(p, q, BlendLayout::spread(fractions));
}

inline Group blend_row(const Image& image, const TapPairs& row, float4 fx) {
  return ReadConversion<BlendLayout>::for_scale_first(image).scale_first(row, fx);
}

inline Group blend_squares(const Image& image, const TapSquares& taps, float4 fx, float4 fy) {
  return lerp_points(blend_row(image, taps.top, fx), blend_row(image, taps.bottom, fx), fy);
}

// All four taps and all three lerps. `tap` gives the words at four columns and four rows.
template <class Tap>
Group blend_all_taps(const Image& image, const GroupTaps& taps, Tap tap) {
  return blend_squares(image, each_tap(taps, tap), taps.x.fraction, taps.y.fraction);
}

// Blends what `sample` gives for the low and the high taps of an axis. When no point is two-tap,
// the high taps are neither sampled nor blended.
template <class Sample>
Group blend_unless_single(const Taps& taps, Sample sample) {
  const Group low = sample(taps.low);
  return any(taps.two_tap) ? lerp_points(low, sample(taps.high), taps.fraction) : low;
}

// As blend_all_taps(), but without the taps and the lerps of an axis on which no point is two-tap.
template <class Tap>
Group blend_needed_taps(const Image& image, const GroupTaps& taps, Tap tap) {
  return blend_unless_single(taps.y, [&](int4 rows) {
    return blend_unless_single(
        taps.x, [&](int4 columns) { return convert<BlendLayout>(image, tap(columns, rows)); });
  });
}

}  // namespace
}  // namespace pixlane
