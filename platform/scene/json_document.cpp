#include "platform/scene/json_document.h"

#include <algorithm>
#include <set>
#include <vector>

namespace platform {
namespace {

// Thrown out of the parser callback, which has no way to report an error of its own.
struct DocumentProblem {
  JsonPointer Where;
  std::string Message;
};

// Follows the parser's events to know the JSON path of the container being read.
class PathTracker {
 public:
  bool operator()(int depth, OrderedJson::parse_event_t event, OrderedJson& parsed) {
    using Event = OrderedJson::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        if (depth >= kMaxJsonDepth)
          throw DocumentProblem{Current(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
        frames.push_back({event == Event::array_start, NextSegment(), 0, {}, {}});
        break;
      case Event::key: {
        Frame& frame = frames.back();
        const auto& key = parsed.get_ref<const std::string&>();
        if (!frame.Keys.insert(key).second) throw DocumentProblem{Current(), "duplicate key \"" + key + "\""};
        frame.LastKey = key;
        break;
      }
      case Event::value:
        if (!frames.empty() && frames.back().IsArray) ++frames.back().NextIndex;
        break;
      case Event::object_end:
      case Event::array_end:
        frames.pop_back();
        break;
    }
    return true;
  }

 private:
  struct Segment {
    bool IsIndex = false;
    std::size_t Index = 0;
    std::string Key;
  };
  struct Frame {
    bool IsArray = false;
    Segment Self;
    std::size_t NextIndex = 0;
    std::string LastKey;
    std::set<std::string> Keys;
  };

  Segment NextSegment() {
    if (frames.empty()) return {};
    Frame& parent = frames.back();
    if (parent.IsArray) return {true, parent.NextIndex++, {}};
    return {false, 0, parent.LastKey};
  }

  JsonPointer Current() const {
    JsonPointer pointer;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      const Segment& s = frames[i].Self;
      if (s.IsIndex) pointer /= s.Index;
      else pointer /= s.Key;
    }
    return pointer;
  }

  std::vector<Frame> frames;
};

// The parser's own message without its "[json.exception.parse_error.101] parse error at line L,
// column C: " prefix: the position is reported in our form instead.
std::string ParserReason(std::string what) {
  if (!what.empty() && what[0] == '[') {
    const auto close = what.find("] ");
    if (close != std::string::npos) what.erase(0, close + 2);
  }
  if (what.rfind("parse error", 0) == 0) {
    const auto colon = what.find(": ");
    if (colon != std::string::npos) what.erase(0, colon + 2);
  }
  return what;
}

}  // namespace

TextPosition PositionOfOffset(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  TextPosition position;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++position.Line;
      lineStart = i + 1;
    }
  }
  position.Column = offset - lineStart + 1;
  return position;
}

std::string FormatLoadError(const std::string& fileName, const JsonPointer& where, const std::string& message) {
  const std::string path = where.to_string();
  return path.empty() ? fileName + ": " + message : fileName + ": " + path + ": " + message;
}

OrderedJson ParseJsonDocument(std::string_view text, const std::string& fileName) {
  PathTracker tracker;
  try {
    return OrderedJson::parse(text.begin(), text.end(), std::ref(tracker));
  } catch (const DocumentProblem& problem) {
    throw SceneLoadError(FormatLoadError(fileName, problem.Where, problem.Message));
  } catch (const nlohmann::json::parse_error& error) {
    // `byte` counts the bytes read, the last of them being the one that failed.
    const TextPosition position = PositionOfOffset(text, error.byte == 0 ? 0 : error.byte - 1);
    throw SceneLoadError(fileName + ": line " + std::to_string(position.Line) + ", column " +
                         std::to_string(position.Column) + ": " + ParserReason(error.what()));
  } catch (const nlohmann::json::exception& error) {
    // A number too large to hold, for instance.
    throw SceneLoadError(fileName + ": " + ParserReason(error.what()));
  }
}

}  // namespace platform
