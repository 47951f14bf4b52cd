// The timed loops. loops.cpp is compiled once for each level, as a host's kernels would be.
#pragma once

#include "pixlane/pixlane.h"

namespace pixlane::bench {

// Every loop goes once over a frame of this many pixels.
inline constexpr int kColumns = 512, kRows = 64, kFramePixels = kColumns * kRows;

// The floats from one channel's array to the next. The margin keeps them out of one cache set.
inline constexpr int kChannelStride = kFramePixels + 80;

// Pixel (x, y) of the frame shows the source at corner + x * across + y * down.
struct Warp {
  SamplerMode sampler;
  float2 corner, across, down;
};

struct Job {
  const void* table;
  const ImageDescriptor *source, *frame;
  float* colours;  // room for four channels
  Warp warp;
};

using Loop = void(const Job&);

struct Loops {
  Loop* yardstick;  // turns bytes into floats and does nothing else
  Loop *span_reads, *read4, *read8, *read4_3d, *span_writes;
  Loop* single_reads;  // null for a plain table
};

template <Level AtLevel>
Loops loops(TableSet set);

}  // namespace pixlane::bench
