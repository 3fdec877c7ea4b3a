/*
 * Steps through markup by searching for the next '<' after the previous tag, telling the kind from
 * the characters that follow, and finding the end by that kind's own rule. The place reached is
 * kept between calls; once a tag is found to have no end, each later call returns nothing.
 */
#include "platform/picture/svg_tags.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The end of the tag starting at `at` ('<'), quotes respected; npos when it does not end.
std::size_t TagEnd(std::string_view text, std::size_t at) {
  // Holds the quote character that is open, or 0. Only the same character closes it, so the '>' in
  // d="it's > 1" does not end the tag.
  char quote = 0;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return npos;
}

std::string_view LocalName(std::string_view name) {
  const auto colon = name.find(':');
  return colon == npos ? name : name.substr(colon + 1);
}

}  // namespace

std::optional<SvgTag> SvgTagScanner::Next() {
  if (broken_) return std::nullopt;
  const auto begin = text_.find('<', at_);
  if (begin == npos) {
    at_ = text_.size();
    return std::nullopt;
  }
  const auto fail = [this]() -> std::optional<SvgTag> {
    broken_ = true;
    return std::nullopt;
  };
  SvgTag tag;
  tag.Begin = begin;
  // Comments and instructions are tried before TagEnd because quotes mean nothing in them: a lone
  // apostrophe in a comment would hide its end.
  if (text_.compare(begin, 4, "<!--") == 0) {
    const auto end = text_.find("-->", begin + 4);
    if (end == npos) return fail();
    tag.Kind = SvgTagKind::Comment;
    tag.End = end + 3;
  } else if (text_.compare(begin, 2, "<?") == 0) {
    const auto end = text_.find("?>", begin + 2);
    if (end == npos) return fail();
    tag.Kind = SvgTagKind::Instruction;
    tag.End = end + 2;
  } else {
    const auto end = TagEnd(text_, begin);
    if (end == npos) return fail();
    tag.End = end;
    if (text_.compare(begin, 2, "<!") == 0) {
      tag.Kind = SvgTagKind::Declaration;
    } else {
      const bool closing = begin + 1 < text_.size() && text_[begin + 1] == '/';
      // The character at end - 2 is the one just before '>'.
      tag.Kind = closing ? SvgTagKind::Close : text_[end - 2] == '/' ? SvgTagKind::Empty : SvgTagKind::Open;
      const std::size_t nameBegin = begin + (closing ? 2 : 1);
      const auto nameEnd = std::min(text_.find_first_of(" \t\r\n/>", nameBegin), end);
      tag.Name = LocalName(text_.substr(nameBegin, nameEnd - nameBegin));
      tag.AttributesBegin = nameEnd;
    }
  }
  at_ = tag.End;
  return tag;
}

}  // namespace platform
