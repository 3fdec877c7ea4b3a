/* What the desktop C library's float functions need of its internal headers, for compiling them
   with emscripten (scripts/build-web-deps.sh). Only the value each function returns matters here:
   floating-point exception flags are not raised on purpose, and errno is set as the sources say. */
#ifndef EATERY_WEB_LIBC_MATH_PRIVATE_H
#define EATERY_WEB_LIBC_MATH_PRIVATE_H

#include <errno.h>
#include <stdint.h>
#include <string.h>

#define attribute_hidden
#ifndef __glibc_likely
#define __glibc_likely(cond) __builtin_expect((cond), 1)
#define __glibc_unlikely(cond) __builtin_expect((cond), 0)
#endif
#define __set_errno(value) (errno = (value))
#define HIGH_ORDER_BIT_IS_SET_FOR_SNAN 0

#define GET_FLOAT_WORD(word, value) \
  do {                              \
    float from_ = (value);          \
    uint32_t to_;                   \
    memcpy(&to_, &from_, 4);        \
    (word) = to_;                   \
  } while (0)
#define SET_FLOAT_WORD(value, word) \
  do {                              \
    uint32_t from_ = (word);        \
    float to_;                      \
    memcpy(&to_, &from_, 4);        \
    (value) = to_;                  \
  } while (0)

#define math_force_eval(x)                       \
  do {                                           \
    __typeof(x) forced_ = (x);                   \
    __asm__ __volatile__("" : : "m"(forced_));   \
  } while (0)
#define math_opt_barrier(x)          \
  ({                                 \
    __typeof(x) barrier_ = (x);      \
    __asm__("" : "+m"(barrier_));    \
    barrier_;                        \
  })
#define math_check_force_underflow(x) \
  do {                                \
  } while (0)
#define math_narrow_eval(x) (x)

#define libm_alias_float(from, to)
#define libm_alias_finite(from, to)

float __ieee754_acosf(float);
float __ieee754_atan2f(float, float);
float __atanf(float);
float __kernel_tanf(float, float, int);
float __sinf(float);
float __cosf(float);
float __tanf(float);
float __math_invalidf(float);

#endif
