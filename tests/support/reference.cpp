/*
 * Computes the colour a read must give, down to the last bit. Each coordinate is folded by the
 * address mode and turned into a low and a high tap per axis; `blend` then fetches the pixels and
 * lerps along x, y and z. The order of scaling and lerping, and which lerps are left out, are part
 * of the result because each one rounds. The public reads differ mainly in how they choose these.
 */
#include "reference.h"

#include <algorithm>

namespace pixlane::test {
namespace {

using std::int64_t;

// NaN and values outside the 32-bit range become INT32_MIN, as the x86 conversion instructions do;
// a plain cast would be undefined for some of them.
int64_t to_index(float v) {
  return v >= -0x1p31f && v < 0x1p31f ? static_cast<int64_t>(v) : INT32_MIN;
}

// The floor of the SSE3 builds, which wraps outside the 32-bit range.
float truncate_and_adjust(float v) {
  // -1.5 truncates to -1 and is then lowered to -2. For -3e9 the conversion gives -2147483648, and
  // lowering that wraps to 2147483647.
  const int64_t truncated = to_index(v);
  return static_cast<float>(
      static_cast<std::int32_t>(truncated - (v < static_cast<float>(truncated) ? 1 : 0)));
}

// Not std::floor, which may or may not see a denormal as zero when the processor does.
float exact_floor(float v) { return std::abs(v) < 0x1p23f ? truncate_and_adjust(v) : v; }

float round_to_even(float v) {
  const float below = exact_floor(v);
  // Taken in double because a float difference can round into a tie: -0.5 + 2^-25 lies just over
  // 0.5 above -1, which float would round to 0.5.
  const double rest = static_cast<double>(v) - below;
  // 2.5 stays at 2 and 3.5 goes up to 4, whatever the rounding mode.
  return rest > 0.5 || (rest == 0.5 && to_index(below) % 2 != 0) ? below + 1 : below;
}

Colour scaled(Colour raw) {
  // A multiplication, not a division by 255, as the two can round differently. 255 gives 1 when
  // rounding to nearest but the next float above 1 when rounding upward.
  for (float& channel : raw) channel *= 0x1.010102p-8f;
  return raw;
}

template <class Sample>
Colour blend_axis(const AxisTaps& taps, Sample sample) {
  Colour colour = sample(taps.low);
  // Returns the low sample with no arithmetic at all, so a NaN fraction cannot reach it.
  if (!taps.blended) return colour;
  const Colour high = sample(taps.high);
  for (int c = 0; c < 4; ++c) colour[c] = colour[c] + (high[c] - colour[c]) * taps.fraction;
  return colour;
}

}  // namespace

bool Reference::outside(const AxisTaps& taps, int axis) const {
  return std::min(taps.low, taps.high) < 0 || std::max(taps.low, taps.high) >= image_.extent(axis);
}

float Reference::pixel_space(float s, float size) const {
  const bool normalized = sampler_.normalized_coords == Coords::normalized;
  if (sampler_.address_mode == AddressMode::clamp_edge) {
    const float bound = normalized ? 1 : size;
    // The negated test sends NaN to the upper bound, and the second one turns -0 into +0.
    s = !(s < bound) ? bound : s > 0 ? s : 0;
  } else if (sampler_.address_mode == AddressMode::clamp_repeat) {
    // An infinite coordinate becomes NaN here, since infinity minus itself is NaN.
    s = s - exact_floor(s);
  } else if (sampler_.address_mode == AddressMode::clamp_mirrored_repeat) {
    // 1.25 is 0.75 away from the nearest even number, 2, so it reads at 0.75.
    s = std::abs(s - 2 * round_to_even(0.5f * s));
  }
  return normalized ? s * size : s;
}

AxisTaps Reference::nearest_tap(float s, int axis) const {
  const int64_t last = image_.extent(axis) - 1;
  const auto size = static_cast<float>(last + 1);
  const float u = pixel_space(s, size);
  int64_t index = to_index(u);
  if (sampler_.address_mode == AddressMode::clamp_none) {
    // NaN fails the comparison and lands on the last pixel. A negative position is left as it is
    // and may be outside.
    if (!(u < size)) index = last;
  } else if (has_border()) {
    // Tested on the position because truncation would turn -0.5 into pixel 0.
    if (!(u >= 0 && u < size)) index = -1;
  } else if (u == size) {
    // A tiny negative coordinate such as -2^-25 can fold to exactly 1 and so to the size itself.
    // That is the start of the next period when repeating and the last pixel otherwise.
    index = sampler_.address_mode == AddressMode::clamp_repeat ? 0 : last;
  }
  return {index, index};
}

AxisTaps Reference::linear_taps(float s, int axis) const {
  const int64_t extent = image_.extent(axis);
  // Moves pixel centres onto whole numbers: 2.5 becomes 2 and needs one tap, while 2.75 becomes
  // 2.25 and blends pixels 2 and 3 by 0.25.
  const float u = pixel_space(s, static_cast<float>(extent)) - 0.5f;
  const float whole = level_ == Level::SSE3 ? truncate_and_adjust(u) : exact_floor(u);
  // NaN differs from its own floor, so it gets two distinct taps and a NaN fraction. The check in
  // `blend` recognizes it by that pair.
  int64_t low = to_index(whole), high = low + (u != whole ? 1 : 0);
  if (has_border()) {
    // Taps past the far end become -1, so that later tests for a negative index cover both sides.
    // When both taps are past it they coincide, and no lerp is done.
    if (low >= extent) low = -1;
    if (high >= extent) high = -1;
  } else if (sampler_.address_mode == AddressMode::clamp_repeat) {
    // With an extent of 4, a position of -0.5 has taps -1 and 0, which become 3 and 0.
    if (low < 0) low += extent;
    if (high < 0) high += extent;
    if (high >= extent) high -= extent;
  } else if (sampler_.address_mode != AddressMode::clamp_none) {
    low = std::max<int64_t>(low, 0);
    high = std::min(high, extent - 1);
  }
  // Compared after folding: at an edge both taps can be the same pixel, and then the fraction goes
  // unused.
  return {low, high, u - whole, low != high};
}

PointTaps Reference::taps_of(int axes, Point at) const {
  PointTaps taps;
  for (int axis = 0; axis < axes; ++axis) {
    taps[axis] = sampler_.filter_mode == FilterMode::linear ? linear_taps(at[axis], axis)
                                                            : nearest_tap(at[axis], axis);
  }
  return taps;
}

AxisTaps Reference::layer(float coordinate) const {
  const int64_t last = image_.extent(2) - 1;
  const float rounded = round_to_even(coordinate);
  // The layer is clamped under every address mode. NaN fails the comparison and takes the last
  // one.
  const int64_t index = !(rounded < static_cast<float>(last)) ? last
                        : rounded > 0                         ? to_index(rounded)
                                                              : 0;
  return {index, index};
}

Colour Reference::raw(int64_t x, int64_t y, int64_t z) const {
  // Must come before the fetch, which would otherwise touch memory outside the image.
  if (outside({x, x}, 0) || outside({y, y}, 1) || outside({z, z}, 2)) return {};
  const auto [a, r, g, b] = image_.at(x, y, z);
  return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
          static_cast<float>(a)};
}

Expected Reference::blend(const PointTaps& taps, Order order) const {
  if (!has_border() && (outside(taps[0], 0) || outside(taps[1], 1) || outside(taps[2], 2))) {
    // The one promise: a NaN coordinate, or an infinite one that is folded, comes out as NaN.
    const auto is_nan = [](const AxisTaps& axis) {
      return axis.low != axis.high && std::isnan(axis.fraction);
    };
    return std::ranges::any_of(taps, is_nan) ? Expected{{kNan, kNan, kNan, kNan}} : std::nullopt;
  }
  const bool skips = order == Order::scale_first_skipping_outside;
  return blend_axis(taps[2], [&](int64_t z) {
    // Not the same as blending zeros: rounding downward, a lerp between two zeros gives -0, and a
    // NaN fraction gives NaN. Skipping gives +0.
    if (skips && z < 0) return Colour{};
    return blend_axis(taps[1], [&](int64_t y) {
      if (skips && y < 0) return Colour{};
      if (order == Order::raw_first) {
        return scaled(blend_axis(taps[0], [&](int64_t x) { return raw(x, y, z); }));
      }
      return blend_axis(taps[0], [&](int64_t x) { return scaled(raw(x, y, z)); });
    });
  });
}

Expected Reference::read(Kind kind, Type type, Point at) const {
  PointTaps taps = taps_of(kind == Kind::image_3d ? 3 : 2, at);
  if (kind == Kind::array_1d || kind == Kind::array_2d) taps[2] = layer(at[2]);

  const bool one_row = kind == Kind::image_1d || kind == Kind::array_1d;
  if (one_row && has_border() && sampler_.filter_mode == FilterMode::linear) {
    // The row coordinate is ignored in favour of row 0, so it can neither blend nor bring in the
    // border.
    taps[1] = {};
    if (taps[0].low < 0 && taps[0].high < 0) return Colour{};
  }

  const bool on_border = outside(taps[0], 0) || outside(taps[1], 1) || outside(taps[2], 2);
  if (type != Type::floats) {
    // Types other than floats get the unscaled channels of the low tap, with no blending.
    return on_border && !has_border() ? Expected{} : raw(taps[0].low, taps[1].low, taps[2].low);
  }
  // Repeating can put the high tap before the low one, as with 3 and 0. Such a read scales first
  // although both pixels are inside.
  const bool wraps = taps[0].high < taps[0].low;
  return blend(taps, on_border || wraps ? Order::scale_first_skipping_outside : Order::raw_first);
}

Expected Reference::read(Kind kind, Type type, Index at) const {
  if (kind == Kind::image_2d) at[2] = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // Under the other address modes an index outside is not moved, and `raw` gives zeros for it.
    if (sampler_.address_mode == AddressMode::clamp_edge || (axis == 2 && kind == Kind::array_2d)) {
      at[axis] = std::clamp(at[axis], 0, static_cast<std::int32_t>(image_.extent(axis) - 1));
    }
  }
  const Colour colour = raw(at[0], at[1], at[2]);
  return type == Type::floats ? scaled(colour) : colour;
}

std::vector<Expected> Reference::read4_2d(const Points& points, LoadPath* path_taken) const {
  std::array<PointTaps, 4> group;
  bool border = false, contiguous = true, stride2 = true, blended[2] = {};
  for (int64_t k = 0; k < 4; ++k) {
    group[k] = taps_of(2, points[k]);
    const AxisTaps &x = group[k][0], &y = group[k][1], &x0 = group[0][0], &y0 = group[0][1];
    const bool same_rows = y.low == y0.low && y.high == y0.high;
    border |= has_border() && (outside(x, 0) || outside(y, 1));
    // Low taps 5, 6, 7, 8 on the same rows are contiguous, and 0, 2, 4, 6 with each high tap one
    // further are stride2. One point on the border outweighs both.
    contiguous &= same_rows && x.low == x0.low + k && x.high == x0.high + k;
    stride2 &= same_rows && x.low == x0.low + 2 * k && x.high == x.low + 1;
    blended[0] |= x.blended;
    blended[1] |= y.blended;
  }
  const LoadPath path = border       ? LoadPath::border
                        : contiguous ? LoadPath::contiguous
                        : stride2    ? LoadPath::stride2
                                     : LoadPath::gather;
  if (path_taken != nullptr) *path_taken = path;

  std::vector<Expected> colours;
  for (PointTaps& taps : group) {
    // If one point needs a lerp on an axis, all four do it. A point whose taps coincide then
    // blends a pixel with itself, which still matters when its fraction is NaN.
    taps[0].blended = blended[0];
    taps[1].blended = blended[1];
    colours.push_back(
        blend(taps, path == LoadPath::stride2 ? Order::raw_first : Order::scale_first));
  }
  return colours;
}

Expected Reference::read_unskipped(int axes, Point at) const {
  PointTaps taps = taps_of(axes, at);
  for (int axis = 0; axis < axes; ++axis)
    taps[axis].blended = sampler_.filter_mode == FilterMode::linear;
  return blend(taps, Order::scale_first);
}

}  // namespace pixlane::test
