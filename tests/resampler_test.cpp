// Which kernel or companion computes which lane group, told from the bits that it leaves.
#include <algorithm>

#include "fixtures.h"

namespace pixlane::test {
namespace {

constexpr int kBorder = 0x11, kEdge = 0x12;
constexpr Extent kExtent{21, 9};

// One letter for each group:
//   c: the companion read4
//   s: a single read
//   z: stored zeros
//   w: the window kernel, scale-first with the origin's fractions
//   p: the pair or stride-2 kernel, raw-first with the origin's fractions
//   g: the general path or the fractional row kernel
// A capital also demands that the bits tell it apart: C from w, p and z, and any other from c.
struct Case {
  int sampler_mode;
  float2 origin, step;
  int start;
  std::string transposed;
  std::string plain = transposed;
  std::string sse41_transposed = transposed;
  std::string sse41_plain = plain;
  Environment environment = Environment::to_nearest;
};

Case under(Environment environment, Case span) {
  span.environment = environment;
  return span;
}

// The origins have fractions that positions further from 0 cannot hold, so that a kernel and read4
// disagree. A leftward span reaches its origin from a negative start.
std::vector<Case> cases() {
  return {
      // Rightward rows. Only the transposed window kernel takes the group whose last tap is 21.
      {kEdge, {0.9f, 2.3f}, {1, 0}, -7, "scWWWWWs", "scWWWWCs"},
      {kBorder, {0.9f, 2.3f}, {1, 0}, -7, "zcWWWWWz", "zcWWWWCz"},
      {kEdge, {0.9f, 2.3f}, {1, 0}, 0, "wWWWWcs"},
      {kEdge, {0.9f, 2.3f}, {2, 0}, -7, "scPPcs"},
      {kBorder, {0.9f, 2.3f}, {3, 0}, -1, "CPz"},

      // Leftward rows. The transposed window kernel takes the group whose last tap is -1 only after
      // an even number of groups.
      {kEdge, {0.3f, 2.3f}, {-1, 0}, -11, "WWWs", "WWCs"},
      {kBorder, {0.3f, 2.3f}, {-1, 0}, -11, "WWWz", "WWCz"},
      {kEdge, {0.3f, 2.3f}, {-1, 0}, -7, "WCs"},
      {kEdge, {0.3f, 2.3f}, {-2, 0}, -14, "cPPcs"},

      // One build leaves a group that ends on column 0 to read4, unless it is the second of a pair.
      // With a border none may: column 0 of the next group would be lost.
      {kEdge, {0.3f, 2.3f}, {-1, 0}, -12, "WWWcs", "WWWcs", "WWWcs", "WWCss"},
      {kEdge, {0.3f, 2.3f}, {-1, 0}, -8, "WWcs"},
      {kBorder, {3.75f, 2.5f}, {-1, 0}, 0, "wc"},

      // Rows that clamp, and rows outside.
      {kEdge, {0.9f, 8.8f}, {1, 0}, 1, "wWWWWs", "wWWWCs"},
      {kBorder, {0.9f, 0.2f}, {1, 0}, 1, "wWWWWz", "wWWWCz"},
      under(Environment::upward, {kBorder, {0.9f, 8.8f}, {1, 0}, 1, "WWWWCz"}),
      under(Environment::downward, {kBorder, {0.9f, -0.5f + 0x1p-25f}, {1, 0}, -3, "cZZZZZz"}),
      under(Environment::downward, {kBorder, {5.9f, -0.5f + 0x1p-25f}, {-1, 0}, 0, "ZZZ"}),
      under(Environment::upward_flushing, {kBorder, {0.25f, 0x1p-127f}, {1, 0}, 0, "cww"}),

      // Quadrants. Under round-down read4 gives -0 outside the image, where a run stores +0.
      {kEdge, {0.9f, 0.9f}, {2, 1}, -5, "ccPcc"},
      {kEdge, {0.9f, 0.9f}, {0, -1}, -11, "cPPc"},
      under(Environment::downward, {kBorder, {0.9f, 0.9f}, {1, 1}, -6, "ZcPCcccz"}),
      under(Environment::downward,
            {kBorder, {20.3f, 0.9f}, {-1, 1}, -6, "ZcPCcccZ", "ZcPCcccZ", "ZcPCZZZZ", "ZcPCZZZZ"}),

      // The other paths. Where read4 would be raw-first, they stay scale-first.
      {kEdge, {0.9f, 2.3f}, {2.001f, 0}, -3, "cGGc"},
      under(Environment::downward, {kBorder, {0.9f, 2.3f}, {2.001f, 0}, -7, "ZcGGcc"}),
      {kEdge, {0.9f, 2.3f}, {2, 0.001f}, -3, "gGGg"},
      under(Environment::downward, {kBorder, {0.9f, 2.3f}, {2, 0.001f}, -7, "ZgGGgZ"}),
      under(Environment::downward, {kBorder, {0.9f, 0.2f}, {2.001f, 0}, -7, "Zggggg"}),
      {kEdge, {2.25f, 3.75f}, {0, 0}, 0, "SS"},
      {kBorder, {2.25f, 3.75f}, {0, 0}, 0, "SS"},
      {kEdge, {2.25f, 3.75f}, {0, 0}, 1 << 23, "gg"},  // past the rounding guard
      under(Environment::downward, {kBorder, {0.9f, 2.3f}, {0x1p30f, 0}, 0, "gg"}),  // and 32 bits
  };
}

// What each source would store for a span.
class Sources {
 public:
  Sources(const Build& build, const FencedImage& image, SamplerMode sampler,
          const SpanArguments& span)
      : image_(image),
        sampler_(sampler),
        span_(span),
        reference_(image, sampler, build.level()),
        positions_(span_positions(span)) {
    if (span.step[1] != 0) return;
    for (Point& at : positions_) at[1] = span.origin[1];
  }

  Colour colour(char source, std::size_t i) const {
    const Point* group = positions_.data() + i / 4 * 4;
    switch (source) {
      case 'c':
        return reference_.read4_2d({group, group + 4})[i % 4].value();
      case 's':
        return reference_.read(Kind::image_2d, Type::floats, positions_[i]).value();
      case 'g':
        return reference_.read_unskipped(2, positions_[i]).value();
      case 'w':
        return walked(i, Order::scale_first);
      case 'p':
        return walked(i, Order::raw_first);
      default:
        return {};
    }
  }

  bool gives(char source, const Colours& colours, std::size_t group) const {
    for (std::size_t i = 4 * group; i < 4 * group + 4; ++i) {
      if (!same_bits(colours[i], colour(source, i))) return false;
    }
    return true;
  }

 private:
  Colour walked(std::size_t i, Order order) const {
    PointTaps taps;
    for (int axis = 0; axis < 2; ++axis) {
      const float u = span_.origin[axis] - 0.5f, whole = std::floor(u);
      const auto index = static_cast<float>(span_.start + static_cast<int>(i));
      const auto tap = [&](int offset) {
        const auto column = static_cast<std::int64_t>(whole + span_.step[axis] * index) + offset;
        return sampler_.bits() == kEdge
                   ? std::clamp<std::int64_t>(column, 0, image_.extent(axis) - 1)
                   : column;
      };
      taps[axis] = {tap(0), tap(1), u - whole, u != whole};
    }
    if (taps[1].high < image_.extent(1)) return reference_.blend(taps, order).value();

    const float fy = taps[1].fraction;
    taps[1].blended = false;
    Colour top = reference_.blend(taps, order).value();
    for (float& channel : top) channel = channel - channel * fy;
    return top;
  }

  const FencedImage& image_;
  SamplerMode sampler_;
  SpanArguments span_;
  Reference reference_;
  Points positions_;
};

TEST_P(EveryBuild, EachGroupOfAResamplerComesFromItsKernelOrCompanion) {
  const Build build = this->build();
  Random random(1);
  FencedImage image(kExtent, Fence::after_rows);
  image.fill(random);

  for (const Case& c : cases()) {
    const bool sse41 = build.level() == Level::SSE41;
    const std::string& letters = build.transposed() ? (sse41 ? c.sse41_transposed : c.transposed)
                                                    : (sse41 ? c.sse41_plain : c.plain);
    const ScopedEnvironment scope(c.environment);
    const SpanArguments span{c.origin, c.step, c.start, 4 * letters.size()};
    const Colours got = build.read_array(image, mode(c.sampler_mode), span);
    const Sources sources(build, image, mode(c.sampler_mode), span);

    for (std::size_t group = 0; group < letters.size(); ++group) {
      SCOPED_TRACE(text("group ", group, " of ", letters, ": ", last_call()));
      const auto source = static_cast<char>(std::tolower(letters[group]));
      EXPECT_TRUE(sources.gives(source, got, group));
      if (source == letters[group]) continue;
      for (const char rival : std::string(source == 'c' ? "wpz" : "c")) {
        EXPECT_FALSE(sources.gives(rival, got, group)) << "these are also the bits of " << rival;
      }
    }
  }
}

}  // namespace
}  // namespace pixlane::test
