// The span read that suits every sampler: one read4 for each lane group.
#pragma once

#include "lanes/read4_2d.h"
#include "span/span.h"

namespace pixlane {
namespace {

template <SamplerMode Sampler>
void generic_loop(const Span& span) {
  for (GroupCursor<LaneGroup<Sampler>> cursor(span); cursor.more();) {
    cursor.put(cursor->read(cursor.image()));
  }
}

// For the few groups at the ends of a fast path: one copy of read4, out of line.
template <SamplerMode Sampler>
[[gnu::noinline]] Group companion_read4(const ImageDescriptor* descriptor, float4 x, float4 y) {
  return read4_2d<Sampler>(descriptor, x, y);
}

}  // namespace
}  // namespace pixlane
