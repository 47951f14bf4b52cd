// One of the six tables, called with plain lists of points and colours whatever its layout.
//
// Every call is watched: one that changes the floating-point control state, stores outside its
// outputs or returns the wrong number throws a Failure.
#pragma once

#include <stdexcept>

#include "colour.h"
#include "fenced_image.h"
#include "host.h"
#include "wide_calls.h"

namespace pixlane::test {

// Its message ends with last_call().
struct Failure : std::runtime_error {
  explicit Failure(const std::string& what);
};

// The build, the slot and the input of the latest call.
std::string last_call();

const host::Library& library();

struct BuildName {
  Level level;
  TableSet set;
};
std::vector<BuildName> all_builds();
std::ostream& operator<<(std::ostream& out, BuildName name);

// Every sampler that is legal for float colours and float coordinates.
std::vector<SamplerMode> legal_samplers();

enum class Kind { image_1d, image_2d, image_3d, array_1d, array_2d };
enum class Type { floats, signed_integers, unsigned_integers };
using Index = std::array<std::int32_t, 3>;

struct SpanArguments {
  float2 origin{}, step{};
  std::int32_t start = 0;
  std::size_t count = 0;
};

class Build {
 public:
  explicit Build(BuildName name);

  Level level() const { return name_.level; }
  bool transposed() const { return name_.set == TableSet::transposed; }
  const void* table_address() const { return table_; }

  // Single pixels, which only a transposed table has. An integer colour comes back as floats.
  Colour read(const FencedImage& image, Kind kind, Type type, SamplerMode sampler, Point at) const;
  Colour read(const FencedImage& image, Kind kind, Type type, SamplerMode sampler, Index at) const;

  // read4 for four points, read8 for eight.
  Colours read_2d(const FencedImage& image, SamplerMode sampler, const Points& points) const;
  Colours read4_3d(const FencedImage& image, SamplerMode sampler, const Points& points) const;

  // With the overhang.
  Colours read_array(const FencedImage& image, SamplerMode sampler,
                     const SpanArguments& span) const;

  // write4 for four colours, write8 for eight.
  void write_group(const FencedImage& image, int x, int y, const Colours& colours) const;
  void write_array(const FencedImage& image, int x, int y, const Colours& colours,
                   bool eight_wide) const;

 private:
  Colours read_lanes(const char* slot, WideCalls::Read* call, int axes, const FencedImage& image,
                     SamplerMode sampler, const Points& points) const;

  // Where channel c of colour i lies among the floats of `count` colours.
  std::size_t place(std::size_t i, int c, std::size_t count) const {
    return transposed() ? c * count + i : 4 * i + c;
  }

  BuildName name_;
  const void* table_;
  WideCalls wide_;
};

}  // namespace pixlane::test
