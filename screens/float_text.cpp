/*
 * Prints with one more digit each time until strtof reads the same float back: 0.5 stops at one
 * digit, 12 at two, 16/9 at the limit of seven.
 */
#include "screens/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eatery {

std::string FloatToText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";
  char text[32];
  for (int digits = 1; digits <= 7; ++digits) {
    std::snprintf(text, sizeof text, "%.*G", digits, static_cast<double>(value));
    if (digits == 7 || std::strtof(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace eatery
