/*
 * Cuts SVG text into several complete documents by byte ranges, without building a tree.
 * ReadOutline walks the tags once and records where the root opens and closes and the range of its
 * direct children, with TagEnd and LocalName reading the tags and DrawsNothing marking the
 * children that belong in every layer. SplitSvgIntoLayers then shares out the drawing children by
 * size and puts each share between the root's own tags. Markup the walk cannot follow gives no
 * outline, and so an empty result.
 */
#include "platform/render/svg_layers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace platform {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Begin is the '<' of the child's first tag and End is one past its last '>', so End - Begin is
// its length in bytes.
struct Child {
  std::size_t Begin = 0;
  std::size_t End = 0;
  bool Draws = true;
};

struct Outline {
  std::size_t RootOpenEnd = 0;     // just after the root's opening tag
  std::size_t RootCloseBegin = 0;  // where the root's closing tag starts
  std::vector<Child> Children;
};

// Children that make no pixels of their own: kept in every layer so references into them resolve.
bool DrawsNothing(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "defs", "linearGradient", "radialGradient", "style",  "title",  "desc",
      "metadata", "clipPath", "mask", "pattern", "symbol", "filter"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// Drops a namespace prefix, so "svg:defs" counts as "defs".
std::string_view LocalName(std::string_view name) {
  const auto colon = name.find(':');
  return colon == npos ? name : name.substr(colon + 1);
}

// The end of the tag starting at `at` ('<'), quotes respected; npos when it does not end.
std::size_t TagEnd(std::string_view text, std::size_t at) {
  // Holds the open quote character while inside a value, so the '>' in a="x>y" does not end the
  // tag.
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

std::optional<Outline> ReadOutline(std::string_view text) {
  Outline outline;
  // Counts the open elements: 0 outside the root, 1 directly inside it, more within a child.
  int depth = 0;
  bool rootSeen = false;
  std::size_t childBegin = 0;
  std::string_view childName;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != npos) {
    // Comments must be tested before the general "<!" case, which matches them too. They are
    // jumped over whole, since they may hold tags or lone quotes.
    if (text.compare(at, 4, "<!--") == 0) {
      const auto end = text.find("-->", at + 4);
      if (end == npos) return std::nullopt;
      at = end + 3;
      continue;
    }
    if (text.compare(at, 2, "<?") == 0) {
      const auto end = text.find("?>", at + 2);
      if (end == npos) return std::nullopt;
      at = end + 2;
      continue;
    }
    if (text.compare(at, 2, "<!") == 0) {
      // A doctype before the root is passed over; a character data section inside it is not
      // something this cut reads.
      if (rootSeen) return std::nullopt;
      const auto end = TagEnd(text, at);
      if (end == npos) return std::nullopt;
      at = end;
      continue;
    }
    const auto end = TagEnd(text, at);
    if (end == npos) return std::nullopt;
    const bool closing = text[at + 1] == '/';
    // For "<g/>" at 0, end is 4 and text[2] is the '/'.
    const bool selfClosing = !closing && text[end - 2] == '/';
    const std::size_t nameBegin = at + (closing ? 2 : 1);
    const auto nameEnd = std::min(text.find_first_of(" \t\r\n/>", nameBegin), end);
    const std::string_view name = LocalName(text.substr(nameBegin, nameEnd - nameBegin));
    if (closing) {
      --depth;
      if (depth < 0) return std::nullopt;
      // Back at depth 1, a direct child has just ended; its range runs from childBegin through
      // this closing tag.
      if (depth == 1) {
        if (name != childName) return std::nullopt;
        outline.Children.push_back({childBegin, end, !DrawsNothing(childName)});
      }
      if (depth == 0) {
        if (name != "svg") return std::nullopt;
        outline.RootCloseBegin = at;
        return outline;
      }
    } else if (depth == 0) {
      if (rootSeen || name != "svg" || selfClosing) return std::nullopt;
      rootSeen = true;
      outline.RootOpenEnd = end;
      depth = 1;
    } else if (selfClosing) {
      // A self-closing child is its own whole range and leaves the depth as it is.
      if (depth == 1) outline.Children.push_back({at, end, !DrawsNothing(name)});
    } else {
      if (depth == 1) {
        childBegin = at;
        childName = name;
      }
      ++depth;
    }
    at = end;
  }
  return std::nullopt;  // the root never closed
}

}  // namespace

std::vector<std::string> SplitSvgIntoLayers(std::string_view document, int layers) {
  if (layers < 2) return {};
  const auto outline = ReadOutline(document);
  if (!outline) return {};
  const auto& children = outline->Children;
  std::size_t drawingBytes = 0;
  int drawing = 0;
  for (const Child& child : children) {
    if (!child.Draws) continue;
    drawingBytes += child.End - child.Begin;
    ++drawing;
  }
  const int count = std::min(layers, drawing);
  if (count < 2) return {};

  // Each drawing child goes to the layer its middle byte falls in, so runs come out about equal.
  std::vector<int> layerOf(children.size(), -1);
  std::size_t before = 0;
  int last = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!children[i].Draws) continue;
    const std::size_t size = children[i].End - children[i].Begin;
    const std::size_t middle = before + size / 2;
    // With sizes 100, 100 and 200 and two layers, the middles 50, 150 and 300 give 100/400 = 0,
    // 300/400 = 0 and 600/400 = 1. Since last never goes down, the runs stay in document order.
    last = std::max(last, std::min(count - 1, static_cast<int>(middle * static_cast<std::size_t>(count) / drawingBytes)));
    layerOf[i] = last;
    before += size;
  }
  // A large last child can leave fewer runs than count: sizes 50, 50 and 900 with count 3 have
  // middles 25, 75 and 550, giving layers 0, 0 and 1.
  const int made = last + 1;
  if (made < 2) return {};

  // The head also carries any declaration or doctype before the root, and the tail whatever
  // follows its closing tag.
  const std::string_view head = document.substr(0, outline->RootOpenEnd);
  const std::string_view tail = document.substr(outline->RootCloseBegin);
  std::vector<std::string> result(static_cast<std::size_t>(made));
  for (int layer = 0; layer < made; ++layer) {
    std::string& text = result[static_cast<std::size_t>(layer)];
    text.reserve(document.size() / static_cast<std::size_t>(made) + 1024);
    text.append(head);
    for (std::size_t i = 0; i < children.size(); ++i) {
      // A child that draws nothing goes into every layer at its own place in the order, so the
      // order of definitions is kept. Comments and text between the children are in no range and
      // are left out.
      if (children[i].Draws && layerOf[i] != layer) continue;
      text.push_back('\n');
      text.append(document.substr(children[i].Begin, children[i].End - children[i].Begin));
    }
    text.push_back('\n');
    text.append(tail);
  }
  return result;
}

}  // namespace platform
