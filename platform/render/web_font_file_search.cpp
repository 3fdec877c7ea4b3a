#include "platform/render/font_file_search.h"

namespace platform {

// A page sees no system fonts: the preloaded files at the fallback path are the ones.
std::string FindDejaVuSans(bool /*bold*/) { return {}; }

const char* FontSearchName() { return "no system fonts in a browser"; }

}  // namespace platform
