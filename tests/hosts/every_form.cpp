// A host that sends colours through each kind of call form and back. It is compiled by both
// compilers and for both vector widths, to see which combinations work and which are refused.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>

#include "pixlane/pixlane.h"

using namespace pixlane;
using namespace pixlane::transposed;

int main(int, char** argv) {
  constexpr Level kLevel = Level::LEVEL;
  if (kLevel == Level::AVX10 && !__builtin_cpu_supports("avx")) return 77;
  const void* address =
      dlsym(dlopen(argv[1], RTLD_NOW), table_symbol(TableSet::transposed, kLevel));
#ifdef ANY_LEVEL
  const Table<TableSet::transposed> table(address);
#else
  const LevelTable<TableSet::transposed, kLevel> table(address);
#endif

  // Each step copies a row of eight pixels to the next row.
  std::uint32_t pixels[5][8] = {};
  for (std::uint32_t x = 0; x < 8; ++x) pixels[0][x] = 0x04030201 * (x + 1);
  const ReadConstants read_constants;
  const WriteConstants write_constants;
  const ImageDescriptor image{
      {7, 4}, {8, 5}, 32, 0, pixels, anchor_of(read_constants), anchor_of(write_constants)};
  const SamplerMode nearest;

  for (int x = 0; x < 8; ++x) {
    const float2 at{static_cast<float>(x), 0};
    table[write_2d_fi](&image, table[read_2d_ff[nearest]](&image, at), int2{x, 1});
    table[write_3d_ii](&image, table[read_2d_ii[nearest]](&image, int2{x, 1}), int4{x, 2});
  }

  alignas(16) float r[8], g[8], b[8], a[8];
  table[read_array_2d_ff[nearest]](&image, 0, 8, float2{0, 2}, float2{1, 0}, r, g, b, a);
  table[write_array_2d_fi](&image, 0, 3, 8, r, g, b, a);

  const EightColours eight =
      table[read8_2d_ff[nearest]](&image, float8{0, 1, 2, 3, 4, 5, 6, 7}, float8{} + 3);
  float8 channels[4];
  std::memcpy(channels, &eight, sizeof eight);
  table[write8_2d_fi](&image, channels[0], channels[1], channels[2], channels[3], int2{0, 4});

#ifdef READ4
  table[read4_2d_ff[nearest]](&image, float4{}, float4{});
#endif
  return std::memcmp(pixels[0], pixels[4], sizeof pixels[0]) == 0 ? 0 : 1;
}
