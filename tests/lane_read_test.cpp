/*
 * Compares four- and eight-point reads with the reference on random groups, for every legal
 * sampler. The 2D test also counts the load path of each group of four, so that it fails if the
 * random points stop reaching a path. The last test uses fixed points and expected bits, which do
 * not come from the reference.
 */
#include <map>

#include "fixtures.h"

namespace pixlane::test {
namespace {

// Scattered, or else on one row and one or two pixels apart.
Points random_group(Random& random, SamplerMode sampler, const FencedImage& image) {
  Points points(4);
  const auto spacing = static_cast<float>(random() % 3);
  const float x = position_near(random, std::max<std::int64_t>(image.extent(0) - 4, 1));
  const float y = position_near(random, image.extent(1));
  for (int k = 0; k < 4; ++k) {
    // Drawn even for an evenly spaced group, which replaces only x and y and keeps this third
    // coordinate.
    points[k] = random_point(random, sampler, image);
    if (spacing == 0) continue;
    points[k][0] =
        coordinate_for(random, sampler, image.extent(0), x + spacing * static_cast<float>(k));
    points[k][1] = coordinate_for(random, sampler, image.extent(1), y);
  }
  return points;
}

TEST_P(EveryBuild, Read4AndRead8MatchTheReferenceOnEveryPath) {
  const Build build = this->build();
  std::map<std::pair<int, LoadPath>, int> taken;
  for_each_setting({{1, 1}, {3, 9}, {16, 4}, {21, 1}, {33, 17}, {48, 30}},
                   [&](const FencedImage& image, Random& random) {
                     for (const SamplerMode sampler : legal_samplers()) {
                       for (int round = 0; round < 20; ++round) {
                         Points points = random_group(random, sampler, image);
                         // Only the group of four is counted. The second group then extends it to
                         // eight points, whose path is ignored.
                         ++taken[{sampler.bits(), check_read_2d(build, image, sampler, points)}];
                         for (const Point at : random_group(random, sampler, image))
                           points.push_back(at);
                         check_read_2d(build, image, sampler, points);
                       }
                     }
                   });

  for (const SamplerMode sampler : legal_samplers()) {
    // A path that was never taken counts as 0. The equalities below also fail if a sampler often
    // takes a path that it should not.
    const auto often = [&](LoadPath path) { return taken[{sampler.bits(), path}] >= 50; };
    SCOPED_TRACE(sampler.bits());
    EXPECT_TRUE(often(LoadPath::gather) && often(LoadPath::contiguous));
    EXPECT_EQ(often(LoadPath::stride2), sampler.filter_mode == FilterMode::linear);
    EXPECT_EQ(often(LoadPath::border), sampler.address_mode == AddressMode::clamp);
  }
}

TEST_P(EveryBuild, Read4Of3dImagesMatchesTheReference) {
  const Build build = this->build();
  for_each_setting({{1, 1, 1}, {4, 3, 5}, {9, 1, 2}, {14, 12, 10}}, [&](const FencedImage& image,
                                                                        Random& random) {
    for (const SamplerMode sampler : legal_samplers()) {
      for (int round = 0; round < 20; ++round)
        check_read4_3d(build, image, sampler, random_group(random, sampler, image));
    }
  });
}

// Pins the reference to values worked out by hand.
TEST_P(EveryBuild, TheGroupDecidesWhatItsFirstPointGets) {
  const FencedImage image({16, 1}, Fence::after_rows);
  // At x = 5 a linear read lies 4.5 pixels from the first centre, halfway between columns 4 and 5,
  // which gives (100 + 200) / 2 = 150.
  for (int x = 0; x < 16; ++x) image.at(x).fill(x % 2 == 0 ? 100 : 200);
  // Adjacent floats near 150/255, so the order of scaling and blending shows only in the last bit.
  const float raw_first = 0x1.2d2d2ep-1f, scale_first = 0x1.2d2d30p-1f;  // of 150
  const struct {
    int sampler_mode;
    std::array<float, 4> x;
    float expected;
  } cases[] = {
      {0x12, {5, 7, 9, 11}, raw_first},
      {0x12, {5, 6, 7, 8}, scale_first},
      {0x12, {5, 7, 9, 12}, scale_first},
      {0x11, {11, 13, 15, 17}, scale_first},  // the border path
      {0x10, {11, 13, 15, 17}, raw_first},    // a stray point has no say
      {0x11, {kInfinity, 1.5f, 2.5f, 3.5f}, build().level() == Level::SSE3 ? kNan : 0},
      {0x11, {kInfinity, 1.7f, 2.5f, 3.5f}, kNan},
  };
  // The first point is the same in the first three cases, and only its neighbours change the
  // result. In the two infinite cases only the second point differs: 1.5 is a pixel centre, while
  // 1.7 needs blending.
  for (const auto& [sampler_mode, x, expected] : cases) {
    const Points points{{x[0], 0.5f}, {x[1], 0.5f}, {x[2], 0.5f}, {x[3], 0.5f}};
    require_bits(build().read_2d(image, mode(sampler_mode), points)[0], grey(expected));
  }
}

}  // namespace
}  // namespace pixlane::test
