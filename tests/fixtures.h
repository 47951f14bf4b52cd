// A test in EveryBuild runs once for each of the six tables, and a test in EveryLevel once for each
// transposed table. Both skip a level that the processor lacks.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "support/checks.h"
#include "support/inputs.h"

namespace pixlane::test {

class EveryBuild : public testing::TestWithParam<BuildName> {
 protected:
  void SetUp() override {
    const Level level = GetParam().level;
    if (!host::processor_has(level)) GTEST_SKIP() << "the processor lacks " << host::name_of(level);
  }

  Build build() const { return Build(GetParam()); }
};

class EveryLevel : public EveryBuild {};

inline SamplerMode mode(int sampler_mode) { return SamplerMode::from_bits(sampler_mode); }

// The read conversion, under the current rounding mode.
inline Colour colour_of(Pixel pixel) {
  const auto channel = [&](int byte) { return static_cast<float>(pixel[byte]) * kReadScale; };
  return {channel(1), channel(2), channel(3), channel(0)};
}

inline Colour grey(float value) { return {value, value, value, value}; }

}  // namespace pixlane::test
