// The table of one build, computed at compile time. This is the library's only source file, and it
// is compiled once for each level and table set.
//
// A gap or an overlap between the slots in slots.h, or a legal sampler without an entry point,
// stops the compilation.
#include <utility>

#include "dispatch/entry_points.h"
#include "dispatch/illegal_samplers.h"

namespace pixlane {
namespace {

template <class Form>
union Entry {
  Form* function;
  Handler* handler;
};

// The 1D blocks share the functions of the 2D blocks, except where those would blend the only row
// with the border above or below it.
template <TableSet Set, class Form>
constexpr int serving_slot(SamplerBlock<Set, Form> block, SamplerMode sampler) {
  const bool blends_with_border =
      sampler.filter_mode == FilterMode::linear && sampler.address_mode == AddressMode::clamp;
  if (Set == TableSet::transposed && !blends_with_border) {
    using namespace transposed;
    if (block.base == read_1d_ff.base) return read_2d_ff[sampler].index;
    if (block.base == read_1d_arr_ff.base) return read_2d_arr_ff[sampler].index;
  }
  return block[sampler].index;
}

template <auto Block, class Form, int Mode>
constexpr Entry<Form> block_entry() {
  constexpr SamplerMode kSampler = SamplerMode::from_bits(Mode);
  if constexpr (handler_in(Block, kSampler) != nullptr) {
    return {.handler = handler_in(Block, kSampler)};
  } else {
    return {.function = EntryPoint<serving_slot(Block, kSampler), Form>::call};
  }
}

// The entries of one single slot or of one sampler block.
template <auto Occupant, class Modes = std::make_integer_sequence<int, kSamplerModes>>
struct Entries;

template <TableSet Set, class Form, Slot<Set, Form> Single, class Modes>
struct Entries<Single, Modes> {
  static constexpr int kCount = 1;
  Form* function = EntryPoint<Single.index, Form>::call;
};

template <TableSet Set, class Form, SamplerBlock<Set, Form> Block, int... Mode>
struct Entries<Block, std::integer_sequence<int, Mode...>> {
  static constexpr int kCount = kSamplerModes;
  Entry<Form> entries[kCount] = {block_entry<Block, Form, Mode>()...};
};

// The table from one index to its end. A constant expression cannot cast between function types,
// so the array is spelled as nested structs, each of which knows its call form.
template <int Index>
struct TableFrom {
  Entries<kStartsAt<Index>> first;
  [[no_unique_address]] TableFrom<Index + decltype(first)::kCount> rest;
};

template <>
struct TableFrom<slots::kSlotCount> {};

static_assert(sizeof(TableFrom<0>) == slots::kSlotCount * sizeof(Handler*));

}  // namespace

extern "C" [[gnu::visibility("default")]] constexpr TableFrom<0> PIXLANE_TABLE{};

}  // namespace pixlane
