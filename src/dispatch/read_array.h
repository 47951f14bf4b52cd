// Which span read serves which sampler.
#pragma once

#include "resample/border_policy.h"
#include "resample/edge_policy.h"
#include "resample/resampler.h"
#include "span/generic_loop.h"
#include "span/nearest_border_span.h"

namespace pixlane {
namespace {

// The sampler is a template argument, so the loop is chosen at compile time and each instantiation
// contains just one.
template <SamplerMode Sampler, class... Outputs>
int read_array(const ImageDescriptor* descriptor, int32_t start, size_t count, float2 origin,
               float2 step, Outputs*... outputs) {
  const Span span{descriptor, start, count, origin, step, {outputs...}};
  if (span.groups() == 0) return 0;

  // Comparing all the bits makes this branch and the next match one exact sampler each, ahead of
  // the broader tests.
  if constexpr (Sampler.bits() == EdgePolicy::kSampler.bits()) {
    resample<EdgePolicy>(span);
  } else if constexpr (Sampler.bits() == BorderPolicy::kSampler.bits()) {
    resample<BorderPolicy>(span);
  } else if constexpr (Sampler.filter_mode == FilterMode::nearest && kHasBorder<Sampler>) {
    nearest_border_span<Sampler>(span);
  } else {
    // Takes the remaining linear samplers, and the remaining nearest ones without a border.
    generic_loop<Sampler>(span);
  }
  return 0;
}

}  // namespace
}  // namespace pixlane
