/*
 * Turns plain lists of points and colours into calls through one of the library's function tables,
 * and back. Build fetches the table for its level and set, lays out the arguments as that set
 * wants them, with place() locating each channel, and makes the call inside watch(). watch() notes
 * the call in the single global g_last_call, runs it and compares the control state. A Failure
 * copies that note into its message, so it has to be created before the next watched call.
 */
#include "build.h"

#include <cstring>

#include "float_environment.h"

namespace pixlane::test {
namespace {

using Transposed = Table<TableSet::transposed>;
using Plain = Table<TableSet::plain>;

// Kept as numbers, since most calls are never printed.
struct {
  BuildName build;
  // Only the pointer is kept, so the text must live until the next call is recorded: a literal, or
  // the buffer of slot_name().
  const char* slot = "no slot";
  int sampler_mode;
  unsigned control_state;
  std::array<std::int64_t, 3> extent;
  std::vector<double> input;
} g_last_call;

template <class Call>
void watch(BuildName build, const char* slot, SamplerMode sampler, const FencedImage& image,
           std::vector<double> input, Call call) {
  // Recorded before the call, so that a Failure thrown inside it, as for a wrong return value,
  // already describes it.
  g_last_call = {build,
                 slot,
                 sampler.bits(),
                 control_state(),
                 {image.extent(0), image.extent(1), image.extent(2)},
                 std::move(input)};
  call();
  if (control_state() != g_last_call.control_state) throw Failure("the control state has changed");
}

int used_lanes(Kind kind) { return kind == Kind::image_1d || kind == Kind::image_2d ? 2 : 3; }

// One single read, waiting for the block to call it from. `Vector` has four lanes.
template <class Vector>
struct SingleRead {
  Transposed table;
  ImageDescriptor image;
  Type type;
  SamplerMode sampler;
  Vector at;

  template <class Result, class Coordinates>
  Colour operator()(transposed::Block<ReadForm<Result, Coordinates>> block) const {
    Coordinates coordinates;
    // Coordinates may have fewer lanes than `at`, never more: just the leading ones are copied.
    std::memcpy(&coordinates, &at, sizeof coordinates);
    const Result colour = table[block[sampler]](&image, coordinates);
    // Integer colours are converted by value, 255 to 255.0f. Unsigned ones pass through int4 as
    // well, which keeps any value below 2^31 positive.
    if constexpr (std::is_same_v<Result, float4>) return std::bit_cast<Colour>(colour);
    return std::bit_cast<Colour>(__builtin_convertvector(std::bit_cast<int4>(colour), float4));
  }

  Colour by_type(auto f, auto i, auto u) const {
    return type == Type::floats            ? (*this)(f)
           : type == Type::signed_integers ? (*this)(i)
                                           : (*this)(u);
  }
};

const char* slot_name(Kind kind, Type type, bool integer_coordinates) {
  // Static so that the returned pointer outlives the function. The next call replaces the text,
  // and watch() then replaces the pointer in g_last_call before it is read.
  static std::string name;
  // In the order of Kind, as "fiu" is in the order of Type: array_2d, signed integers and integer
  // coordinates give read_2d_arr_ii.
  constexpr const char* kKinds[] = {"1d", "2d", "3d", "1d_arr", "2d_arr"};
  name = std::string("read_") + kKinds[static_cast<int>(kind)] + '_' +
         "fiu"[static_cast<int>(type)] + (integer_coordinates ? 'i' : 'f');
  return name.c_str();
}

// Floats that are 16-byte aligned and no more, as a span may be given.
class SpanStorage {
 public:
  // One extra vector makes up for the division rounding down, the other for the shift in data().
  SpanStorage(std::size_t floats, float value) : storage_(floats / 4 + 2, float4{} + value) {}

  float* data() {
    // Starting one vector later when the storage lies on 32 bytes puts the result 16 bytes past
    // such a boundary in either case.
    const bool on_32_bytes = reinterpret_cast<std::uintptr_t>(storage_.data()) % 32 == 0;
    return reinterpret_cast<float*>(storage_.data() + (on_32_bytes ? 1 : 0));
  }

 private:
  std::vector<float4> storage_;
};

}  // namespace

Failure::Failure(const std::string& what) : std::runtime_error(what + "\n" + last_call()) {}

std::string last_call() {
  const auto& [build, slot, sampler_mode, control, extent, input] = g_last_call;
  std::string line = text(build, " ", slot, std::hex, ", sampler_mode 0x", sampler_mode,
                          ", control state 0x", control, std::dec, ", image ", extent, ", input");
  // Ten digits tell any two floats apart and print any 32-bit integer in full.
  for (const double value : input) line += text(" ", std::setprecision(10), value);
  return line;
}

const host::Library& library() {
  // Loaded on first use and kept until the program ends, so the table address in each Build stays
  // usable.
  static const host::Library kLibrary(PIXLANE_LIBRARY);
  return kLibrary;
}

std::vector<BuildName> all_builds() {
  std::vector<BuildName> builds;
  for (const Level level : host::kLevels) {
    builds.insert(builds.end(), {{level, TableSet::transposed}, {level, TableSet::plain}});
  }
  return builds;
}

std::ostream& operator<<(std::ostream& out, BuildName name) {
  return out << host::name_of(name.level)
             << (name.set == TableSet::plain ? "_plain" : "_transposed");
}

std::vector<SamplerMode> legal_samplers() {
  std::vector<SamplerMode> samplers;
  for (const int linear : {0x00, 0x10}) {
    // The values 3 and 4 in the low bits appear only together with 0x08, which makes 16 samplers
    // rather than 20.
    for (const int bits : {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x0B, 0x0C}) {
      samplers.push_back(SamplerMode::from_bits(linear | bits));
    }
  }
  return samplers;
}

// wide_calls takes the level as a template argument, so the run-time level is mapped to an
// instantiation here; anything but SSE3 and SSE41 gets the AVX10 one.
Build::Build(BuildName name)
    : name_(name),
      table_(library().table_address(name.set, name.level)),
      wide_(name.level == Level::SSE3    ? wide_calls<Level::SSE3>(name.set)
            : name.level == Level::SSE41 ? wide_calls<Level::SSE41>(name.set)
                                         : wide_calls<Level::AVX10>(name.set)) {}

Colour Build::read(const FencedImage& image, Kind kind, Type type, SamplerMode sampler,
                   Point at) const {
  using namespace transposed;
  // The fourth lane is no coordinate; the NaN there would show in a result computed from it.
  const SingleRead<float4> call{Transposed(table_), image.descriptor(used_lanes(kind)), type,
                                sampler, float4{at[0], at[1], at[2], kNan}};
  Colour colour;
  watch(name_, slot_name(kind, type, false), sampler, image, {at[0], at[1], at[2]}, [&] {
    // The 1D kinds use a float slot whatever `type` says, so callers pass Type::floats to keep the
    // recorded slot name right.
    colour = kind == Kind::image_1d   ? call(read_1d_ff)
             : kind == Kind::array_1d ? call(read_1d_arr_ff)
             : kind == Kind::image_2d ? call.by_type(read_2d_ff, read_2d_if, read_2d_uf)
             : kind == Kind::image_3d
                 ? call.by_type(read_3d_ff, read_3d_if, read_3d_uf)
                 : call.by_type(read_2d_arr_ff, read_2d_arr_if, read_2d_arr_uf);
  });
  return colour;
}

Colour Build::read(const FencedImage& image, Kind kind, Type type, SamplerMode sampler,
                   Index at) const {
  using namespace transposed;
  const SingleRead<int4> call{Transposed(table_), image.descriptor(used_lanes(kind)), type, sampler,
                              int4{at[0], at[1], at[2], INT32_MIN}};
  Colour colour;
  watch(name_, slot_name(kind, type, true), sampler, image, {at.begin(), at.end()}, [&] {
    // Any kind other than image_2d and image_3d ends up in the array slots.
    colour = kind == Kind::image_2d ? call.by_type(read_2d_fi, read_2d_ii, read_2d_ui)
             : kind == Kind::image_3d
                 ? call.by_type(read_3d_fi, read_3d_ii, read_3d_ui)
                 : call.by_type(read_2d_arr_fi, read_2d_arr_ii, read_2d_arr_ui);
  });
  return colour;
}

// Takes exactly four or eight points; the buffers in read_lanes() hold no more than eight.
Colours Build::read_2d(const FencedImage& image, SamplerMode sampler, const Points& points) const {
  return points.size() == 4 ? read_lanes("read4_2d_ff", wide_.read4_2d, 2, image, sampler, points)
                            : read_lanes("read8_2d_ff", wide_.read8, 2, image, sampler, points);
}

Colours Build::read4_3d(const FencedImage& image, SamplerMode sampler, const Points& points) const {
  return read_lanes("read4_3d_ff", wide_.read4_3d, 3, image, sampler, points);
}

Colours Build::read_lanes(const char* slot, WideCalls::Read* call, int axes,
                          const FencedImage& image, SamplerMode sampler,
                          const Points& points) const {
  float coordinates[3][8]{}, result[32];
  std::vector<double> input;
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (int axis = 0; axis < axes; ++axis) input.push_back(coordinates[axis][i] = points[i][axis]);
  }
  const ImageDescriptor descriptor = image.descriptor(axes);
  watch(name_, slot, sampler, image, std::move(input), [&] {
    call(table_, sampler, &descriptor, coordinates[0], coordinates[1], coordinates[2], result);
  });

  Colours colours(points.size());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // Channel 1 of colour 2 among four is float 1 * 4 + 2 = 6 from a transposed table and 4 * 2 +
    // 1 = 9 from a plain one.
    for (int c = 0; c < 4; ++c) colours[i][c] = result[place(i, c, colours.size())];
  }
  return colours;
}

Colours Build::read_array(const FencedImage& image, SamplerMode sampler,
                          const SpanArguments& span) const {
  // Every array has a margin of one lane group at each end.
  constexpr float kUntouched = -7.0f;
  // Whole groups are stored, so a count of 5 gives 8 colours. For SIZE_MAX - 2 the sum wraps to 0,
  // which leaves just the margins.
  Colours colours((span.count + 3) / 4 * 4);
  const std::size_t room = colours.size() + 8;
  SpanStorage storage(4 * room, kUntouched);
  // Skips the first margin. With 8 colours `room` is 16, so the transposed channels start at
  // floats 4, 20, 36 and 52 and the plain array at 16. These are multiples of 4, which keeps the
  // 16-byte alignment.
  const auto output = [&](int c) { return storage.data() + place(4, c, room); };

  const ImageDescriptor descriptor = image.descriptor();
  const auto [origin, step, start, count] = span;
  const auto call = [&](auto read, auto*... outputs) {
    if (read(&descriptor, span.start, span.count, span.origin, span.step, outputs...) != 0) {
      throw Failure("a span read must return 0");
    }
  };
  watch(name_, "read_array_2d_ff (origin, step, start, count)", sampler, image,
        {origin[0], origin[1], step[0], step[1], static_cast<double>(start),
         static_cast<double>(count)},
        [&] {
          if (transposed()) {
            call(Transposed(table_)[transposed::read_array_2d_ff[sampler]], output(0), output(1),
                 output(2), output(3));
          } else {
            call(Plain(table_)[plain::read_array_2d_ff[sampler]],
                 reinterpret_cast<float4*>(output(0)));
          }
        });

  for (std::size_t i = 0; i < room; ++i) {
    const bool in_margin = i < 4 || i >= room - 4;
    for (int c = 0; c < 4; ++c) {
      const float value = storage.data()[place(i, c, room)];
      // A margin must still hold the marker and every other float must have lost it. Colours made
      // from bytes are never -7, and a NaN compares unequal to it, so neither is mistaken for an
      // untouched float.
      if ((value == kUntouched) != in_margin)
        throw Failure("not exactly the whole groups were stored");
      if (!in_margin) colours[i - 4][c] = value;
    }
  }
  return colours;
}

void Build::write_group(const FencedImage& image, int x, int y, const Colours& colours) const {
  // Each argument holds four floats for the first four pixels, then four for the next.
  float4 halves[4][2]{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (int c = 0; c < 4; ++c) {
      // `at / 4` is the argument, `i / 4` its half and `at % 4` the lane. Channel 1 of colour 6
      // goes to halves[1][1][2] when transposed and to halves[2][1][1] when plain.
      const std::size_t at = place(i % 4, c, 4);
      halves[at / 4][i / 4][at % 4] = colours[i][c];
    }
  }
  const ImageDescriptor descriptor = image.descriptor();
  const bool eight = colours.size() == 8;
  watch(name_, eight ? "write8_2d_fi" : "write4_2d_fi", {}, image, {1.0 * x, 1.0 * y}, [&] {
    if (eight)
      return wide_.write8(table_, &descriptor, reinterpret_cast<float*>(halves), int2{x, y});
    auto* write4 = transposed() ? Transposed(table_)[transposed::write4_2d_fi]
                                : Plain(table_)[plain::write4_2d_fi];
    write4(&descriptor, halves[0][0], halves[1][0], halves[2][0], halves[3][0], int2{x, y});
  });
}

void Build::write_array(const FencedImage& image, int x, int y, const Colours& colours,
                        bool eight_wide) const {
  // There are no margins here: a count of 5 gets room for 8 colours, with zeros after the last,
  // while the writer is told the exact count.
  const std::size_t count = colours.size(), room = (count + 3) / 4 * 4;
  SpanStorage storage(4 * room, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    for (int c = 0; c < 4; ++c) storage.data()[place(i, c, room)] = colours[i][c];
  }
  const auto source = [&](int c) { return storage.data() + place(0, c, room); };

  const ImageDescriptor descriptor = image.descriptor();
  const auto call = [&](auto write, const auto*... sources) {
    if (write(&descriptor, x, y, count, sources...) != 1)
      throw Failure("a span write must return 1");
  };
  watch(name_, eight_wide ? "write8_array_2d_fi" : "write_array_2d_fi", {}, image,
        {1.0 * x, 1.0 * y, static_cast<double>(count)}, [&] {
          // `eight_wide` selects a slot only in a transposed table; with a plain one it would
          // change nothing but the recorded name.
          if (transposed()) {
            const auto slot =
                eight_wide ? transposed::write8_array_2d_fi : transposed::write_array_2d_fi;
            call(Transposed(table_)[slot], source(0), source(1), source(2), source(3));
          } else {
            call(Plain(table_)[plain::write_array_2d_fi], reinterpret_cast<float4*>(source(0)));
          }
        });
}

}  // namespace pixlane::test
