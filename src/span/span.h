// What every span read works with: its arguments, its lane groups and their positions.
#pragma once

#include "read/image.h"
#include "simd/layout.h"

namespace pixlane {
namespace {

// The lane groups [begin, end) of a span. Empty unless begin < end.
struct Groups {
  int64_t begin, end;
};

struct Span {
  const ImageDescriptor* descriptor;
  int32_t start;
  size_t count;
  float2 origin, step;
  Layout::Outputs outputs;

  // Whole groups are stored, so up to three elements of overhang follow the last one asked for.
  // The sum wraps: a count of 2^64 - 3 or more gives no group.
  int64_t groups() const { return static_cast<int64_t>((count + 3) / kLanes); }

  // The index of the last element asked for, in wrapping 32-bit integers.
  int32_t last_index() const { return static_cast<int32_t>(start + count - 1); }

  // The index of the element in lane 3 of the last group, which may not fit into 32 bits. Far
  // beyond that range it saturates.
  int64_t last_stored_index() const { return start + kLanes * min(groups(), INT32_MAX) - 1; }

  // The element indices of group g, formed in wrapping 32-bit integers.
  float4 indices(int64_t g) const {
    return to_float(splat(static_cast<int32_t>(start + kLanes * g)) + kLaneOffsets);
  }

  // A multiplication and then an addition, never fused.
  float4 position(Axis axis, float4 indices) const { return step[axis] * indices + origin[axis]; }

  Group stored(int64_t g) const { return outputs.group(kLanes * g); }
  void store(int64_t g, Group colours) const { outputs.set_group(kLanes * g, colours); }

  void fill(Groups groups, float4 colour) const {
    const Group colours = Layout::replicate(colour);
    for (int64_t g = groups.begin; g < groups.end; ++g) store(g, colours);
  }
};

constexpr float4 kBorderColour{};

// Goes through the groups of a span in order. `Located` is constructed from the image and a group's
// positions, and holds what can be worked out without loading a pixel. That is done one group
// ahead: the chain from a position to a colour is too long for the processor to overlap two of them
// itself.
//
// The element indices are advanced in float, so beyond 2^24 they drift from the true ones, and from
// 2^26 they can stand still. Hosts can see that, and it is kept.
template <class Located>
class GroupCursor {
 public:
  explicit GroupCursor(const Span& span)
      : span_(span),
        image_(span.descriptor),
        indices_(span.indices(0)),
        current_(locate_next()),
        ahead_(locate_next()) {}

  const Image& image() const { return image_; }
  bool more() const { return group_ < span_.groups(); }
  const Located* operator->() const { return &current_; }

  // Stores the current group and moves on.
  void put(Group colours) {
    span_.store(group_++, colours);
    current_ = ahead_;
    ahead_ = locate_next();
  }

  Groups rest() const { return {group_, span_.groups()}; }

 private:
  Located locate_next() {
    const float4 indices = indices_;
    indices_ += 4.0f;
    return Located(image_, span_.position(kX, indices), span_.position(kY, indices));
  }

  const Span span_;
  const Image image_;
  int64_t group_ = 0;
  float4 indices_;
  Located current_, ahead_;
};

// The fast paths give every element the fraction of the origin, although float positions drift by
// up to 2^-23 per element. They are only taken for a fraction below this threshold, which that
// drift cannot carry into the next pixel.
inline float4 guard_threshold(int32_t elements) {
  return 1.0f - abs(to_float(splat(elements)) * 0x1p-23f);
}

}  // namespace
}  // namespace pixlane
