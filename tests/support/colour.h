// Colours as the tests hold them, and how they are compared and printed.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "pixlane/pixlane.h"

namespace pixlane::test {

using Colour = std::array<float, 4>;  // R, G, B, A
using Colours = std::vector<Colour>;
using Point = std::array<float, 3>;  // x, y, and z or the layer
using Points = std::vector<Point>;
using Pixel = std::array<std::uint8_t, 4>;  // A, R, G, B

inline constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Bit for bit, except that any NaN equals any other.
inline bool same_bits(const Colour& a, const Colour& b) {
  for (int c = 0; c < 4; ++c) {
    const bool same = std::bit_cast<std::uint32_t>(a[c]) == std::bit_cast<std::uint32_t>(b[c]);
    if (!same && !(std::isnan(a[c]) && std::isnan(b[c]))) return false;
  }
  return true;
}

template <class T, std::size_t N>
std::ostream& operator<<(std::ostream& out, const std::array<T, N>& values) {
  for (std::size_t i = 0; i < N; ++i) out << (i == 0 ? "(" : ", ") << +values[i];
  return out << ")";
}

template <class T>
std::ostream& operator<<(std::ostream& out, const std::vector<T>& values) {
  for (const T& value : values) out << value;
  return out;
}

// Joins its arguments, with floats in enough digits to be read back exactly.
template <class... Pieces>
std::string text(const Pieces&... pieces) {
  std::ostringstream out;
  out << std::setprecision(9);
  (out << ... << pieces);
  return out.str();
}

}  // namespace pixlane::test
