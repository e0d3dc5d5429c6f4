// FuzzCheck: a broken property found by a fuzz target. It prints why and aborts, so libFuzzer
// keeps the input as a crash artifact; use it for facts the code promises, never for style.
#pragma once
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, why)                                                        \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "fuzz property broken at %s:%d: %s\n", __FILE__, __LINE__, why); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)
