// Images so large that floats no longer tell their pixels apart, or offsets leave 32 bits.
#include "fixtures.h"

namespace pixlane::test {
namespace {

constexpr Pixel kMarked{10, 20, 30, 40};

// What every kind of read gives at one point.
Colours every_read(const Build& build, const FencedImage& image, SamplerMode sampler, Point at) {
  const Points group(4, at);
  Colours colours{build.read4_3d(image, sampler, group)[0]};
  if (build.transposed())
    colours.push_back(build.read(image, Kind::image_3d, Type::floats, sampler, at));
  if (image.extent(2) > 1) return colours;

  if (build.transposed())
    colours.push_back(build.read(image, Kind::image_2d, Type::floats, sampler, at));
  colours.push_back(build.read_2d(image, sampler, group)[0]);
  for (const float2 step : {float2{0, 0}, float2{0x1p-60f, 0}, float2{0, 0x1p-60f}}) {
    colours.push_back(build.read_array(image, sampler, {{at[0], at[1]}, step, 0, 4})[0]);
  }
  return colours;
}

TEST_P(EveryBuild, TheFarEndOfALongAxisIsItsLastPixel) {
  const struct {
    std::int64_t extent;
    int sampler_mode;
    float coordinate;
  } cases[] = {
      // The half-pixel offset rounds back up to the extent.
      {(1 << 23) + 2, 0x12, 0x1p23f + 2},
      {(1 << 23) + 2, 0x1A, 1},
      {(1 << 23) + 2, 0x1B, -0x1p-26f},
      {(1 << 23) + 2, 0x1C, 1},
      // The size, or the size less one, rounds up.
      {(1 << 24) + 3, 0x02, 1e9f},
      {(1 << 24) + 3, 0x0A, 1},
      {(1 << 24) + 3, 0x0C, 1},
      {(1 << 24) + 3, 0x00, 1e9f},
      {(1 << 24) + 4, 0x08, 1},
  };
  for (const auto& [length, sampler_mode, coordinate] : cases) {
    for (int axis = 0; axis < 3; ++axis) {
      const FencedImage image(
          {axis == 0 ? length : 1, axis == 1 ? length : 1, axis == 2 ? length : 1},
          Fence::after_image);
      image.at(image.extent(0) - 1, image.extent(1) - 1, image.extent(2) - 1) = kMarked;
      Point at{0.5f, 0.5f, 0.5f};
      at[axis] = coordinate;
      for (const Colour& got : every_read(build(), image, mode(sampler_mode), at))
        require_bits(got, colour_of(kMarked));
    }
  }
}

TEST_P(EveryLevel, TheLastOfVeryManyLayersIsInsideTheArray) {
  const FencedImage image({1, 1, (1 << 24) + 4}, Fence::after_image);
  image.at(0, 0, image.extent(2) - 1) = kMarked;
  require_bits(
      build().read(image, Kind::array_2d, Type::floats, mode(0x12), Point{0.5f, 0.5f, kNan}),
      colour_of(kMarked));
}

TEST_P(EveryBuild, RowsAndSlicesMayLieMoreThanFourGigabytesFromTheFirst) {
  constexpr std::int64_t kGap = std::int64_t{1} << 31;
  Random random(1);
  FencedImage image({12, 5}, Fence::after_rows, {.row = kGap});
  FencedImage volume({6, 5, 5}, Fence::after_rows, {.slice = kGap});
  image.fill(random);
  volume.fill(random);
  for (const SamplerMode sampler : legal_samplers()) {
    Points points(4);
    for (int round = 0; round < 20; ++round) {
      for (Point& at : points) at = random_point(random, sampler, image);
      check_read_2d(build(), image, sampler, points);
      check_read4_3d(build(), image, sampler, points);
      if (build().transposed())
        check_read(build(), image, Kind::image_2d, Type::floats, sampler, points[0]);

      // One point four times over, so that the whole group is often interior.
      const Point at = random_point(random, sampler, volume);
      check_read4_3d(build(), volume, sampler, Points(4, at));
      if (build().transposed())
        check_read(build(), volume, Kind::image_3d, Type::floats, sampler, at);
    }
    for (const float2 step : {float2{1, 0}, float2{0.7f, 0}, float2{1, -1}, float2{0.7f, -0.1f}}) {
      check_span(build(), image, sampler, {{1.25f, 3.75f}, step, 0, 12});
    }
  }
  build().write_array(image, 0, 4, {grey(1)}, false);
  EXPECT_EQ(image.at(0, 4), (Pixel{255, 255, 255, 255}));
}

TEST_P(EveryBuild, SpansStayInsideTheEndOfALongRow) {
  const struct {
    std::int64_t width;
    int sampler_mode;
    Environment environment;
    float x, dx;
    int element;
    std::int64_t column;  // what that element reads
  } cases[] = {
      // The length of the run rounds up.
      {1 << 23, 0x01, Environment::upward, 8388605, 1, 2, (1 << 23) - 1},
      // Too wide to be copied, which would give the next column.
      {(1 << 24) + 2, 0x01, Environment::toward_zero, 0x1p24f - 2, 1, 3, 1 << 24},
      // The last column rounds up.
      {(1 << 24) + 4, 0x12, Environment::to_nearest, 0x1p24f + 4, 0.25f, 0, (1 << 24) + 3},
      // Too wide to be walked, which would give the last column.
      {(1 << 29) + 2, 0x12, Environment::to_nearest, 0x1p29f, 1, 7, 1 << 29},
  };
  for (const auto& [width, sampler_mode, environment, x, dx, element, column] : cases) {
    const FencedImage image({width, 1}, Fence::after_rows);
    image.at(column) = kMarked;
    const ScopedEnvironment scope(environment);
    const Colours got = build().read_array(image, mode(sampler_mode), {{x, 0.5f}, {dx, 0}, 0, 8});
    require_bits(got[element], colour_of(kMarked), element);
  }
}

}  // namespace
}  // namespace pixlane::test
