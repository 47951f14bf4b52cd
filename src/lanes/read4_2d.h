// read4 and read8 of 2D images. The group as a whole chooses how its pixels are loaded.
//
// A read4 has two stages. Constructing a group object turns coordinates into offsets and loads no
// pixel, whatever the coordinates; read() then loads and blends. Spans overlap the first stage of
// one group with the second stage of another.
#pragma once

#include <type_traits>

#include "lanes/gather.h"
#include "lanes/group_blend.h"
#include "read/axis_rules.h"

namespace pixlane {
namespace {

template <SamplerMode Sampler>
class NearestGroup {
 public:
  NearestGroup(const Image& image, float4 x, float4 y)
      : columns_(nearest_index<Sampler>(x, image.along(kX))),
        rows_(nearest_index<Sampler>(y, image.along(kY))),
        offsets_(pixel_offsets(image, columns_, rows_)) {}

  Group read(const Image& image) const { return convert(image, words(image)); }

 private:
  Words words(const Image& image) const {
    if (kHasBorder<Sampler> && any(columns_ | rows_)) return masked_gather(image, columns_, rows_);
    if (in_steps_of(0, rows_) && in_steps_of(1, columns_)) {
      return load<Words>(offsets_.address(image.data, 0));
    }
    return gather(image.data, offsets_);
  }

  int4 columns_, rows_;
  Offsets offsets_;
};

// The stride-2 path alone is raw-first, which makes the last bits of a point depend on its group.
// `pairs` gives the taps on four rows.
template <class Pairs>
Group blend_stride2(const Image& image, const GroupTaps& taps, Pairs pairs) {
  const ReadConversion<BlendLayout> convert(image.scale());
  return blend_unless_single(taps.y,
                             [&](int4 j) { return convert.raw_first(pairs(j), taps.x.fraction); });
}

// For a group with no tap outside: the contiguous path, the stride-2 path or else `gather_path`.
template <class GatherPath>
Group by_load_path(const Image& image, const GroupTaps& taps, GatherPath gather_path) {
  if (taps.share_row_pair()) {
    if (taps.contiguous_columns()) {
      return blend_needed_taps(
          image, taps, [&](int4 i, int4 j) { return load<Words>(image.pixel(i[0], j[0])); });
    }
    if (taps.stride2_columns()) {
      return blend_stride2(image, taps,
                           [&](int4 j) { return load_pairs(image.pixel(taps.x.low[0], j[0])); });
    }
  }
  return gather_path();
}

template <SamplerMode Sampler>
class BilinearGroup {
 public:
  BilinearGroup(const Image& image, float4 x, float4 y)
      : x_(pixel_space<Sampler>(x, image.along(kX).size)),
        y_(pixel_space<Sampler>(y, image.along(kY).size)),
        columns_(x_, image.along(kX).max_index),
        rows_(y_, image.along(kY).max_index),
        top_left_(pixel_offsets(image, columns_.low, rows_.low)),
        interior_(all(columns_.valid & rows_.valid)) {}

  bool interior() const { return interior_; }

  GroupTaps taps(const Image& image) const {
    return {linear_taps<Sampler>(x_, image.along(kX).max_index),
            linear_taps<Sampler>(y_, image.along(kY).max_index)};
  }

  // The gather path of an interior group, in the BlendLayout.
  Group blend_interior(const Image& image) const {
    return blend_squares(image, gather_squares(image, image.data, top_left_), columns_.fraction,
                         rows_.fraction);
  }

  Group read(const Image& image) const { return from_blend_layout(blend(image)); }

 private:
  Group blend(const Image& image) const {
    if (interior_) [[likely]] {
      return by_load_path(image, {columns_.taps(), rows_.taps()},
                          [&] { return blend_interior(image); });
    }
    const GroupTaps group = taps(image);
    if (kHasBorder<Sampler> && group.any_outside()) {
      return blend_needed_taps(image, group,
                               [&](int4 i, int4 j) { return masked_gather(image, i, j); });
    }
    const auto tap = [&](int4 i, int4 j) { return gather(image, i, j); };
    if (!group.any_strayed()) {
      return by_load_path(image, group, [&] { return blend_needed_taps(image, group, tap); });
    }

    // A stray point must not change the blend order of the others, so the order goes by where its
    // taps would have been.
    const GroupTaps asked{unbounded_taps(x_), unbounded_taps(y_)};
    if (Sampler.address_mode == AddressMode::clamp_none && asked.share_row_pair() &&
        asked.stride2_columns()) {
      return blend_stride2(image, group, [&](int4 j) {
        return TapPairs::of(tap(group.x.low, j), tap(group.x.high, j));
      });
    }
    return blend_needed_taps(image, group, tap);
  }

  float4 x_, y_;  // in pixels
  InteriorTaps columns_, rows_;
  Offsets top_left_;
  bool interior_;
};

template <SamplerMode Sampler>
using LaneGroup = std::conditional_t<Sampler.filter_mode == FilterMode::nearest,
                                     NearestGroup<Sampler>, BilinearGroup<Sampler>>;

template <SamplerMode Sampler>
Group read4_2d(const ImageDescriptor* descriptor, float4 x, float4 y) {
  const Image image(descriptor);
  return LaneGroup<Sampler>(image, x, y).read(image);
}

// Two lane groups, each of which chooses its own path.
template <SamplerMode Sampler>
EightColours read8_2d(const ImageDescriptor* descriptor, float8 x, float8 y) {
  const Image image(descriptor);
  const LaneGroup<Sampler> first(image, quarter<0>(x), quarter<0>(y));
  const LaneGroup<Sampler> second(image, quarter<1>(x), quarter<1>(y));
  return Layout::eight_points(first.read(image), second.read(image));
}

}  // namespace
}  // namespace pixlane
