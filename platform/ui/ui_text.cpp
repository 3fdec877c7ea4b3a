#include "platform/ui/ui_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string PathOf(const SceneObject& object) {
  std::string path = object.Name;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name + "/" + path;
  return path;
}

}  // namespace

std::string_view UIText::LaidOutText(int pixelSize, int wrapWidthPixels) const {
  const std::string_view text = Text;
  // Lines are about 1.2 font sizes apart; no character is wider than the font size.
  const std::int64_t size = std::max(pixelSize, 1);
  const std::int64_t lineHeight = size + size / 5 + 1;
  const std::int64_t lines = std::max<std::int64_t>(1, MaxTextPixels / lineHeight);
  std::int64_t fit = static_cast<std::int64_t>(MaxCharacters);
  if (wrapWidthPixels > 0) fit = std::min(fit, lines * std::max<std::int64_t>(1, wrapWidthPixels / size));
  else fit = std::min(fit, std::max<std::int64_t>(1, MaxTextPixels / size));
  // Each "\n" starts a line of its own, so a text of newlines needs no width to be tall.
  std::int64_t kept = 0;
  std::int64_t linesUsed = 1;
  std::size_t end = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    if (kept == fit || linesUsed > lines) {
      end = i;
      break;
    }
    if (text[i] == '\n') ++linesUsed;
    ++kept;
  }
  if (end == text.size()) return text;
  if (!toldCut) {
    toldCut = true;
    Log::Info("UI text " + PathOf(Object()) + ": " + std::to_string(text.size()) + " bytes, laid out the first " +
              std::to_string(kept) + " characters (at most " + std::to_string(MaxCharacters) + ", and " +
              std::to_string(MaxTextPixels) + " pixels tall)");
  }
  return text.substr(0, end);
}

}  // namespace platform
