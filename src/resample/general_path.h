// The path for spans that fit no other. It blends like read4's gather path, but for every group and
// with no lerp skipped.
#pragma once

#include "lanes/read4_2d.h"
#include "span/span.h"

namespace pixlane {
namespace {

template <SamplerMode Sampler>
using BilinearCursor = GroupCursor<BilinearGroup<Sampler>>;

// Stores groups for as long as none of their taps is outside.
template <SamplerMode Sampler>
void unmasked_run(BilinearCursor<Sampler>& cursor) {
  const Image& image = cursor.image();
  while (cursor.more()) {
    if (cursor->interior()) [[likely]] {
      cursor.put(from_blend_layout(cursor->blend_interior(image)));
      continue;
    }
    const GroupTaps taps = cursor->taps(image);
    if (kHasBorder<Sampler> && taps.any_outside()) return;
    cursor.put(from_blend_layout(
        blend_all_taps(image, taps, [&](int4 i, int4 j) { return gather(image, i, j); })));
  }
}

// With a border there are five runs: outside, masked, unmasked, masked and outside. An outside run
// stores +0 where the blend of a masked group could give -0 or NaN, so the groups at which the runs
// end are part of the result.
template <SamplerMode Sampler>
[[gnu::noinline]] void general_path(const Span& span) {
  BilinearCursor<Sampler> cursor(span);
  if constexpr (kHasBorder<Sampler>) {
    const Image& image = cursor.image();
    const auto masked_run = [&](auto holds) {
      while (cursor.more()) {
        const GroupTaps taps = cursor->taps(image);
        if (!holds(taps)) return;
        cursor.put(from_blend_layout(blend_all_taps(
            image, taps, [&](int4 i, int4 j) { return masked_gather(image, i, j); })));
      }
    };
    while (cursor.more() && cursor->taps(image).all_outside()) cursor.put(Group{});
    masked_run([](const GroupTaps& taps) { return taps.any_outside(); });
    unmasked_run(cursor);
    masked_run([](const GroupTaps& taps) { return !taps.all_outside(); });
    span.fill(cursor.rest(), kBorderColour);
  } else {
    unmasked_run(cursor);
  }
}

}  // namespace
}  // namespace pixlane
