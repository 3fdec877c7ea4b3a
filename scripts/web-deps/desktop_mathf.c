/* The public names of the desktop C library's float functions that differ from the browser's
   (emscripten's musl computes acosf, atan2f, atanf, tanf, sinf and cosf by other formulas, a last
   bit apart on many inputs, which moves the edges of curves and round joins in the SVG
   rasteriser). Linked into the browser's programs, these replace musl's; the functions themselves
   are compiled from the desktop's own sources (scripts/build-web-deps.sh). */
#include <math.h>

#include "math_private.h"

float __math_invalidf(float x) { return (x - x) / (x - x); }

float acosf(float x) { return __ieee754_acosf(x); }
float atan2f(float y, float x) { return __ieee754_atan2f(y, x); }
float atanf(float x) { return __atanf(x); }
float tanf(float x) { return __tanf(x); }
float sinf(float x) { return __sinf(x); }
float cosf(float x) { return __cosf(x); }
