// The caller's floating-point control state.
#pragma once

#include <pmmintrin.h>

#include <ostream>

namespace pixlane::test {

// As bits of the control register.
enum class Environment : unsigned {
  to_nearest = _MM_ROUND_NEAREST,
  downward = _MM_ROUND_DOWN,
  upward = _MM_ROUND_UP,
  toward_zero = _MM_ROUND_TOWARD_ZERO,
  no_denormals = _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON,
  // Flushes denormal results to zero but still reads denormal inputs as they are, unlike
  // no_denormals.
  upward_flushing = _MM_ROUND_UP | _MM_FLUSH_ZERO_ON,
};
inline constexpr Environment kEnvironments[] = {
    Environment::to_nearest,  Environment::downward,     Environment::upward,
    Environment::toward_zero, Environment::no_denormals, Environment::upward_flushing};

// Drops the sticky exception flags, which ordinary arithmetic raises, so that two states can be
// compared.
inline unsigned control_state() { return _mm_getcsr() & ~_MM_EXCEPT_MASK; }

class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(Environment environment) {
    // Replaces the whole register. All exceptions are masked, so NaNs and overflows in the inputs
    // do not trap.
    _mm_setcsr(_MM_MASK_MASK | static_cast<unsigned>(environment));
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() { _mm_setcsr(saved_); }

 private:
  // Initialized before the constructor's body runs, so it holds the caller's state.
  unsigned saved_ = _mm_getcsr();
};

}  // namespace pixlane::test
