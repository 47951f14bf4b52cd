// Chooses an image, a slot, its arguments and the rounding mode, and runs the checks of the tests.
#include <fuzzer/FuzzedDataProvider.h>

#include "support/checks.h"
#include "support/inputs.h"

namespace pixlane::test {
namespace {

// Turns one fuzzer input into one checked call. Each choice is a draw from input_, so the same
// bytes replay the same call, and draws still give values in range once the bytes run out.
class Fuzz {
 public:
  Fuzz(const std::uint8_t* data, std::size_t size) : input_(data, size) {}

  void run() {
    const BuildName name = pick(all_builds());
    if (!host::processor_has(name.level)) return;
    const Build build(name);
    const SamplerMode sampler = pick(legal_samplers());
    FencedImage image({number(1, 40), number(1, 9), number(1, 3)}, pick(kFences));
    // A fixed seed: the pixels depend on the size of the image, not on the input bytes.
    Random random(1);
    image.fill(random);

    // Opened only after the image is filled, and held until run returns, so that the checked call
    // runs inside it.
    const ScopedEnvironment scope(pick(kEnvironments));
    // The numbers 4 to 8 all reach the default, so spans get five of the nine choices.
    switch (number(0, 8)) {
      case 0:
        return build.transposed() ? single_read(build, image, sampler) : void();
      case 1:
        // The cast drops the load path that the check returns, which only the lane read test
        // counts.
        return void(check_read_2d(build, image, sampler, points(number(0, 1) == 0 ? 4 : 8)));
      case 2:
        return check_read4_3d(build, image, sampler, points(4));
      case 3:
        return write(build);
      default:
        return check_span(build, image, sampler, span());
    }
  }

 private:
  int number(int lowest, int highest) { return input_.ConsumeIntegralInRange(lowest, highest); }

  // The choices must not be empty, or the range would end at -1, below its start.
  template <class Choices>
  std::ranges::range_value_t<Choices> pick(const Choices& choices) {
    return choices[number(0, static_cast<int>(std::size(choices)) - 1)];
  }

  // Mixes whole numbers, sixteenths from -16 to 47.9375, the awkward floats and arbitrary bit
  // patterns, which include NaNs and infinities.
  float value() {
    switch (number(0, 3)) {
      case 0:
        return static_cast<float>(number(-4, 4));
      case 1:
        return static_cast<float>(number(-256, 767)) / 16;
      case 2:
        return pick(kAwkwardFloats);
      default:
        return std::bit_cast<float>(input_.ConsumeIntegral<std::uint32_t>());
    }
  }

  Points points(std::size_t count) {
    Points points(count);
    for (Point& at : points) at = {value(), value(), value()};
    return points;
  }

  SpanArguments span() {
    SpanArguments span{.origin = {value(), value()}, .step = {value(), value()}};
    span.start = number(0, 1) == 0 ? number(-40, 40) : input_.ConsumeIntegral<std::int32_t>();
    span.count = number(0, 64);
    // Moves the origin back so that the first element lands near the point drawn, however far
    // start is from 0. With origin 5, step 2 and start 40 the origin becomes -75, and element 40
    // lies at 2 * 40 - 75 = 5.
    if (number(0, 1) == 1) span.origin -= span.step * static_cast<float>(span.start);
    return span;
  }

  void single_read(const Build& build, const FencedImage& image, SamplerMode sampler) {
    const auto kind = static_cast<Kind>(number(0, 4));
    const bool one_row = kind == Kind::image_1d || kind == Kind::array_1d;
    // The one-row kinds are checked only on images of height 1; other draws end here without a
    // call.
    if (one_row && image.extent(1) > 1) return;
    const bool floats_only = one_row || sampler.filter_mode == FilterMode::linear;
    const auto type = static_cast<Type>(number(0, floats_only ? 0 : 2));

    // With integer coordinates only these two samplers keep every read inside the image.
    if (!one_row && (sampler.bits() == 0x01 || sampler.bits() == 0x02) && number(0, 1) == 1) {
      const auto index = [&] {
        return number(0, 1) == 0 ? number(-2, 41) : input_.ConsumeIntegral<std::int32_t>();
      };
      return check_read(build, image, kind, type, sampler, Index{index(), index(), index()});
    }
    check_read(build, image, kind, type, sampler, points(1)[0]);
  }

  void write(const Build& build) {
    // At least 8 wide, so that two groups of four fit. Since x is at most width - count, the write
    // stays inside the row.
    const int width = number(8, 40), y = number(0, 3);
    const FencedImage image({width, 4},
                            number(0, 1) == 0 ? Fence::before_image : Fence::after_image);
    const bool group = number(0, 1) == 0;
    const int count = group ? 4 * number(1, 2) : number(1, width), x = number(0, width - count);
    const bool eight_wide = build.transposed() && number(0, 1) == 1;
    Colours colours(count);
    for (Colour& colour : colours) colour = {value(), value(), value(), value()};
    if (group) return check_write_group(build, image, x, y, colours);
    check_write_array(build, image, x, y, colours, eight_wide);
  }

  FuzzedDataProvider input_;
};

}  // namespace
}  // namespace pixlane::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pixlane::test::Fuzz(data, size).run();
  return 0;
}
