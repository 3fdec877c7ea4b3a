// One pass over an SVG document's markup, tag by tag. Every reader of our pictures' structure (the
// root element's size, the layer cut, the filled-area guess) walks the text through this, so they
// agree on where a tag ends, what a comment is and what name a tag has.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class SvgTagKind {
  Open,         // <g ...>
  Close,        // </g>
  Empty,        // <path .../>
  Comment,      // <!-- ... -->
  Declaration,  // <!DOCTYPE ...>, <![CDATA[ ...> (read only as far as its first '>')
  Instruction,  // <?xml ... ?>
};

struct SvgTag {
  SvgTagKind Kind = SvgTagKind::Open;
  std::size_t Begin = 0;            // at '<'
  std::size_t End = 0;              // just after '>'
  std::size_t AttributesBegin = 0;  // just after the name (elements only)
  std::string_view Name;            // without a namespace prefix ("svg:svg" reads "svg")
};

class SvgTagScanner {
 public:
  explicit SvgTagScanner(std::string_view text) : text_(text) {}

  // The next tag, or nothing once the text ends or a tag does not (then Broken() is true).
  std::optional<SvgTag> Next();
  bool Broken() const { return broken_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  bool broken_ = false;
};

}  // namespace platform
