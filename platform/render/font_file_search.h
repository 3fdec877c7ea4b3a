// Where the system keeps DejaVu Sans: the desktop asks fontconfig (font_file_search.cpp); a
// browser page has no system fonts (web_font_file_search.cpp), and the font library falls back
// to the files its build preloads.
#pragma once

#include <string>

namespace platform {

// The file of the system's best match for DejaVu Sans, regular or bold, when that match is DejaVu
// Sans of that weight; "" otherwise.
std::string FindDejaVuSans(bool bold);
// How the search is named in an error ("fontconfig").
const char* FontSearchName();

}  // namespace platform
