#pragma once

// The libFuzzer entry point over one invariant check: a broken invariant or
// an exception the engine did not turn into a failure box stops the fuzzer
// with the reason, and the input is kept as a crash file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "fuzz/checks/text_rows.h"

namespace tallowmere::fuzz {

inline int RunCheck(void (*check)(std::string_view), const std::uint8_t* data, std::size_t size) {
  try {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Violation& violation) {
    std::fprintf(stderr, "\nINVARIANT BROKEN: %s\n", violation.what());
    std::abort();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "\nUNEXPECTED EXCEPTION: %s\n", error.what());
    std::abort();
  }
  return 0;
}

}  // namespace tallowmere::fuzz

#define TALLOWMERE_FUZZ_TARGET(check)                                                 \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    return tallowmere::fuzz::RunCheck(check, data, size);                             \
  }
