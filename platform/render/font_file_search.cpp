/*
 * Asks fontconfig for its best match and checks the answer's family and weight, because
 * FcFontMatch offers the nearest font it has when the wanted one is absent.
 */
#include "platform/render/font_file_search.h"

#include <fontconfig/fontconfig.h>

namespace platform {

std::string FindDejaVuSans(bool bold) {
  std::string found;
  if (!FcInit()) return found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
  if (!pattern) return found;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    const bool isDejaVu = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                          std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans";
    // A match that reports no weight is accepted as it is.
    const bool weightFits = FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch ||
                            (bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_BOLD);
    // The strings belong to the match pattern, so the path is copied into `found` before that
    // pattern is destroyed.
    if (isDejaVu && weightFits && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

const char* FontSearchName() { return "fontconfig"; }

}  // namespace platform
