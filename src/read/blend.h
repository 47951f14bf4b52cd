// The arithmetic of linear filtering, on one colour or on a lane group.
#pragma once

namespace pixlane {
namespace {

// Three roundings, never fused: every level must produce the same bits. Even between equal values
// it is not the identity, since it can turn +0 into -0 under round-down and it passes on a NaN
// weight. So which lerps a path skips is part of its result.
template <class Value>
Value lerp(Value p, Value q, Value weight) {
  return p + (q - p) * weight;
}

// There are two orders of blending along x. Scale-first converts both taps and then takes their
// lerp. Raw-first is this, on the channel bytes as floats. They round differently, and each path
// keeps to its own.
template <class Value>
Value blend_raw_first(Value left, Value right, Value weight, Value scale) {
  return lerp(left, right, weight) * scale;
}

}  // namespace
}  // namespace pixlane
