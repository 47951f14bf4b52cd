// Which of the six builds this is.
//
// Everything under src/ lives in an unnamed namespace and uses no function template of the standard
// library. A function with external linkage would be merged across the builds, and the copy that
// survived might hold instructions that the processor lacks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixlane/pixlane.h"

namespace pixlane {
namespace {

using std::byte;
using std::int32_t;
using std::int64_t;
using std::size_t;
using std::uint32_t;
using std::uint64_t;

constexpr Level kLevel = Level::PIXLANE_LEVEL;
constexpr bool kHasSse41 = kLevel != Level::SSE3;
constexpr bool kTransposed = PIXLANE_TRANSPOSED;

}  // namespace
}  // namespace pixlane
