// Where each operation sits in the tables. A name is the operation, the image kind, and the types
// of the colour and of the coordinates: f float, i signed, u unsigned.
#pragma once

#include "pixlane/call_forms.h"
#include "pixlane/sampler_mode.h"

namespace pixlane {

// The values pick the row of names in table_symbol, so their order matters.
enum class TableSet { plain, transposed };

// An index that carries its table set and function type. Table's operator[] casts the entry to
// Form and accepts only slots of its own set, so a slot from the other set does not compile.
template <TableSet Set, class Form>
struct Slot {
  int index;
};

// The slots of one sampled read, one for each sampler_mode.
template <TableSet Set, class Form>
struct SamplerBlock {
  // The slot for sampler_mode 0. The block takes up kSamplerModes entries from here.
  int base;

  // Normalized, linear and clamp_edge give the bits 8 + 16 + 2 = 26, so read_2d_ff finds its
  // function in slot 512 + 26 = 538.
  [[gnu::always_inline]] constexpr Slot<Set, Form> operator[](SamplerMode sampler) const {
    return {base + sampler.bits()};
  }
};

namespace transposed {

template <class Form>
using Block = SamplerBlock<TableSet::transposed, Form>;
template <class Form>
using Single = Slot<TableSet::transposed, Form>;

// Slots are packed without gaps: a Block moves the next index on by 256 and a Single by 1. The
// block at 2304 therefore ends where write_2d_fi starts, at 2560.
inline constexpr Block<ReadForm<float4, float2>> read_1d_ff{0};
inline constexpr Block<ReadForm<float4, int2>> read_2d_fi{256};
inline constexpr Block<ReadForm<float4, float2>> read_2d_ff{512};
inline constexpr Block<Read4Form> read4_2d_ff{768};
inline constexpr Block<ReadForm<float4, int4>> read_3d_fi{1024};
inline constexpr Block<ReadForm<float4, float4>> read_3d_ff{1280};
inline constexpr Block<Read4VolumeForm> read4_3d_ff{1536};
// This has the same form as read_3d_ff and read_2d_arr_ff, so the compiler cannot notice if one is
// used for another. Only the index tells them apart.
inline constexpr Block<ReadForm<float4, float4>> read_1d_arr_ff{1792};
inline constexpr Block<ReadForm<float4, int4>> read_2d_arr_fi{2048};
inline constexpr Block<ReadForm<float4, float4>> read_2d_arr_ff{2304};
inline constexpr Single<WriteForm<float4, int2>> write_2d_fi{2560};
inline constexpr Single<Write4Form> write4_2d_fi{2561};
inline constexpr Single<WriteForm<float4, int4>> write_3d_fi{2562};
// Takes four output pointers, one float array for each channel.
inline constexpr Block<ReadArrayForm<float, float, float, float>> read_array_2d_ff{2563};
inline constexpr Single<WriteArrayForm<float, float, float, float>> write_array_2d_fi{2819};
inline constexpr Block<ReadForm<int4, int2>> read_2d_ii{2820};
inline constexpr Block<ReadForm<int4, float2>> read_2d_if{3076};
inline constexpr Block<ReadForm<int4, int4>> read_3d_ii{3332};
inline constexpr Block<ReadForm<int4, float4>> read_3d_if{3588};
inline constexpr Block<ReadForm<int4, int4>> read_2d_arr_ii{3844};
inline constexpr Block<ReadForm<int4, float4>> read_2d_arr_if{4100};
inline constexpr Single<WriteForm<int4, int2>> write_2d_ii{4356};
inline constexpr Single<WriteForm<int4, int4>> write_3d_ii{4357};
inline constexpr Block<ReadForm<uint4, int2>> read_2d_ui{4358};
inline constexpr Block<ReadForm<uint4, float2>> read_2d_uf{4614};
inline constexpr Block<ReadForm<uint4, int4>> read_3d_ui{4870};
inline constexpr Block<ReadForm<uint4, float4>> read_3d_uf{5126};
inline constexpr Block<ReadForm<uint4, int4>> read_2d_arr_ui{5382};
inline constexpr Block<ReadForm<uint4, float4>> read_2d_arr_uf{5638};
inline constexpr Single<WriteForm<uint4, int2>> write_2d_ui{5894};
inline constexpr Single<WriteForm<uint4, int4>> write_3d_ui{5895};
inline constexpr Single<ConvertPixelForm> convert_pixel{5896};
inline constexpr Block<Read8Form> read8_2d_ff{5897};
inline constexpr Single<Write8Form> write8_2d_fi{6153};
// Shares its form with write_array_2d_fi, so callers can swap one for the other without changing
// their arguments.
inline constexpr Single<WriteArrayForm<float, float, float, float>> write8_array_2d_fi{6154};

// One more than the last index, 6154, which belongs to a Single.
inline constexpr int kSlotCount = 6155;

}  // namespace transposed

namespace plain {

template <class Form>
using Block = SamplerBlock<TableSet::plain, Form>;
template <class Form>
using Single = Slot<TableSet::plain, Form>;

// Numbering starts afresh for this table. The form is the same as in the transposed set, where
// this read starts at 768, but the 16 floats come back as one colour after the other.
inline constexpr Block<Read4Form> read4_2d_ff{0};
inline constexpr Block<Read4VolumeForm> read4_3d_ff{256};
inline constexpr Single<Write4Form> write4_2d_fi{512};
// Takes a single array of whole colours in place of the four channel arrays.
inline constexpr Block<ReadArrayForm<float4>> read_array_2d_ff{513};
inline constexpr Single<WriteArrayForm<float4>> write_array_2d_fi{769};
inline constexpr Block<Read8Form> read8_2d_ff{770};
inline constexpr Single<Write8Form> write8_2d_fi{1026};

// The last slot is the Single at 1026, so a slot added at the end starts here and raises this
// count.
inline constexpr int kSlotCount = 1027;

}  // namespace plain

}  // namespace pixlane
