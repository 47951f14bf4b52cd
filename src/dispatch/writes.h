// Every write. None of them compares its coordinates with the extents.
#pragma once

#include "read/image.h"
#include "simd/layout.h"

namespace pixlane {
namespace {

// From float channels to pixel words.
class WriteConversion {
 public:
  explicit WriteConversion(const void* write_constants)
      : one_(block_at<WriteConstants>(write_constants).one),
        scale_(block_at<WriteConstants>(write_constants).scale) {}

  uint32_t word(float4 colour) const { return pack_colour(to_integers(colour)); }

  Words words(Group colours) const {
    return Layout::narrow(to_integers(quarter<0>(colours)), to_integers(quarter<1>(colours)),
                          to_integers(quarter<2>(colours)), to_integers(quarter<3>(colours)));
  }

  // Eight pixels, from their channels.
  auto words(float8 r, float8 g, float8 b, float8 a) const {
    const int32x8 ri = to_integers(r), gi = to_integers(g), bi = to_integers(b),
                  ai = to_integers(a);
    return join(pack_channels(quarter<0>(ri), quarter<0>(gi), quarter<0>(bi), quarter<0>(ai)),
                pack_channels(quarter<1>(ri), quarter<1>(gi), quarter<1>(bi), quarter<1>(ai)));
  }

 private:
  // Packing supplies the lower clamp. It also turns NaN into 0, which with this order of operands
  // passes the upper clamp and converts to INT32_MIN.
  template <class Floats>
  static auto to_integers(Floats channels, Floats one, Floats scale) {
    return round_by_mode(min(one, channels) * scale);
  }

  int4 to_integers(float4 channels) const { return to_integers(channels, one_, scale_); }

  int32x8 to_integers(float8 channels) const {
    return to_integers(channels, join(one_, one_), join(scale_, scale_));
  }

  float4 one_, scale_;
};

// An unsigned colour is clamped as a signed one, so a channel of 2^31 or more stores 0.
template <const ImageKind& Kind, class Colour, class Coordinates>
void write(const ImageDescriptor* descriptor, Colour colour, Coordinates at) {
  byte* pixel = Image(descriptor).pixel(Kind, four_lanes(at));
  if constexpr (std::is_same_v<Colour, float4>) {
    store(pixel, WriteConversion(descriptor->write_constants).word(colour));
  } else {
    store(pixel, pack_colour(bit_cast<int4>(colour)));
  }
}

inline void convert_pixel(const void* colour, void* pixel, const void* write_constants) {
  store(pixel, WriteConversion(write_constants).word(load<float4>(colour)));
}

inline void write4(const ImageDescriptor* descriptor, float4 a, float4 b, float4 c, float4 d,
                   int2 at) {
  const WriteConversion conversion(descriptor->write_constants);
  store(Image(descriptor).pixel(at[kX], at[kY]), conversion.words(join(a, b, c, d)));
}

inline void write8(const ImageDescriptor* descriptor, float8 a, float8 b, float8 c, float8 d,
                   int2 at) {
  write4(descriptor, quarter<0>(a), quarter<0>(b), quarter<0>(c), quarter<0>(d), at);
  write4(descriptor, quarter<1>(a), quarter<1>(b), quarter<1>(c), quarter<1>(d),
         at + int2{kLanes, 0});
}

// How many single pixels it takes to reach a multiple of `alignment`; all, if none of them does.
inline size_t head_length(const byte* first, size_t count, size_t alignment) {
  const size_t gap = -reinterpret_cast<std::uintptr_t>(first) % alignment;
  return gap % kPixelBytes == 0 && gap / kPixelBytes < count ? gap / kPixelBytes : count;
}

// Single pixels up to an aligned address, then `Width` pixels at a time, then single pixels again.
template <size_t Width, class... Sources>
int write_array(const ImageDescriptor* descriptor, int64_t x, int64_t y, size_t count,
                const Sources*... arrays) {
  const Layout::Sources sources{arrays...};
  const WriteConversion conversion(descriptor->write_constants);
  byte* const first = Image(descriptor).pixel(x, y);

  size_t i = 0;
  const auto write_singly_until = [&](size_t end) {
    for (; i < end; ++i) store(first + i * kPixelBytes, conversion.word(sources.colour(i)));
  };
  write_singly_until(head_length(first, count, Width * kPixelBytes));
  for (; count - i >= Width; i += Width) {
    if constexpr (Width == kLanes) {
      store(first + i * kPixelBytes, conversion.words(sources.group(i)));
    } else {
      store_whole(first + i * kPixelBytes, conversion.words(load<float8>(arrays + i)...));
    }
  }
  write_singly_until(count);
  return 1;
}

}  // namespace
}  // namespace pixlane
