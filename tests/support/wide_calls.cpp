/*
 * Gives callers without vector types a way to make the four- and eight-wide calls. Each entry
 * loads plain floats into vectors, picks a function from the table it is handed and, for reads,
 * stores the result back. wide_calls chooses between the plain and the transposed set of slots,
 * and the table passed later must be of that same set.
 */
#include "wide_calls.h"

#include <cstring>

namespace pixlane::test {
namespace {

constexpr Level kLevel = Level::PIXLANE_LEVEL;

template <class Vector>
Vector load(const float* from) {
  Vector vector;
  // Copying bytes means `from` need not be aligned, but it must hold as many floats as the vector.
  std::memcpy(&vector, from, sizeof vector);
  return vector;
}

template <class Vector>
void store(float* to, const Vector& vector) {
  std::memcpy(to, &vector, sizeof vector);
}

template <TableSet Set, auto Read4, auto Read4Volume, auto Read8, auto Write8>
WideCalls calls_through() {
  using Slots = LevelTable<Set, kLevel>;
  // The lambdas capture nothing and get the table with each call. The unnamed pointer is the z
  // that a 2D read does not use.
  return {[](const void* table, SamplerMode sampler, const ImageDescriptor* image, const float* x,
             const float* y, const float*, float* result) {
            store(result, Slots(table)[Read4[sampler]](image, load<float4>(x), load<float4>(y)));
          },
          [](const void* table, SamplerMode sampler, const ImageDescriptor* image, const float* x,
             const float* y, const float* z, float* result) {
            store(result, Slots(table)[Read4Volume[sampler]](image, load<float4>(x),
                                                             load<float4>(y), load<float4>(z)));
          },
          [](const void* table, SamplerMode sampler, const ImageDescriptor* image, const float* x,
             const float* y, const float*, float* result) {
            store(result, Slots(table)[Read8[sampler]](image, load<float8>(x), load<float8>(y)));
          },
          [](const void* table, const ImageDescriptor* image, const float* arguments, int2 at) {
            // `arguments` holds four runs of eight floats, one after another.
            Slots{table}[Write8](image, load<float8>(arguments), load<float8>(arguments + 8),
                                 load<float8>(arguments + 16), load<float8>(arguments + 24), at);
          }};
}

}  // namespace

template <>
WideCalls wide_calls<kLevel>(TableSet set) {
  if (set == TableSet::plain) {
    using namespace plain;
    return calls_through<TableSet::plain, read4_2d_ff, read4_3d_ff, read8_2d_ff, write8_2d_fi>();
  }
  using namespace transposed;
  return calls_through<TableSet::transposed, read4_2d_ff, read4_3d_ff, read8_2d_ff, write8_2d_fi>();
}

}  // namespace pixlane::test
