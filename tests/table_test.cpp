// What every slot holds, by the names in the library's symbol table.
#include <dlfcn.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "fixtures.h"

namespace pixlane::test {
namespace {

// Joined to a rule from broken_rule, this gives the full symbol name of a handler; by itself it
// tells handler slots from working ones.
const std::string kHandler = "__illegal_sampler_mode__";

// The name of the local function in each slot.
std::vector<std::string> slot_names(const Build& build) {
  Dl_info loaded{};
  dladdr(build.table_address(), &loaded);
  const std::unique_ptr<FILE, int (*)(FILE*)> listing(
      popen("nm --defined-only '" PIXLANE_LIBRARY "'", "r"), pclose);
  // Keyed by run-time address. nm prints offsets in hexadecimal relative to the library's load
  // address, so dli_fbase is added to make them comparable with the pointers in the table. Type
  // "t" is a local symbol in the code section; exported functions carry "T" and are left out.
  std::map<std::uintptr_t, std::string> names;
  for (char line[4096]; std::fgets(line, sizeof line, listing.get()) != nullptr;) {
    std::uintptr_t offset = 0;
    std::string type, name;
    std::istringstream(line) >> std::hex >> offset >> type >> name;
    if (type == "t") names[reinterpret_cast<std::uintptr_t>(loaded.dli_fbase) + offset] = name;
  }

  const auto* table = static_cast<const std::uintptr_t*>(build.table_address());
  // A read takes 256 slots, one for each sampler byte, and any other operation takes one: 24 * 256
  // + 11 = 6155 for the transposed table, 4 * 256 + 3 = 1027 for the other.
  std::vector<std::string> slots(build.transposed() ? 6155 : 1027);
  // An address that matches no local function yields an empty name, so a wrong pointer shows up as
  // a failed comparison in the test.
  for (std::size_t slot = 0; slot < slots.size(); ++slot) slots[slot] = names[table[slot]];
  return slots;
}

// The operations in the order of their slots, without reference to slots.h.
std::vector<std::string> operations(bool transposed) {
  if (!transposed) {
    return {"read4_2d_ff",       "read4_3d_ff", "write4_2d_fi", "read_array_2d_ff",
            "write_array_2d_fi", "read8_2d_ff", "write8_2d_fi"};
  }
  return {"read_1d_ff",     "read_2d_fi",       "read_2d_ff",        "read4_2d_ff",
          "read_3d_fi",     "read_3d_ff",       "read4_3d_ff",       "read_1d_arr_ff",
          "read_2d_arr_fi", "read_2d_arr_ff",   "write_2d_fi",       "write4_2d_fi",
          "write_3d_fi",    "read_array_2d_ff", "write_array_2d_fi", "read_2d_ii",
          "read_2d_if",     "read_3d_ii",       "read_3d_if",        "read_2d_arr_ii",
          "read_2d_arr_if", "write_2d_ii",      "write_3d_ii",       "read_2d_ui",
          "read_2d_uf",     "read_3d_ui",       "read_3d_uf",        "read_2d_arr_ui",
          "read_2d_arr_uf", "write_2d_ui",      "write_3d_ui",       "convert_pixel",
          "read8_2d_ff",    "write8_2d_fi",     "write8_array_2d_fi"};
}

// The rule that a sampler_mode breaks first, or "" if it is legal.
std::string broken_rule(const std::string& operation, int bits) {
  // The last letter of the suffix gives the coordinate type and the one before it the colour type:
  // read_2d_fi has float colours and integer coordinates, read_2d_if the reverse. An _ii or _ui
  // read does not count as integer_colour, because the rules for integer coordinates already
  // reject its linear filter.
  const bool integer_coords = operation.back() == 'i';
  const bool integer_colour = !integer_coords && !operation.ends_with("ff");
  // For these two operations, 0x14 (linear, unnormalized, address mode 4) skips the integer colour
  // rule and falls through to the last one, so the expected handler is the one for
  // clamp_mirrored_repeat.
  const bool misfiled =
      bits == 0x14 && (operation == "read_3d_if" || operation == "read_2d_arr_if");
  // The address mode is in bits 0 to 2, the normalized flag in bit 3, the filter in bits 4 and 5
  // and the mip mode in bits 6 and 7.
  const int address = bits & 7, filter = bits >> 4 & 3, mip = bits >> 6;
  const bool normalized = (bits & 8) != 0;
  // The order matters, since a mode can break several rules and only the first names the handler.
  // For example, 0x53 on a float read has both mip mode 1 and address mode 3 without normalized
  // coordinates, and gets the mip rule.
  const std::pair<bool, const char*> rules[] = {
      {mip == 1, "linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {mip == 2, "anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {mip == 3, "unknown_mip_mode"},
      {filter == 2, "anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {filter == 3, "unknown_filter_mode"},
      {address > 4, "unknown_address_mode"},
      {integer_coords && address == 3, "integer_coords_may_not_use_clamp_repeat"},
      {integer_coords && address == 4, "integer_coords_may_not_use_clamp_mirrored_repeat"},
      {integer_coords && normalized, "integer_coords_may_not_use_normalized_coords"},
      {integer_coords && filter == 1, "integer_coords_must_use_nearest_filter_mode"},
      {integer_colour && filter == 1 && !misfiled,
       "read_imagei_and_read_imageu_must_use_nearest_filter_mode"},
      {!normalized && address == 3, "clamp_repeat_must_use_normalized_coords"},
      {!normalized && address == 4, "clamp_mirrored_repeat_must_use_normalized_coords"}};
  for (const auto& [broken, rule] : rules) {
    if (broken) return rule;
  }
  return "";
}

// Gives the name, without prefix and suffix, of the function that serves a legal mode. Call it
// only when broken_rule returned "", as address modes above 4 would index past kAddress.
std::string read_name(std::string operation, int bits) {
  constexpr const char* kAddress[] = {"_clamp_none", "_clamp", "_clamp_edge", "_clamp_repeat",
                                      "_clamp_mirrored_repeat"};
  // One-dimensional reads have functions of their own only for linear filtering with _clamp; in
  // the other modes their slots hold the two-dimensional function. Position 5 is the digit, so
  // read_1d_arr_ff becomes read_2d_arr_ff.
  if (operation.starts_with("read_1d") && bits != 0x11 && bits != 0x19) operation[5] = '2';
  // Reads at integer coordinates have just one legal filter and normalization, so their names
  // leave both out: read_2d_fi with mode 2 is read_2d_fi_clamp_edge.
  if (operation.back() == 'f') {
    operation += (bits & 0x08) != 0 ? "_normalized" : "_unnormalized";
    operation += (bits & 0x10) != 0 ? "_linear" : "_nearest";
  }
  return operation + kAddress[bits & 7];
}

TEST_P(EveryBuild, EverySlotHoldsTheFunctionOfItsName) {
  const std::string suffix = text(build().transposed() ? "_transposed" : "", "_unorm8_argb_",
                                  host::name_of(build().level()));
  std::vector<std::string> expected;
  for (const std::string& operation : operations(build().transposed())) {
    // Writes take no sampler mode and fill a single slot, yet their names still end in
    // _clamp_none; convert_pixel has no such part.
    if (!operation.starts_with("read")) {
      expected.push_back(
          text("__", operation, operation == "convert_pixel" ? "" : "_clamp_none", suffix));
      continue;
    }
    for (int bits = 0; bits < 256; ++bits) {
      const std::string rule = broken_rule(operation, bits);
      expected.push_back(rule.empty() ? text("__", read_name(operation, bits), suffix)
                                      : kHandler + rule);
    }
  }

  const std::vector<std::string> names = slot_names(build());
  // The sizes must agree before the loop indexes both vectors. The loop then stops at the first
  // mismatch, because one shifted slot would make those after it differ too.
  ASSERT_EQ(names.size(), expected.size());
  for (std::size_t slot = 0; slot < names.size(); ++slot)
    ASSERT_EQ(names[slot], expected[slot]) << "slot " << slot;
}

// Each distinct handler is called once, however many slots share it. The call passes no arguments,
// whatever the slot's real signature, and EXPECT_EXIT runs it in a child process so that the abort
// does not end the test run.
TEST_P(EveryBuild, EachHandlerPrintsItsNameAndAborts) {
  const auto* table = static_cast<void (*const*)()>(build().table_address());
  const std::vector<std::string> names = slot_names(build());
  std::set<std::string> called;
  for (std::size_t slot = 0; slot < names.size(); ++slot) {
    if (!names[slot].starts_with(kHandler) || !called.insert(names[slot]).second) continue;
    EXPECT_EXIT(table[slot](), testing::KilledBySignal(SIGABRT), "^pixlane: " + names[slot] + "\n");
  }
  // The smaller table has only float reads at float coordinates, which can break 8 of the rules;
  // the four for integer coordinates and the one for integer colours make 13.
  EXPECT_EQ(called.size(), build().transposed() ? 13 : 8);
}

}  // namespace
}  // namespace pixlane::test
