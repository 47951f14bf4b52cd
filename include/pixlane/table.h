// Typed access to an exported table, which turns a call that would garble its arguments or its
// result into a compile error. It judges by the flags of the including file, and so cannot see a
// function's own target attribute.
//
// The functions in these headers are always inlined. A host may include them in files compiled for
// different levels, and of a function that is not inlined the linker would keep any one copy.
#pragma once

#include <type_traits>

#include "pixlane/call_forms.h"
#include "pixlane/slots.h"

namespace pixlane {

enum class Level { SSE3, SSE41, AVX10 };

// The name under which a table is exported.
[[gnu::always_inline]] constexpr const char* table_symbol(TableSet set, Level level) {
  constexpr const char* kSymbols[2][3] = {
      {"__FunctionTable_SSE3", "__FunctionTable_SSE41", "__FunctionTable_AVX10"},
      {"__FunctionTableTransposed_SSE3", "__FunctionTableTransposed_SSE41",
       "__FunctionTableTransposed_AVX10"}};
  return kSymbols[static_cast<int>(set)][static_cast<int>(level)];
}

namespace detail {

#ifdef __AVX512F__
constexpr int kCallerVectorBits = 512;
#elif defined(__AVX__)
constexpr int kCallerVectorBits = 256;
#else
constexpr int kCallerVectorBits = 128;
#endif

#ifdef __clang__
constexpr bool kCallerIsClang = true;
#else
constexpr bool kCallerIsClang = false;
#endif

template <class Form>
constexpr bool kReturnsFloat16 =
    std::is_same_v<Form, Read4Form> || std::is_same_v<Form, Read4VolumeForm>;

// Where a vector of more than 128 bits travels depends on the registers that the code may use.
template <class Form>
constexpr bool kHasWideVectors =
    kReturnsFloat16<Form> || std::is_same_v<Form, Read8Form> || std::is_same_v<Form, Write8Form>;

}  // namespace detail

// A table of any level. It offers the forms that are called the same way at all of them.
template <TableSet Set>
class Table {
 public:
  // `symbol` is the address of the exported table, as dlsym gives it.
  [[gnu::always_inline]] explicit Table(const void* symbol)
      : entries_(static_cast<const Entry*>(symbol)) {}

  template <class Form>
  [[gnu::always_inline]] Form* operator[](Slot<Set, Form> slot) const {
    static_assert(!detail::kHasWideVectors<Form>,
                  "read4, read8 and write8 depend on the level: call them through a LevelTable");
    return function_at(slot);
  }

 protected:
  template <class Form>
  [[gnu::always_inline]] Form* function_at(Slot<Set, Form> slot) const {
    return reinterpret_cast<Form*>(entries_[slot.index]);
  }

 private:
  using Entry = void (*)();
  const Entry* entries_;
};

// A table whose level is known at compile time. It offers every form that the including file is
// compiled to call.
template <TableSet Set, Level TableLevel>
class LevelTable : public Table<Set> {
 public:
  [[gnu::always_inline]] explicit LevelTable(const void* symbol) : Table<Set>(symbol) {}

  template <class Form>
  [[gnu::always_inline]] Form* operator[](Slot<Set, Form> slot) const {
    constexpr int kTableVectorBits = TableLevel == Level::AVX10 ? 256 : 128;
    static_assert(!detail::kHasWideVectors<Form> || detail::kCallerVectorBits == kTableVectorBits,
                  "read4, read8 and write8 need the table's vector width: compile with -mavx for "
                  "AVX10, without AVX for SSE3 and SSE41, and never with AVX-512");
    static_assert(!detail::kReturnsFloat16<Form> || detail::kCallerIsClang,
                  "read4 returns 16 floats in registers, where only Clang looks for them");
    return this->function_at(slot);
  }
};

}  // namespace pixlane
