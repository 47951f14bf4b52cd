// Times each kind of work for every table that the processor can run. The `yardsticks` column is
// the one to read: the cost in multiples of a loop that only turns the same bytes into floats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "host.h"
#include "loops.h"

namespace pixlane::bench {
namespace {

// The "halve" workload reaches furthest right without leaving the image, to x = 3 + 2 * 511 =
// 1025.
constexpr host::Extent kSource{1080, 560, 2};

using LoopMember = decltype(&Loops::yardstick);

struct Workload {
  const char* name;
  LoopMember loop;
  Warp warp;  // in pixels
};

// Warps are given in pixels even where the sampler is normalized; in_sampler_units converts them
// later. The single, read4 and read8 entries share one warp and sampler, so their results can be
// compared directly.
std::vector<Workload> workloads() {
  using enum AddressMode;
  const auto nearest = [](AddressMode address) {
    return SamplerMode{Coords::unnormalized, FilterMode::nearest, address};
  };
  const auto linear = [](AddressMode address, Coords coords = Coords::unnormalized) {
    return SamplerMode{coords, FilterMode::linear, address};
  };
  const auto scaled = [](SamplerMode sampler, float2 corner, float step) {
    return Warp{sampler, corner, {step, 0}, {0, step}};
  };
  // The steps have a length of almost 1 (0.92² + 0.39² = 0.9985), so this turns the view by about
  // 23 degrees and hardly scales it.
  const auto turned = [](SamplerMode sampler, float2 corner = {30.2f, 3.7f}) {
    return Warp{sampler, corner, {0.92f, 0.39f}, {-0.39f, 0.92f}};
  };
  const SamplerMode edge = linear(clamp_edge),
                    normalized_edge = linear(clamp_edge, Coords::normalized);
  // Most views stay inside the source. "turn_border" starts left of it, at x = -15.2, and
  // "turn_repeat" runs past its right and bottom edges, so that their address modes have work to
  // do.
  return {
      {"copy", &Loops::span_reads, scaled(nearest(clamp), float2{4.5f, 2.5f}, 1)},
      {"shift", &Loops::span_reads, scaled(edge, float2{4.2f, 2.9f}, 1)},
      {"halve", &Loops::span_reads, scaled(edge, float2{3, 3}, 2)},
      {"zoom", &Loops::span_reads, scaled(edge, float2{4.2f, 2.9f}, 0.63f)},
      {"quarter_turn", &Loops::span_reads, {edge, {80.2f, 2.9f}, {0, 1}, {-1, 0}}},
      {"turn_edge", &Loops::span_reads, turned(edge)},
      {"turn_border", &Loops::span_reads, turned(linear(clamp), float2{-15.2f, 3.7f})},
      {"turn_repeat", &Loops::span_reads,
       turned(linear(clamp_repeat, Coords::normalized), float2{850.2f, 470.7f})},
      {"turn_nearest", &Loops::span_reads, turned(nearest(clamp_edge))},
      {"single", &Loops::single_reads, turned(normalized_edge)},
      {"read4", &Loops::read4, turned(normalized_edge)},
      {"read8", &Loops::read8, turned(normalized_edge)},
      {"trilinear", &Loops::read4_3d, turned(edge)},
      {"write", &Loops::span_writes, {}},
  };
}

Warp in_sampler_units(Warp warp) {
  if (warp.sampler.normalized_coords == Coords::unnormalized) return warp;
  // Dividing lane by lane turns a step of 0.92 pixels along x into 0.92 / 1080 of the width.
  const float2 size{kSource.width, kSource.height};
  return {warp.sampler, warp.corner / size, warp.across / size, warp.down / size};
}

// Takes the fastest of 50 rounds, since interruptions can only make a round slower.
double best_seconds(Loop* loop, const Job& job) {
  std::chrono::duration<double> best = std::chrono::hours(1);
  for (int round = 0; round < 50; ++round) {
    const auto begin = std::chrono::steady_clock::now();
    loop(job);
    // The clock's difference has its own duration type, so std::min must be told which type to
    // compare in.
    best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - begin);
  }
  return best.count();
}

// The yardstick runs first, which also fills job.colours with floats before a write loop reads
// them. The counter comes from rounds of its own, apart from the benchmark library's timing: 60 µs
// against a yardstick of 20 µs gives 3.
void measure(benchmark::State& state, Loop* loop, Loop* yardstick, const Job& job) {
  const double yardstick_seconds = best_seconds(yardstick, job);
  while (state.KeepRunning()) loop(job);
  state.counters["yardsticks"] = best_seconds(loop, job) / yardstick_seconds;
}

void register_table(Level level, TableSet set, Job job) {
  // Any level other than the first two gets the AVX10 loops, so a new level needs a branch of its
  // own.
  const Loops timed = level == Level::SSE3    ? loops<Level::SSE3>(set)
                      : level == Level::SSE41 ? loops<Level::SSE41>(set)
                                              : loops<Level::AVX10>(set);
  const std::string table =
      std::string(host::name_of(level)) + (set == TableSet::plain ? "/plain/" : "/transposed/");
  for (const Workload& workload : workloads()) {
    if (timed.*workload.loop == nullptr) continue;
    // `job` is this function's own copy, and each registration stores another, so changing the
    // warp here leaves earlier workloads alone.
    job.warp = in_sampler_units(workload.warp);
    benchmark::RegisterBenchmark((table + workload.name).c_str(), measure, timed.*workload.loop,
                                 timed.yardstick, job)
        ->Unit(benchmark::kMicrosecond);
  }
}

void run() {
  std::vector<std::uint32_t> source_pixels(kSource.width * kSource.height * kSource.depth),
      frame_pixels(kFramePixels);
  // The generator has its default seed, so every run reads the same pixels.
  std::ranges::generate(source_pixels, std::mt19937());
  // The array takes 525,568 bytes, which is a lot for a stack. The alignment suits the 64-byte
  // vectors that the loops store through.
  alignas(64) static float colours[4 * kChannelStride];
  const std::int64_t row_pitch = kSource.width * kPixelBytes;
  const ImageDescriptor source =
      host::describe_image(source_pixels.data(), kSource, row_pitch, kSource.height * row_pitch);
  const ImageDescriptor frame =
      host::describe_image(frame_pixels.data(), {kColumns, kRows}, kColumns * kPixelBytes);

  // The registered jobs keep table addresses as well as pointers to the descriptors, so the
  // library and the locals above must live until the benchmarks have run.
  const host::Library library(PIXLANE_LIBRARY);
  for (const Level level : host::kLevels) {
    // Without this check, table_address would throw and end the whole run.
    if (!host::processor_has(level)) continue;
    for (const TableSet set : {TableSet::transposed, TableSet::plain}) {
      // The warp stays empty here because register_table sets it for each workload.
      register_table(level, set, {library.table_address(set, level), &source, &frame, colours, {}});
    }
  }
  benchmark::RunSpecifiedBenchmarks();
}

}  // namespace
}  // namespace pixlane::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so whatever is left is an error.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  pixlane::bench::run();
}
