// A small host: it loads the library, chooses a level and fills the records. The library validates
// nothing, so what can be checked is checked here.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "pixlane/pixlane.h"

namespace pixlane::host {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr Level kLevels[] = {Level::SSE3, Level::SSE41, Level::AVX10};

const char* name_of(Level level);
bool processor_has(Level level);
Level best_level();

// Its tables are valid for as long as it lives.
class Library {
 public:
  explicit Library(const std::string& path);

  // What a Table or a LevelTable is made from. Refuses a level that the processor lacks.
  const void* table_address(TableSet set, Level level) const;

  template <TableSet Set>
  Table<Set> table(Level level = best_level()) const {
    return Table<Set>(table_address(Set, level));
  }

 private:
  std::unique_ptr<void, int (*)(void*)> handle_;
};

struct Extent {
  std::int64_t width = 1;
  std::int64_t height = 1;
  std::int64_t depth = 1;  // slices or layers
};

// Pitches are in bytes. The descriptor points to `data` and to constant blocks that never go away.
ImageDescriptor describe_image(void* data, Extent extent, std::int64_t row_pitch,
                               std::int64_t slice_pitch = 0);

}  // namespace pixlane::host
