/*
 * Decides whether a name may be shown by walking its UTF-8 bytes one code point at a time and
 * returning the first problem met. DisplayNameProblem drives the walk: NextCodePoint decodes and
 * moves the position on, and IsNameCharacter tests the result. Lengths are counted in code points,
 * not bytes, so a two-byte letter counts once.
 */
#include "platform/services/display_name.h"

#include <cstdint>

namespace platform {
namespace {

// The next code point of well-formed UTF-8 at `at`, moving `at` past it; nothing when malformed.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xe0) == 0xc0) {
    length = 2;
    cp = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3;
    cp = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // Checked before the loop, which would otherwise read past the end of a sequence cut short.
  if (at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xc0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 =
    // 0xE9.
    cp = (cp << 6) | (next & 0x3f);
  }
  // Overlong forms and surrogates are malformed.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The table is indexed by sequence length: C0 80 decodes to 0, below the 0x80 a two-byte form
  // must reach, so it is refused.
  if (cp < kSmallest[length] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return std::nullopt;
  at += static_cast<std::size_t>(length);
  return cp;
}

bool IsNameCharacter(std::uint32_t cp) {
  if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')) return true;
  if (cp == ' ' || cp == '-' || cp == '_' || cp == '.' || cp == '\'') return true;
  // Latin letters with marks; the multiplication and division signs sit among them.
  return cp >= 0xc0 && cp <= 0x24f && cp != 0xd7 && cp != 0xf7;
}

std::string Describe(std::uint32_t cp) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (int shift = 12; shift >= 0; shift -= 4) hex += kDigits[(cp >> shift) & 0xf];
  return "U+" + hex;
}

}  // namespace

std::optional<std::string> DisplayNameProblem(std::string_view name) {
  int characters = 0;
  std::uint32_t previous = 0;
  for (std::size_t at = 0; at < name.size();) {
    const auto cp = NextCodePoint(name, at);
    if (!cp) return "the name is not well-formed UTF-8";
    if (!IsNameCharacter(*cp)) return "the name may not contain the character " + Describe(*cp);
    // No characters yet means a leading space; a previous space means a second in a row.
    if (*cp == ' ' && (characters == 0 || previous == ' ')) return "the name may not start with a space or hold two in a row";
    previous = *cp;
    // The 21st character ends the walk, so the rest of an overlong name is not decoded.
    if (++characters > kMaxNameCharacters) return "the name is longer than 20 characters";
  }
  if (characters < kMinNameCharacters) return "the name is shorter than 3 characters";
  // Only known after the last character: "ab " has its three characters and passes the length
  // test, then fails here. An empty name has already been refused as too short.
  if (previous == ' ') return "the name may not end with a space";
  return std::nullopt;
}

}  // namespace platform
