// Programmer mistakes: stop with a message saying how to fix it.
#pragma once

#include <cstdio>
#include <cstdlib>

// Reports the failed condition, its place and a C-string `message` on stderr, then aborts; nothing
// here depends on NDEBUG, so release builds check too. The do/while (false) makes each use one
// statement, even under an unbraced if.
#define PLATFORM_ASSERT(condition, message)                                                        \
  do {                                                                                             \
    if (!(condition)) {                                                                            \
      std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", __FILE__, __LINE__, #condition, \
                   message);                                                                       \
      std::abort();                                                                                \
    }                                                                                              \
  } while (false)
