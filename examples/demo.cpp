// Warps a picture with span reads and span writes, and saves the results as demo.png: a column for
// each address mode, with nearest filtering above and linear filtering below.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "host.h"

namespace {

using namespace pixlane;

constexpr const char* kOutput = "demo.png";
constexpr int kTile = 240, kGap = 8;
constexpr std::size_t kMostPixels = 100'000'000;

struct Pixel {
  std::uint8_t a, r, g, b;
};

struct Picture {
  std::uint32_t width, height;
  std::vector<Pixel> pixels = std::vector<Pixel>(std::size_t{width} * height);

  ImageDescriptor describe() {
    return host::describe_image(pixels.data(), {width, height}, width * kPixelBytes);
  }
};

// A white F, which shows every turn and mirroring, on a coloured chequerboard.
Picture test_picture() {
  Picture picture{24, 24};
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool stem = x >= 7 && x < 10 && y >= 4 && y < 20;
      const bool bars = x >= 7 && ((x < 18 && y >= 4 && y < 7) || (x < 15 && y >= 11 && y < 14));
      const int light = (x / 4 + y / 4) % 2 * 40;
      const auto channel = [&](int value) {
        return static_cast<std::uint8_t>(stem || bars ? 255 : value + light);
      };
      picture.pixels[24 * y + x] = {255, channel(9 * x), channel(20 + 6 * y), channel(200 - 7 * x)};
    }
  }
  return picture;
}

Picture read_png(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) != 0) {
    // A file of a few bytes can claim any size.
    if (std::size_t{png.width} * png.height > kMostPixels) {
      png_image_free(&png);
      throw std::runtime_error(path + " is too large: " + std::to_string(png.width) + " x " +
                               std::to_string(png.height) + " is more than " +
                               std::to_string(kMostPixels) + " pixels");
    }
    png.format = PNG_FORMAT_ARGB;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;  // or untagged 16-bit channels would count as linear
    Picture picture{png.width, png.height};
    if (png_image_finish_read(&png, nullptr, picture.pixels.data(), 0, nullptr) != 0)
      return picture;
  }
  throw std::runtime_error("cannot read " + path + ": " + png.message);
}

void write_png(const Picture& picture, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = picture.width;
  png.height = picture.height;
  png.format = PNG_FORMAT_ARGB;
  if (png_image_write_to_file(&png, path.c_str(), 0, picture.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot write " + path + ": " + png.message);
  }
}

// Fills one tile of the sheet with a view of the source that is turned about its centre.
void draw_tile(Table<TableSet::plain> table, SamplerMode sampler, const ImageDescriptor& source,
               const ImageDescriptor& sheet, int left, int top) {
  // clamp_none is for callers who stay inside the image, so its view is a close-up.
  const float2 size{source.size[0], source.size[1]};
  const float view = sampler.address_mode == AddressMode::clamp_none
                         ? 0.7f * std::min(size[0], size[1])
                         : 2.6f * std::max(size[0], size[1]);
  const float cosine = std::cos(0.35f) * view / kTile, sine = std::sin(0.35f) * view / kTile;
  const float2 across = float2{cosine, sine} / size, down = float2{-sine, cosine} / size;
  const float2 corner = 0.5f - (across + down) * (0.5f * (kTile - 1));

  float4 colours[kTile];
  for (int y = 0; y < kTile; ++y) {
    table[plain::read_array_2d_ff[sampler]](&source, 0, kTile,
                                            corner + down * static_cast<float>(y), across, colours);
    table[plain::write_array_2d_fi](&sheet, left, top + y, kTile, colours);
  }
}

void run(Picture source) {
  using enum AddressMode;
  const host::Library library(PIXLANE_LIBRARY);
  const auto table = library.table<TableSet::plain>();

  Picture sheet{5 * (kTile + kGap) - kGap, 2 * (kTile + kGap) - kGap};
  int top = 0;
  for (const FilterMode filter : {FilterMode::nearest, FilterMode::linear}) {
    int left = 0;
    for (const AddressMode address :
         {clamp_none, clamp, clamp_edge, clamp_repeat, clamp_mirrored_repeat}) {
      draw_tile(table, {Coords::normalized, filter, address}, source.describe(), sheet.describe(),
                left, top);
      left += kTile + kGap;
    }
    top += kTile + kGap;
  }

  write_png(sheet, kOutput);
  std::cout << "Wrote " << kOutput << " with the " << host::name_of(host::best_level())
            << " table.\n"
            << "Columns: clamp_none, clamp, clamp_edge, clamp_repeat, clamp_mirrored_repeat.\n"
            << "Rows: nearest, linear.\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: demo [picture.png]\n";
    return 2;
  }
  try {
    run(argc == 2 ? read_png(argv[1]) : test_picture());
  } catch (const std::exception& error) {
    std::cerr << "demo: " << error.what() << "\n";
    return 1;
  }
}
