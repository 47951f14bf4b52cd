/*
 * Supplies the timed loops for the one level that PIXLANE_LEVEL names, and hands them out through
 * the specialisation of loops() at the end. Apart from the yardstick, a loop takes its function
 * from the job's table, then covers the frame's 512 by 64 points row by row. The span loops make
 * one call for a whole row, and the others one call for each point or group of points. Reads land
 * in job.colours, which is also where the span writes take their colours from.
 */
#include "loops.h"

#include <cstdint>

namespace pixlane::bench {
namespace {

constexpr Level kLevel = Level::PIXLANE_LEVEL;

// A plain Table would reject read4 and read8 at compile time, because their wide vectors need a
// known level.
template <TableSet Set>
using Slots = LevelTable<Set, kLevel>;

template <TableSet Set>
constexpr auto by_set(auto transposed_slot, auto plain_slot) {
  // The two slots differ in type, so only one return may be compiled for the deduced return type
  // to hold.
  if constexpr (Set == TableSet::transposed) {
    return transposed_slot;
  } else {
    return plain_slot;
  }
}

float2 row_origin(const Warp& warp, int row) {
  return warp.corner + warp.down * static_cast<float>(row);
}

// Turns four pixels, 16 bytes, into 16 floats at a time and leaves the channels in memory order.
// The source may have any alignment, but job.colours must be aligned for a float16.
void yardstick(const Job& job) {
  using Bytes = std::uint8_t __attribute__((vector_size(16), aligned(1)));
  auto* groups = reinterpret_cast<float16*>(job.colours);
  for (int row = 0; row < kRows; ++row) {
    const auto* pixels = reinterpret_cast<const Bytes*>(static_cast<const char*>(job.source->data) +
                                                        row * job.source->row_pitch);
    for (int g = 0; g < kColumns / 4; ++g)
      *groups++ = __builtin_convertvector(pixels[g], float16) * kReadScale;
  }
}

// Calls `call(row, arrays...)` with each row's place among the colours.
template <TableSet Set>
void each_span(const Job& job, auto call) {
  for (int row = 0, first = 0; row < kRows; ++row, first += kColumns) {
    if constexpr (Set == TableSet::transposed) {
      // Channel 2 of row 1 starts at float 2 * 32848 + 512 = 66208.
      const auto channel = [&](int c) { return &job.colours[c * kChannelStride + first]; };
      call(row, channel(0), channel(1), channel(2), channel(3));
    } else {
      // Here `first` counts whole colours, so row 1 starts at float 2048.
      call(row, reinterpret_cast<float4*>(job.colours) + first);
    }
  }
}

template <TableSet Set>
void span_reads(const Job& job) {
  auto* read = Slots<Set>(job.table)[by_set<Set>(transposed::read_array_2d_ff,
                                                 plain::read_array_2d_ff)[job.warp.sampler]];
  each_span<Set>(job, [&](int row, auto*... arrays) {
    // The count of 512 is a multiple of four, so the whole groups that are stored end exactly with
    // the row.
    read(job.source, 0, kColumns, row_origin(job.warp, row), job.warp.across, arrays...);
  });
}

template <TableSet Set>
void span_writes(const Job& job) {
  auto* write =
      Slots<Set>(job.table)[by_set<Set>(transposed::write_array_2d_fi, plain::write_array_2d_fi)];
  each_span<Set>(job,
                 [&](int row, auto*... arrays) { write(job.frame, 0, row, kColumns, arrays...); });
}

// Stores what `read(x, y)` gives for as many points at a time as `first_columns` has lanes.
template <class Lanes>
void each_group(const Job& job, Lanes first_columns, auto read) {
  using Colours = decltype(read(Lanes{}, Lanes{}));
  // A float4 result holds one point and a float16 holds 64 / 16 = 4. This must match the lanes in
  // Lanes, or columns would be skipped or repeated.
  constexpr int kColourBytes = sizeof(float4), kPoints = sizeof(Colours) / kColourBytes;
  auto* results = reinterpret_cast<Colours*>(job.colours);
  const float2 across = job.warp.across;
  for (int row = 0; row < kRows; ++row) {
    const float2 origin = row_origin(job.warp, row);
    // Each row starts again at column 0, while `results` runs on. Four lanes go from 0, 1, 2, 3 to
    // 4, 5, 6, 7.
    Lanes columns = first_columns;
    for (int i = 0; i < kColumns; i += kPoints, columns += static_cast<float>(kPoints)) {
      *results++ = read(columns * across[0] + origin[0], columns * across[1] + origin[1]);
    }
  }
}

void single_reads(const Job& job) {
  auto* read = Slots<TableSet::transposed>(job.table)[transposed::read_2d_ff[job.warp.sampler]];
  each_group(job, 0.0f, [&](float x, float y) { return read(job.source, float2{x, y}); });
}

template <TableSet Set>
void read4(const Job& job) {
  auto* read = Slots<Set>(
      job.table)[by_set<Set>(transposed::read4_2d_ff, plain::read4_2d_ff)[job.warp.sampler]];
  each_group(job, float4{0, 1, 2, 3}, [&](float4 x, float4 y) { return read(job.source, x, y); });
}

template <TableSet Set>
void read8(const Job& job) {
  auto* read = Slots<Set>(
      job.table)[by_set<Set>(transposed::read8_2d_ff, plain::read8_2d_ff)[job.warp.sampler]];
  each_group(job, float8{0, 1, 2, 3, 4, 5, 6, 7},
             [&](float8 x, float8 y) { return read(job.source, x, y); });
}

template <TableSet Set>
void read4_3d(const Job& job) {
  auto* read = Slots<Set>(
      job.table)[by_set<Set>(transposed::read4_3d_ff, plain::read4_3d_ff)[job.warp.sampler]];
  // With slice centres at 0.5 and 1.5, linear filtering has to blend both slices here. Nothing
  // scales this value to the sampler, so it relies on unnormalized coordinates.
  const float4 between_slices = float4{} + 0.8f;
  each_group(job, float4{0, 1, 2, 3},
             [&](float4 x, float4 y) { return read(job.source, x, y, between_slices); });
}

// The order is that of the members of Loops. The plain slots have no single read, hence the null.
template <TableSet Set>
constexpr Loops kLoops{yardstick,
                       span_reads<Set>,
                       read4<Set>,
                       read8<Set>,
                       read4_3d<Set>,
                       span_writes<Set>,
                       Set == TableSet::transposed ? single_reads : nullptr};

}  // namespace

template <>
Loops loops<kLevel>(TableSet set) {
  return set == TableSet::transposed ? kLoops<TableSet::transposed> : kLoops<TableSet::plain>;
}

}  // namespace pixlane::bench
