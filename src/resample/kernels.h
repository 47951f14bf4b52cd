// The kernels of the integer-step paths, and the two-pass blend.
//
// A kernel yields the values of one lane group after another on one row of taps, all of which lie
// inside the image. `Step` is 1, -1, 2 or -2 where the elements lie that many pixels apart on one
// row, which allows wide loads, and otherwise kAnyStep.
#pragma once

#include "lanes/group_blend.h"
#include "span/generic_loop.h"
#include "span/span.h"

namespace pixlane {
namespace {

constexpr int kAnyStep = 0;

// The left taps of a run of elements, a lane group at a time.
template <int Step>
class TapStream {
 public:
  TapStream(const byte* first, int64_t stride)
      : first_(first), stride_(Step == kAnyStep ? stride : Step * kPixelBytes) {}

  // Loads nothing beyond the group's first and last tap.
  Words next_taps() {
    const byte* at = next_group();
    if constexpr (Step == kAnyStep) {
      return gather(at, lane_offsets());
    } else if constexpr (Step == 1 || Step == -1) {
      return in_lane_order(load<Words>(lowest(at)));
    } else {
      const Words low = load<Words>(lowest(at)), high = load<Words>(lowest(at) + 3 * kPixelBytes);
      return in_lane_order(__builtin_shufflevector(low, high, 0, 2, 5, 7));
    }
  }

  TapPairs next_pairs() {
    const byte* at = next_group();
    if constexpr (Step == 2 || Step == -2) {
      const TapPairs pairs = load_pairs(lowest(at));
      return Step > 0 ? pairs : TapPairs::of(reversed(pairs.left()), reversed(pairs.right()));
    } else {
      return gather_pairs(at, lane_offsets());
    }
  }

 private:
  const byte* next_group() { return first_ + kLanes * stride_ * groups_done_++; }

  Offsets lane_offsets() const {
    const auto stride = static_cast<uint64_t>(stride_);
    return {{0, stride, 2 * stride, 3 * stride}};
  }

  const byte* lowest(const byte* lane0) const { return Step < 0 ? lane0 + 3 * stride_ : lane0; }
  static Words in_lane_order(Words words) { return Step < 0 ? reversed(words) : words; }

  const byte* first_;
  int64_t stride_;
  int64_t groups_done_ = 0;
};

// One row of taps for a run of elements.
struct TapRow {
  const byte* first;  // the left tap of the first element
  int64_t stride;     // bytes from one element to the next
  float fx;
};

// All elements have the same weights, so the kernels can work in the layout of the outputs.
using Conversion = ReadConversion<Layout>;

// Every kernel's variant for a single-tap x: the converted pixel itself.
template <int Step>
class SingleTapKernel {
 public:
  SingleTapKernel(const Image& image, const TapRow& row)
      : convert_(Conversion::for_scale_first(image)), taps_(row.first, row.stride) {}

  Group next() { return convert_(taps_.next_taps()); }

 private:
  Conversion convert_;
  TapStream<Step> taps_;
};

// Raw-first. With a step of 2 or -2 this is the stride-2 kernel.
template <int Step>
class PairKernel {
 public:
  PairKernel(const Image& image, const TapRow& row)
      : convert_(image.scale()), taps_(row.first, row.stride), fx_(splat(row.fx)) {}

  Group next() { return convert_.raw_first(taps_.next_pairs(), fx_); }

 private:
  Conversion convert_;
  TapStream<Step> taps_;
  float4 fx_;
};

// Scale-first, for a step of 1 or -1. Each element's leading tap is the next one's trailing tap, so
// only the leading taps are loaded and every pixel is converted once.
template <int Step>
class WindowKernel {
 public:
  WindowKernel(const Image& image, const TapRow& row)
      : convert_(Conversion::for_scale_first(image)),
        leading_taps_(row.first + (Step > 0 ? kPixelBytes : 0), row.stride),
        fx_(repeat(splat(row.fx))),
        carried_(convert_(Words{} + load<uint32_t>(row.first + (Step > 0 ? 0 : kPixelBytes)))) {}

  Group next() { return blend(leading_taps_.next_taps()); }

  // The edge group, whose last leading tap is the first pixel past the row and reads as `outside`.
  // `edge` is the last pixel of the row in the direction of travel.
  Group edge_group(const byte* edge, uint32_t outside) {
    const Words inside = TapStream<Step>(edge - kPixelBytes * 3 * Step, 0).next_taps();
    return blend(Words{inside[1], inside[2], inside[3], outside});
  }

 private:
  Group blend(Words leading_words) {
    const Group leading = convert_(leading_words);
    const Group trailing = Layout::shift_in(carried_, leading);
    carried_ = leading;
    return Step > 0 ? lerp(trailing, leading, fx_) : lerp(leading, trailing, fx_);
  }

  Conversion convert_;
  TapStream<Step> leading_taps_;
  Group fx_;
  Group carried_;
};

// The two-pass blend: the top pass leaves the values of the upper row in the outputs, and the
// bottom pass blends those of the lower row into them.
struct TopPass {
  void put(const Span& span, int64_t g, Group values) const { span.store(g, values); }
};

struct BottomPass {
  float fy;

  void put(const Span& span, int64_t g, Group values) const {
    span.store(g, lerp(span.stored(g), values, repeat(splat(fy))));
  }
};

// The kernel stays a group ahead of the pass, which helps the processor to overlap the two.
template <class Kernel, class Pass>
void run_kernel(const Span& span, Groups groups, Kernel&& kernel, Pass pass) {
  if (groups.begin >= groups.end) return;
  Group values = kernel.next();
#pragma unroll 2
  for (int64_t g = groups.begin; g < groups.end - 1; ++g) {
    const Group ahead = kernel.next();
    pass.put(span, g, values);
    values = ahead;
  }
  pass.put(span, groups.end - 1, values);
}

// One pass of the pair kernel or of its single-tap variant.
template <int Step, class Pass>
[[gnu::noinline]] void pair_pass(const Span& original, Groups groups, TapRow row, bool two_tap,
                                 Pass pass) {
  const Span span = original;  // a copy that no store can alias
  const Image image(span.descriptor);
  if (two_tap) {
    run_kernel(span, groups, PairKernel<Step>(image, row), pass);
  } else {
    run_kernel(span, groups, SingleTapKernel<Step>(image, row), pass);
  }
}

// The groups that no kernel computes. Their indices come from integers and do not drift.
template <SamplerMode Sampler>
void read_by_companion(const Span& span, Groups groups) {
  for (int64_t g = groups.begin; g < groups.end; ++g) {
    const float4 indices = span.indices(g);
    // On a row y is passed on untouched: arithmetic could flush a denormal to zero.
    const float4 y = span.step[kY] == 0.0f ? splat(span.origin[kY]) : span.position(kY, indices);
    span.store(g, companion_read4<Sampler>(span.descriptor, span.position(kX, indices), y));
  }
}

}  // namespace
}  // namespace pixlane
