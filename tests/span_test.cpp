/*
 * Checks reads of whole spans, where element i lies at origin + (start + i) * step. Three tests
 * sweep many spans over small images and hand each to check_span. The others call
 * Build::read_array on chosen inputs at the limits of floats, counts and rounding, and compare the
 * colours with expected columns or values; read_array itself throws when a store misses its range.
 */
#include "fixtures.h"

namespace pixlane::test {
namespace {

TEST_P(EveryBuild, EverySpanAgreesWithRead4AndStaysInsideTheImage) {
  const Build build = this->build();
  for_each_setting({{1, 1}, {5, 7}, {19, 6}}, [&](const FencedImage& image, Random& random) {
    constexpr float kSteps[] = {0, 0, 1, 1, -1, 2, -3, 0.37f, -0.7f, 2.01f};
    // From 2^24 on, floats no longer hold every integer, so indices may be rounded. From INT32_MAX
    // - 2, a span of more than three elements runs beyond 32 bits.
    constexpr int kFarStarts[] = {(1 << 22),  (1 << 24) - 5, (1 << 26) - 8,
                                  -(1 << 27), INT32_MAX - 2, INT32_MIN};
    for (const SamplerMode sampler : legal_samplers()) {
      for (int round = 0; round < 12; ++round) {
        SpanArguments span{.start = between(random, -9, 5), .count = random() % 30};
        const Point origin = random_point(random, sampler, image);
        if (random() % 6 == 0) span.start = one_of(random, kFarStarts);
        // An odd round moves the origin back by `start` steps, so that the first element lands on
        // the drawn point: with point 3, step 2 and start -4 the origin becomes 11, and 11 - 4 * 2
        // is 3 again.
        for (int axis = 0; axis < 2; ++axis) {
          span.step[axis] = coordinate_for(random, round % 4 == 0 ? SamplerMode{} : sampler,
                                           image.extent(axis), one_of(random, kSteps));
          // Half of the spans come back to the image from however far they start.
          span.origin[axis] =
              origin[axis] -
              (round % 2 == 0 ? 0 : span.step[axis] * static_cast<float>(span.start));
        }
        check_span(build, image, sampler, span);
      }
    }
  });
}

// The first element goes through every position from well before the image to well beyond it, so
// every boundary between two phases falls on every lane, in both directions.
TEST_P(EveryBuild, RowsCrossEveryPhaseBoundary) {
  const Build build = this->build();
  Random random(1);
  for (const int width : {1, 3, 8, 13, 22}) {
    for (const Fence fence : {Fence::before_rows, Fence::after_rows}) {
      FencedImage image({width, 2}, fence);
      image.fill(random);
      for (int half_pixels = -28; half_pixels < 2 * width + 28; ++half_pixels) {
        // Odd values land on pixel centres, even ones a quarter into a pixel: 0, 1, 2, 3 give
        // 0.25, 0.5, 1.25, 1.5. For width 8, x runs from -13.75 to 21.5.
        const float x = 0.5f * static_cast<float>(half_pixels) + (half_pixels % 2 == 0 ? 0.25f : 0);
        for (const float dx : {1.0f, -1.0f, 2.0f, -2.0f, 3.0f, -5.0f, 0.7f, -1.3f}) {
          for (const int sampler_mode : {0x01, 0x11, 0x12}) {
            // With linear filtering, 0.5 and 1.5 hit one of the two rows exactly, 1.25 blends
            // both, 0.25 and 1.75 reach over the top and the bottom edge, and -2 and 5 lie
            // outside.
            constexpr float kRows[] = {-2, 0.25f, 0.5f, 1.25f, 1.25f, 1.5f, 1.75f, 5};
            check_span(build, image, mode(sampler_mode),
                       {{x, one_of(random, kRows)}, {dx, 0}, 0, 1 + random() % 40});
          }
        }
      }
    }
  }

  // Only in an image of no rows are the top and the bottom row both outside.
  FencedImage no_rows({13, 1}, Fence::before_image);
  no_rows.fill(random);
  no_rows.remove_rows();
  // At y = 0.25 the rows to blend are -1 and 0; a height of 1 would still have row 0 inside.
  check_span(build, no_rows, mode(0x11), {{1.25f, 0.25f}, {1, 0}, 0, 8});
}

TEST_P(EveryBuild, DiagonalsCrossEveryPhaseBoundary) {
  const Build build = this->build();
  Random random(1);
  for (const Fence fence : {Fence::before_rows, Fence::after_rows}) {
    FencedImage image({13, 9}, fence);
    image.fill(random);
    for (const float dx : {0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.6f}) {
      for (const float dy : {1.0f, -1.0f, 2.0f, -2.0f, -0.4f}) {
        for (int round = 0; round < 150; ++round) {
          // The origin is near the image and the start up to 16 steps before it, so a span may
          // begin outside, cross the image and leave it again.
          const float2 origin{position_near(random, 13), position_near(random, 9)};
          check_span(build, image, mode(between(random, 0x11, 0x12)),
                     {origin, {dx, dy}, between(random, -16, 0), 1 + random() % 32});
        }
      }
    }
  }
}

// SIZE_MAX - 2 is the smallest count for which rounding up to a whole group overflows: adding 3
// gives 0. read_array then has only its margins to check, and throws if one was touched.
TEST_P(EveryBuild, ACountThatWrapsStoresNothing) {
  const FencedImage image({4, 4}, Fence::after_rows);
  for (const SamplerMode sampler : legal_samplers()) {
    EXPECT_TRUE(
        build().read_array(image, sampler, {{0.5f, 0.5f}, {1, 0}, 0, SIZE_MAX - 2}).empty());
  }
}

// Spans whose elements are whole pixels of row 2, with the column of each; -1 is the border.
TEST_P(EveryBuild, SpansAtTheLimitsOfFloatsReadTheRightColumns) {
  // In the first two cases element 2 lies at 9 - 2^-21, which rounds to 9: computed alone it reads
  // column 9, in a copied run column 8. At 2^25 floats are 4 apart, so offsets 0 to 3 become 0, 0,
  // 0, 4 and the plain sets read 2, 2, 2, 6. The clamped run starts at -16777204 + 3 * 5592407 =
  // 17, past the edge; with the product rounded to 16777220 it would start at 16 and blend columns
  // 15 and 16.
  const struct {
    const char* what;
    int sampler_mode;
    SpanArguments span;
    std::vector<int> columns;
  } cases[] = {
      {"a nearest run stays consecutive where positions round up",
       0x01,
       {{7 - 0x1p-21f, 2}, {1, 0}, 0, 4},
       {6, 7, 8, 9}},
      {"but not past the rounding guard",
       0x01,
       {{7 - 0x1p-21f, 2}, {1, 0}, 0, 5},
       {6, 7, 9, 10, 11}},
      {"a position that rounds up to the width is on the border",
       0x01,
       {{14 - 0x1p-20f, 2}, {1, 0}, 0, 4},
       {13, 14, 15, -1}},
      {"only the transposed sets still copy a run where indices are inexact",
       0x01,
       {{2 - 0x1p25f, 2}, {1, 0}, 1 << 25, 4},
       build().transposed() ? std::vector{2, 3, 4, 5} : std::vector{2, 2, 2, 6}},
      {"a nearest run does not begin before the row",
       0x01,
       {{-(0x1p26f + 8), 2}, {1, 0}, (1 << 26) + 3, 8},
       {-1, -1, 0, 0, -1, -1, 8, 8}},
      {"a clamped run takes its edge column, not that of a rounded position",
       0x12,
       {{-16777204, 2.5f}, {3, 0}, 5592407, 8},
       {16, 16, 16, 16, 16, 16, 16, 16}},
      {"positions are formed from the origin clamped to 2^30",
       0x12,
       {{0x3p30f, 2.5f}, {-0x1p30f, 0x1p-30f}, 0, 2},
       {16, 0}},
      {"positions beyond 2^29 are still walked, with the fraction of the origin",
       0x12,
       {{0x1p30f, 2.5f}, {-256, 0}, (1 << 22) - 4, 5},
       {16, 16, 16, 16, 0}},
      {"taps beyond 32 bits do not wrap into the image",
       0x12,
       {{3.5f, 2.5f}, {0x1p30f, 0}, 4, 4},
       {16, 16, 16, 16}},
      {"nor does an origin beyond 32 bits",
       0x12,
       {{-3e9f, 2.5f}, {1024, 0}, 1 << 21, 8},
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"a NaN origin is clamped to 2^30 too", 0x12, {{kNan, 2.5f}, {-0x1p30f, 0}, 0, 2}, {16, 0}},
      {"a nearest row at a NaN height is on the border",
       0x01,
       {{0, kNan}, {1, 0}, 0, 4},
       {-1, -1, -1, -1}},
      {"a span that misses the image is border even past its count",
       0x11,
       {{-1.5f, 2.5f}, {1, 0}, 0, 2},
       {-1, -1, -1, -1}},
  };
  Random random(1);
  FencedImage image({17, 4}, Fence::before_rows);
  image.fill(random);
  for (const auto& [what, sampler_mode, span, columns] : cases) {
    SCOPED_TRACE(what);
    // The result keeps the overhang, so the last case can check four colours for a count of 2. By
    // position its elements 2 and 3 would be columns 0 and 1, yet they are border.
    const Colours got = build().read_array(image, mode(sampler_mode), span);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      require_bits(got[i], columns[i] < 0 ? Colour{} : colour_of(image.at(columns[i], 2)), i);
    }
  }
}

TEST_P(EveryBuild, ARowFarAboveTheImageClampsToTheFirstRowUnderRoundDown) {
  Random random(1);
  FencedImage image({8, 3}, Fence::after_rows);
  image.fill(random);
  // Set after the image is filled and in force to the end of the test, so colour_of runs under it
  // too.
  const ScopedEnvironment scope(Environment::downward);
  const Colours got = build().read_array(image, mode(0x12), {{0.5f, -3e9f}, {1, 0}, 0, 8});
  for (int x = 0; x < 8; ++x) require_bits(got[x], colour_of(image.at(x, 0)), x);
}

TEST_P(EveryBuild, ANonFinitePositionIsZeroOrNanByPath) {
  const FencedImage image({12, 6}, Fence::after_rows);
  // Only element 7 is compared. With a step of 1e38f its position overflows to infinity, since
  // 7e38 is above the largest float, about 3.4e38.
  const std::pair<SpanArguments, float> cases[] = {
      {{{kNan, 1.3f}, {1, 0.01f}, 0, 8}, 0},         // an outside run of the general path
      {{{3.3f, 1.3f}, {1e38f, 0.01f}, 0, 8}, kNan},  // a masked run
      {{{kNan, 1.5f}, {1, 0}, 0, 8}, kNan},          // the fractional row path leaves it to read4
      {{{3.3f, 1.3f}, {kInfinity, 0}, 0, 8}, 0},     // the span misses the image
  };
  for (const auto& [span, last] : cases)
    require_bits(build().read_array(image, mode(0x11), span)[7], grey(last));
}

}  // namespace
}  // namespace pixlane::test
