#pragma once

// Whether the tests run under the address sanitizer. The sanitized build
// instruments the program's code and only links the tests' own code with the
// sanitizers' run time, so a test cannot ask the compiler: it asks whether
// that run time, which defines __asan_init, is in the program.

extern "C" void __asan_init() __attribute__((weak));

namespace corvane::testing {

inline bool UnderAddressSanitizer() { return &__asan_init != nullptr; }

}  // namespace corvane::testing
