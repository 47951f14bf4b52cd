#include <csignal>
#include <iostream>

#include "fixtures.h"

namespace pixlane::test {

INSTANTIATE_TEST_SUITE_P(, EveryBuild, testing::ValuesIn(all_builds()),
                         testing::PrintToStringParamName());

INSTANTIATE_TEST_SUITE_P(, EveryLevel,
                         testing::Values(BuildName{Level::SSE3, TableSet::transposed},
                                         BuildName{Level::SSE41, TableSet::transposed},
                                         BuildName{Level::AVX10, TableSet::transposed}),
                         testing::PrintToStringParamName());

// A call that hits a fence, or an instruction of another level, is named before the process dies.
void name_last_call(int signal) {
  std::cerr << "signal " << signal << " in or after: " << last_call() << "\n";
  std::signal(signal, SIG_DFL);
}

}  // namespace pixlane::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (const int signal : {SIGSEGV, SIGILL}) std::signal(signal, pixlane::test::name_last_call);
  return RUN_ALL_TESTS();
}
