/*
 * Checks the stored bytes of pixel conversion and of image writes under several floating-point
 * environments. Conversion is compared with literal bytes, single writes with pixel_of or
 * literals, and group and span writes through the shared check functions. Random colours feed both
 * kinds of image write, and the fixed seeds make a failing run repeatable.
 */
#include <algorithm>
#include <cstring>

#include "fixtures.h"

namespace pixlane::test {
namespace {

using Transposed = Table<TableSet::transposed>;

// Many of the channels scale to a tie between two bytes.
Colours random_colours(Random& random, std::size_t count) {
  Colours colours(count);
  for (Colour& colour : colours) {
    for (float& channel : colour) {
      // Scaling n / 510 by 255 gives n / 2, so an odd n lands on a tie (3 gives 1.5) and an even
      // one on a whole byte. Numerators below 0 or above 510 exercise clamping.
      const float tie_or_byte = static_cast<float>(between(random, -20, 530)) / 510;
      channel = random() % 8 == 0 ? one_of(random, kAwkwardFloats) : tie_or_byte;
    }
  }
  return colours;
}

TEST_P(EveryLevel, ConvertPixelRoundsByTheCallersMode) {
  const struct {
    Environment environment;
    Colour colour;
    Pixel pixel;
  } cases[] = {
      {Environment::to_nearest, {kNan, kInfinity, -5, 0.5f}, {128, 0, 255, 0}},
      {Environment::downward, {1, 1.5f, -0.0f, 0.5f}, {127, 255, 255, 0}},
      {Environment::to_nearest, {0x1.fefefep-1f, 0x1.010102p-9f, 0.001f, 0}, {0, 254, 0, 0}},
      {Environment::upward, {0x1.fefefep-1f, 0x1p-149f, 0.001f, 1}, {255, 255, 1, 1}},
  };
  const WriteConstants constants;
  for (const auto& [environment, colour, pixel] : cases) {
    alignas(16) std::uint8_t source[17], result[6] = {9, 9, 9, 9, 9, 9};  // both used off alignment
    std::memcpy(source + 1, colour.data(), sizeof colour);
    const ScopedEnvironment scope(environment);
    Transposed(build().table_address())[transposed::convert_pixel](source + 1, result + 1,
                                                                   anchor_of(constants));
    // The nines on both sides show that exactly four bytes were stored.
    EXPECT_EQ(std::to_array(result),
              (std::array<std::uint8_t, 6>{9, pixel[0], pixel[1], pixel[2], pixel[3], 9}))
        << text(colour);
  }
}

TEST_P(EveryLevel, SingleWritesStoreOnePixel) {
  using namespace transposed;
  const Transposed table(build().table_address());
  Random random(1);
  FencedImage image({5, 3, 2}, Fence::after_image);
  const ImageDescriptor flat = image.descriptor(2), deep = image.descriptor(3);

  const auto check = [&](auto slot_2d, auto slot_3d, auto colour, Pixel pixel) {
    image.fill(random);
    const int x = between(random, 0, 4), y = between(random, 0, 2);
    const auto write_flat = [&] { table[slot_2d](&flat, colour, int2{x, y}); };
    // The flat write must land in layer 0 and this one in layer 1; the fourth coordinate, -99,
    // must have no effect.
    const auto write_deep = [&] { table[slot_3d](&deep, colour, int4{x, y, 1, -99}); };
    SCOPED_TRACE(text("control state ", control_state(), ", pixel ", pixel));
    EXPECT_TRUE(stores_only(image, {x, y, 0}, {pixel}, write_flat)) << "slot " << slot_2d.index;
    EXPECT_TRUE(stores_only(image, {x, y, 1}, {pixel}, write_deep)) << "slot " << slot_3d.index;
  };
  for (const Environment environment : kEnvironments) {
    const ScopedEnvironment scope(environment);
    for (const Colour& colour : random_colours(random, 100)) {
      check(write_2d_fi, write_3d_fi, std::bit_cast<float4>(colour), pixel_of(colour));
    }
    // Signed channels clamp to 0 through 255, so 256 and 65536 both give 255.
    check(write_2d_ii, write_3d_ii, int4{-5, 256, 65536, 17}, {17, 0, 255, 255});
    // Unsigned channels with the top bit set are expected to give 0, as negative integers do,
    // while 0x7FFFFFFF gives 255.
    check(write_2d_ui, write_3d_ui, uint4{0x80000000, 0xFFFFFFFF, 0x7FFFFFFF, 254},
          {254, 0, 0, 255});
  }
}

// The odd pitch gives the rows every alignment, so that spans split into head, groups and tail in
// every way. write8_array stores its span at every level, from sources aligned to just 16 bytes.
TEST_P(EveryBuild, GroupAndSpanWritesStoreWhatSingleWritesWould) {
  const Build build = this->build();
  Random random(1);
  for (const Fence fence : {Fence::before_image, Fence::after_image}) {
    FencedImage image({40, 5}, fence);
    image.fill(random);
    for (const Environment environment : kEnvironments) {
      const ScopedEnvironment scope(environment);
      for (int round = 0; round < 300; ++round) {
        const int count = between(random, 0, 40), y = between(random, 0, 4);
        // The span must end within the 40 columns, and the limit of 39 keeps x inside the row even
        // when count is 0.
        const int x = between(random, 0, std::min(39, 40 - count));
        const bool eight_wide = build.transposed() && random() % 2 == 0;
        check_write_array(build, image, x, y, random_colours(random, count), eight_wide);

        // At most 32, so that a group of eight still ends at column 40.
        const int first = between(random, 0, 32);
        check_write_group(build, image, first, y,
                          random_colours(random, random() % 2 == 0 ? 4 : 8));
      }
    }
  }
}

}  // namespace
}  // namespace pixlane::test
