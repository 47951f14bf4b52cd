// The call forms with vectors wider than 128 bits, behind signatures that any code can call.
// wide_calls.cpp is compiled once for each level.
#pragma once

#include "pixlane/pixlane.h"

namespace pixlane::test {

struct WideCalls {
  using Read = void(const void* table, SamplerMode, const ImageDescriptor*, const float* x,
                    const float* y, const float* z, float* result);
  Read *read4_2d, *read4_3d, *read8;
  void (*write8)(const void* table, const ImageDescriptor*, const float* arguments, int2 at);
};

template <Level AtLevel>
WideCalls wide_calls(TableSet set);

}  // namespace pixlane::test
