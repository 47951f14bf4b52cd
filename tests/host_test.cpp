/*
 * Checks that the host code refuses bad libraries, levels and images with an error that names the
 * problem, and that fenced images really fault. The refusal tests hand a callable to fails_with,
 * which runs it and inspects what it throws. The fence test lets a child process die instead,
 * since a fault cannot be caught as an exception.
 */
#include <gmock/gmock.h>

#include "fixtures.h"

namespace pixlane::test {
namespace {

auto fails_with(const std::string& words) {
  return testing::ThrowsMessage<host::Error>(testing::HasSubstr(words));
}

TEST(Host, SaysWhatIsWrongWithALibrary) {
  EXPECT_THAT([] { return host::Library("no/such/library.so"); }, fails_with("no/such/library.so"));
  EXPECT_THAT([] { return host::Library("libc.so.6").table<TableSet::plain>(Level::SSE3); },
              fails_with("does not export __FunctionTable_SSE3"));
}

// The emulated processors reach the refusal.
TEST(Host, OffersTheLevelsUpToTheBestAndRefusesTheRest) {
  for (const Level level : host::kLevels) {
    const auto open = [&] { return library().table<TableSet::transposed>(level); };
    if (level <= host::best_level()) {
      EXPECT_NO_THROW(open());
    } else {
      EXPECT_THAT(open, fails_with(text("lacks ", host::name_of(level))));
    }
  }
}

TEST(Host, RefusesAnImageThatTheLibraryCannotAddress) {
  // Returns a callable that holds copies of the arguments, so nothing is thrown until the matcher
  // or the final pair of parentheses calls it.
  const auto describing = [](Extent extent, std::int64_t row_pitch, std::int64_t slice_pitch) {
    return [=] { return host::describe_image(nullptr, extent, row_pitch, slice_pitch); };
  };
  EXPECT_THAT(describing({0, 1, 1}, 4, 4), fails_with("width is 0"));
  EXPECT_THAT(describing({1, 0, 1}, 4, 4), fails_with("height is 0"));
  // One more than 2147483520, the largest extent accepted below, which is also the largest float
  // under 2^31.
  EXPECT_THAT(describing({2147483521, 1, 1}, 4, 4), fails_with("width is 2147483521"));
  EXPECT_THAT(describing({1, 2147483521, 1}, 4, 4), fails_with("height is 2147483521"));
  EXPECT_THAT(describing({1, 1, 2147483521}, 4, 4), fails_with("depth is 2147483521"));
  EXPECT_THAT(describing({}, -4, 4), fails_with("row pitch is -4"));
  EXPECT_THAT(describing({}, 4, 1LL << 32), fails_with("slice pitch is 4294967296"));
  EXPECT_NO_THROW(describing({2147483520, 2147483520, 2147483520}, 0, UINT32_MAX)());
}

TEST(Fences, FaultOnTheByteBesideTheImage) {
  const auto touch = [](Fence fence, int x, int y, int byte) {
    const FencedImage image({3, 2}, fence);
    // Volatile, so that the compiler cannot drop the load that has to fault.
    const volatile std::uint8_t* beside = &image.at(x, y)[byte];
    return *beside;
  };
  EXPECT_DEATH(touch(Fence::before_rows, -1, 1, 3), "");
  EXPECT_DEATH(touch(Fence::after_rows, 3, 0, 0), "");
  EXPECT_DEATH(touch(Fence::before_image, -1, 0, 3), "");
  EXPECT_DEATH(touch(Fence::after_image, 3, 1, 0), "");
}

}  // namespace
}  // namespace pixlane::test
