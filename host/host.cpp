/*
 * Loads the library at run time, finds the table for a level that the processor can run, and packs
 * image data into descriptors. A caller opens a Library, asks it for a table and passes
 * descriptors to the functions found there. Failed loads, missing levels or symbols, and sizes out
 * of range are thrown as Error.
 */
#include "host.h"

#include <dlfcn.h>

namespace pixlane::host {
namespace {

// Every descriptor points into these two blocks, so they must not become locals of describe_image.
constexpr ReadConstants kReadConstants;
constexpr WriteConstants kWriteConstants;

// The largest float below 2^31. The size of a longer axis could round to 2^31, which SSE3 cannot
// floor.
constexpr std::int64_t kLargestExtent = (std::int64_t{1} << 31) - 128;

// Both ends are allowed. A width of 0 gives "the width is 0, but must be from 1 to 2147483520".
void require_range(const char* what, std::int64_t value, std::int64_t lowest,
                   std::int64_t highest) {
  if (value >= lowest && value <= highest) return;
  throw Error(std::string(what) + " is " + std::to_string(value) + ", but must be from " +
              std::to_string(lowest) + " to " + std::to_string(highest));
}

}  // namespace

const char* name_of(Level level) {
  // Indexed by the enumerator's value, so the order must follow Level.
  constexpr const char* kNames[] = {"SSE3", "SSE41", "AVX10"};
  return kNames[static_cast<int>(level)];
}

bool processor_has(Level level) {
  switch (level) {
    case Level::SSE3:
      return __builtin_cpu_supports("sse3");
    case Level::SSE41:
      return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
    case Level::AVX10:
      return __builtin_cpu_supports("avx");
  }
  return false;
}

Level best_level() {
  // Goes from highest to lowest, so the first hit is the best.
  for (const Level level : {Level::AVX10, Level::SSE41, Level::SSE3}) {
    if (processor_has(level)) return level;
  }
  throw Error("this processor lacks SSE3, the lowest level");
}

// RTLD_NOW resolves the library's undefined symbols here, so a missing one fails the load and not
// a later call.
Library::Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW), dlclose) {
  if (!handle_) throw Error(std::string("cannot load the library: ") + dlerror());
}

const void* Library::table_address(TableSet set, Level level) const {
  if (!processor_has(level)) throw Error(std::string("this processor lacks ") + name_of(level));
  const char* symbol = table_symbol(set, level);
  const void* address = dlsym(handle_.get(), symbol);
  if (address == nullptr) throw Error(std::string("the library does not export ") + symbol);
  return address;
}

ImageDescriptor describe_image(void* data, Extent extent, std::int64_t row_pitch,
                               std::int64_t slice_pitch) {
  // These checks come before the casts to 32 bits below, which would otherwise cut off large
  // values.
  require_range("the width", extent.width, 1, kLargestExtent);
  require_range("the height", extent.height, 1, kLargestExtent);
  require_range("the depth", extent.depth, 1, kLargestExtent);
  require_range("the row pitch", row_pitch, 0, UINT32_MAX);
  require_range("the slice pitch", slice_pitch, 0, UINT32_MAX);

  // The last lane is 1, so an image of 1080 by 560 by 2 gets a max_index of 1079, 559, 1, 0.
  const int4 extents{static_cast<std::int32_t>(extent.width),
                     static_cast<std::int32_t>(extent.height),
                     static_cast<std::int32_t>(extent.depth), 1};
  return {.max_index = extents - 1,
          .size = __builtin_convertvector(extents, float4),
          .row_pitch = row_pitch,
          .slice_pitch = slice_pitch,
          .data = data,
          .read_constants = anchor_of(kReadConstants),
          .write_constants = anchor_of(kWriteConstants)};
}

}  // namespace pixlane::host
