/*
 * Checks reads of single pixels in two ways. The first two tests draw samplers, colour types and
 * coordinates at random and leave the verdict to check_read. The remaining three read tiny images
 * with known bytes through Build::read and compare the result with colours written out in the
 * test, so an error shared by the reference and the tables would still show there.
 */
#include "fixtures.h"

namespace pixlane::test {
namespace {

constexpr Type kTypes[] = {Type::floats, Type::signed_integers, Type::unsigned_integers};
constexpr Kind kKinds[] = {Kind::image_2d, Kind::image_3d, Kind::array_2d};

TEST_P(EveryLevel, ReadsWithFloatCoordinatesMatchTheReference) {
  const Build build = this->build();
  for_each_setting({{1, 1, 1}, {4, 3, 5}, {7, 1, 3}, {2, 8, 2}}, [&](const FencedImage& image,
                                                                     Random& random) {
    for (const SamplerMode sampler : legal_samplers()) {
      for (int round = 0; round < 40; ++round) {
        const Point at = random_point(random, sampler, image);
        const Type type =
            sampler.filter_mode == FilterMode::linear ? Type::floats : one_of(random, kTypes);
        // A layer coordinate counts layers even where the sampler scales x and y by the extent, so
        // it is drawn with a default sampler and an extent of 1.
        const Point in_layer{at[0], at[1],
                             coordinate_for(random, {}, 1, position_near(random, image.extent(2)))};
        check_read(build, image, Kind::image_2d, type, sampler, at);
        check_read(build, image, Kind::image_3d, type, sampler, at);
        check_read(build, image, Kind::array_2d, type, sampler, in_layer);
        if (image.extent(1) > 1) continue;
        check_read(build, image, Kind::image_1d, Type::floats, sampler, at);
        check_read(build, image, Kind::array_1d, Type::floats, sampler, in_layer);
      }
    }
  });
}

TEST_P(EveryLevel, ReadsWithIntegerCoordinatesMatchTheReference) {
  const Build build = this->build();
  for_each_setting({{1, 1, 1}, {4, 3, 5}}, [&](const FencedImage& image, Random& random) {
    for (int round = 0; round < 300; ++round) {
      const SamplerMode sampler = mode(between(random, 0, 2));
      const Kind kind = one_of(random, kKinds);
      Index at;
      for (int axis = 0; axis < 3; ++axis) {
        const int last = static_cast<int>(image.extent(axis)) - 1;
        // No float holds 16777217 exactly, so an index that passed through a float would come out
        // as 16777216.
        const int outside[] = {-1, last + 1, INT32_MIN, INT32_MAX, (1 << 24) + 1};
        // With clamp_none the index has to stay inside the image, except on the third axis of
        // image_2d, which is unused, and of array_2d, which is a layer.
        const bool may_leave = sampler.address_mode != AddressMode::clamp_none ||
                               (axis == 2 && kind != Kind::image_3d);
        at[axis] =
            may_leave && random() % 4 == 0 ? one_of(random, outside) : between(random, 0, last);
      }
      check_read(build, image, kind, one_of(random, kTypes), sampler, at);
    }
  });
}

// The tests from here on pin the reference to values worked out by hand.

TEST_P(EveryLevel, ChannelsAreConvertedInTheirOrder) {
  const FencedImage image({1, 1}, Fence::after_rows);
  image.at(0) = {0x80, 0xFF, 0x01, 0x03};
  const auto read = [&](Type type) {
    return build().read(image, Kind::image_2d, type, mode(0), Index{});
  };
  // The stored bytes are alpha, red, green, blue. A byte is multiplied by the float nearest to
  // 1/255, not divided by 255: 3 times 0x1.010102p-8f is a tie that rounds to 0x1.818184p-7f,
  // while 3 / 255 would give 0x1.818182p-7f.
  require_bits(read(Type::floats),
               {{1, std::bit_cast<float>(0x3B808081), 0x1.818184p-7f, 0x1.010102p-1f}});
  require_bits(read(Type::signed_integers), {{255, 1, 3, 128}});
}

TEST_P(EveryLevel, NearestCoordinatesSelectTheirColumnAndLayer) {
  const FencedImage image({5, 1, 4}, Fence::after_rows);
  // Red holds the column and green the layer, so i = 13 is column 3 of layer 2. Alpha 1 tells even
  // column 0 of layer 0 from the border, which is all zeros.
  for (std::uint8_t i = 0; i < 20; ++i)
    image.at(i % 5, 0, i / 5) = {1, static_cast<std::uint8_t>(i % 5),
                                 static_cast<std::uint8_t>(i / 5), 0};
  // Layers are rounded to nearest, ties to even, then clamped to 0 to 3: 0.5 gives 0, 1.5 and 2.5
  // both give 2, 100 gives 3. Columns take the floor, so -1e-30f is already outside while -0.0f is
  // column 0.
  const struct {
    int sampler_mode;
    float x, layer_coordinate;
    float column, layer;  // a column of -1 is the border
  } cases[] = {
      {0x00, -0.5f, 0.5f, 0, 0},      {0x00, kNan, 1.5f, 4, 2},     {0x08, 1, 2.5f, 4, 2},
      {0x01, -0.0f, kNan, 0, 3},      {0x01, -1e-30f, 1, -1, 0},    {0x09, 1, 1, -1, 0},
      {0x02, kNan, -kInfinity, 4, 0}, {0x0A, 0.19999999f, 1, 0, 1}, {0x0B, -0x1p-25f, 100, 0, 3},
      {0x0B, -0.1f, -0.7f, 4, 0},     {0x0B, 3e9f, 1.7f, 0, 2},     {0x0C, 3, 3e9f, 4, 3},
      {0x0C, -1.2f, 0, 3, 0},         {0x0C, 9e9f, 0, 0, 0},
  };
  for (const auto& [sampler_mode, x, layer_coordinate, column, layer] : cases) {
    const Colour got = build().read(image, Kind::array_2d, Type::signed_integers,
                                    mode(sampler_mode), Point{x, 0.5f, layer_coordinate});
    require_bits(got, column < 0 ? Colour{} : Colour{column, layer, 0, 1});
  }
}

TEST_P(EveryLevel, LinearReadsKeepTheirBlendOrderAndTheirNans) {
  const FencedImage image({2, 1}, Fence::after_rows);
  image.at(0) = {3, 3, 3, 3};
  // Blending 3 and 0 gives 2.25, and scaling that last yields raw_first. Scaling 3 first and then
  // taking 0.75 of it rounds twice and ends one unit in the last place higher.
  const float raw_first = 0x1.212122p-7f, scale_first = 0x1.212124p-7f;  // of 3 * 0.75
  const float at_infinity = build().level() == Level::SSE3 ? kNan : 0;
  const struct {
    Kind kind;
    int sampler_mode;
    float x, y, expected;
  } cases[] = {
      {Kind::image_2d, 0x12, 0.75f, 0.5f, raw_first},
      {Kind::image_2d, 0x11, 0.25f, 0.5f, scale_first},   // the border path
      {Kind::image_2d, 0x1B, 0.125f, 0.5f, scale_first},  // the wrap path
      {Kind::image_2d, 0x11, kNan, 0.5f, kNan},
      {Kind::image_2d, 0x11, kNan, -3, 0},
      {Kind::image_2d, 0x11, kInfinity, 0.5f, at_infinity},
      {Kind::image_1d, 0x11, kNan, 0.5f, 0},
      {Kind::image_1d, 0x11, 0.75f, 0, raw_first},  // a y of 0 still reads row 0
      {Kind::image_1d, 0x10, 0.75f, 0, raw_first},
  };
  for (const auto& [kind, sampler_mode, x, y, expected] : cases) {
    require_bits(build().read(image, kind, Type::floats, mode(sampler_mode), Point{x, y}),
                 grey(expected));
  }
}

}  // namespace
}  // namespace pixlane::test
