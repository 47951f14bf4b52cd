// Seeded inputs that are drawn to the places where sampling goes wrong.
#pragma once

#include "build.h"
#include "fenced_image.h"
#include "float_environment.h"

namespace pixlane::test {

// Values at which a rounding or a conversion tips over. Folding -0x1p-25f into 0 to 1 gives
// exactly 1 when rounding to nearest, one past the last position. Adding 0.5 to 0.5f - 0x1p-25f
// does the same. 0x1p31f is the first float too large for a 32-bit index, and 3e38f overflows once
// it is multiplied by a size of 2.
inline constexpr float kAwkwardFloats[] = {0.0f,
                                           -0.0f,
                                           0x1p-149f,
                                           -0x1p-149f,
                                           -0x1p-25f,
                                           -0x1p-26f,
                                           0.5f - 0x1p-25f,
                                           -0.5f + 0x1p-25f,
                                           1.0f,
                                           -1.0f,
                                           3.0f,
                                           0x1p23f - 0.5f,
                                           0x1p23f + 1,
                                           -0x1p24f,
                                           0x1p30f,
                                           0x1p31f,
                                           -0x1p31f,
                                           3e9f,
                                           -3e9f,
                                           9e9f,
                                           3e38f,
                                           -3e38f,
                                           kInfinity,
                                           -kInfinity,
                                           kNan};

// Both ends included.
inline int between(Random& random, int lowest, int highest) {
  // The range must not be empty, and its length must fit in an int.
  return lowest + static_cast<int>(random() % (highest - lowest + 1));
}

template <class Choices>
auto one_of(Random& random, const Choices& choices) {
  // Returns a copy. An empty set of choices would divide by zero.
  return choices[random() % std::size(choices)];
}

// Mostly in and around an axis of this extent: on a centre or an edge of a pixel, next to one, or
// anywhere.
inline float position_near(Random& random, std::int64_t extent) {
  // One time in eight the reach is three extents on either side, so that folding has several
  // periods to undo. The extent tripled must fit in an int.
  const int reach = random() % 8 == 0 ? 3 * static_cast<int>(extent) : 1;
  // Steps of half a pixel: whole numbers are edges and halves are centres. An extent of 4 with a
  // reach of 1 gives -1 to 5.
  const float on_grid = 0.5f * static_cast<float>(between(random, -2 * reach,
                                                          2 * (static_cast<int>(extent) + reach)));
  switch (random() % 8) {
    case 0:
      return std::nextafter(on_grid, random() % 2 == 0 ? kInfinity : -kInfinity);
    case 1:
    case 2:
      return on_grid;
    default:
      // The random part lies between 0 and 0.5 and so fills the space up to the next grid
      // position.
      return on_grid + static_cast<float>(random()) * 0x1p-33f;
  }
}

// In the sampler's units, and now and then replaced by something awkward.
inline float coordinate_for(Random& random, SamplerMode sampler, std::int64_t extent,
                            float position) {
  if (random() % 32 == 0) return one_of(random, kAwkwardFloats);
  // Position 2.5 on an extent of 4 becomes 0.625.
  return sampler.normalized_coords == Coords::normalized ? position / static_cast<float>(extent)
                                                         : position;
}

inline Point random_point(Random& random, SamplerMode sampler, const FencedImage& image) {
  Point at;
  for (int axis = 0; axis < 3; ++axis) {
    at[axis] = coordinate_for(random, sampler, image.extent(axis),
                              position_near(random, image.extent(axis)));
  }
  return at;
}

// Calls `body(image, random)` for each extent, fence and floating-point environment.
template <class Body>
void for_each_setting(std::initializer_list<Extent> extents, Body body) {
  // The fixed seed makes each run repeat the last. One generator serves all the settings, so a
  // body that draws more or fewer numbers changes the inputs of those after it.
  Random random(1);
  for (const Extent extent : extents) {
    for (const Fence fence : kFences) {
      FencedImage image(extent, fence);
      image.fill(random);
      for (const Environment environment : kEnvironments) {
        // Ends with each pass, even when `body` throws, so the next image is built and filled in
        // the caller's own environment. The body runs 24 times per extent, and the six passes over
        // one image share its pixels.
        const ScopedEnvironment scope(environment);
        body(image, random);
      }
    }
  }
}

}  // namespace pixlane::test
