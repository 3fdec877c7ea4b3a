// A 32-bit float written the way the game's log lines always have shown them: the shortest
// decimal of at most 7 significant digits that reads back as the same float, else 7 digits
// ("1.777778", "2.222222", "1.333333", "0.5", "12"); exponent form from 1E+07 up and below
// 1E-04 ("1.234568E+07", "1E-05"); "Infinity", "-Infinity", "NaN".
#pragma once

#include <string>

namespace eatery {

std::string FloatToText(float value);

}  // namespace eatery
