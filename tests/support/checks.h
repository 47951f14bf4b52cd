// Each check makes one call and holds it against what it must give, or throws a Failure. The tests
// and the fuzzer only differ in where the inputs come from.
#pragma once

#include <functional>

#include "build.h"
#include "reference.h"

namespace pixlane::test {

void require_bits(const Colour& got, const Expected& expected, std::size_t element = 0);

template <class Coordinates>
void check_read(const Build& build, const FencedImage& image, Kind kind, Type type,
                SamplerMode sampler, Coordinates at) {
  require_bits(build.read(image, kind, type, sampler, at),
               Reference(image, sampler, build.level()).read(kind, type, at));
}

// Of four points or eight. Returns the path of the last four.
LoadPath check_read_2d(const Build& build, const FencedImage& image, SamplerMode sampler,
                       const Points& points);
void check_read4_3d(const Build& build, const FencedImage& image, SamplerMode sampler,
                    const Points& points);

// The positions of a span's elements, in whole groups, with the indices advanced in float.
Points span_positions(const SpanArguments& span);

// A span must equal read4 at its positions, group by group. A resampler must do so to within
// rounding. Where positions are too large for that to mean anything, and where a nearest row may
// round to the next pixel, only the fences and the margins are checked.
void check_span(const Build& build, const FencedImage& image, SamplerMode sampler,
                const SpanArguments& span);

// The write conversion, under the current rounding mode.
Pixel pixel_of(const Colour& colour);

// Whether `write` stores these pixels from `at` rightward and changes no other byte of the image,
// the gaps between its rows included. The rows must be packed.
bool stores_only(const FencedImage& image, Index at, const std::vector<Pixel>& pixels,
                 const std::function<void()>& write);

void check_write_group(const Build& build, const FencedImage& image, int x, int y,
                       const Colours& colours);
void check_write_array(const Build& build, const FencedImage& image, int x, int y,
                       const Colours& colours, bool eight_wide);

}  // namespace pixlane::test
