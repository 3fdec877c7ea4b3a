#include "platform/scene/json_document.h"

#include <algorithm>
#include <set>
#include <vector>

namespace platform {
namespace {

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

// Builds the document from the parser's events, knowing at each moment the JSON path of the value
// being read. (The library's callback parser rescans the whole parent after every object, which
// made a scene of many objects quadratic to read.)
class DocumentBuilder {
 public:
  using Json = OrderedJson;

  explicit DocumentBuilder(std::string_view source) : text(source) {}

  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool value) { return Add(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(Json(value)); }
  bool string(Json::string_t& value) { return Add(Json(std::move(value))); }
  bool binary(Json::binary_t&) { return Add(Json()); }  // not produced by the text parser

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& key) {
    Frame& frame = frames.back();
    if (!frame.Keys.insert(key).second) return Problem(Here(), "duplicate key \"" + key + "\"");
    frame.PendingKey = std::move(key);
    frame.HasPendingKey = true;
    return true;
  }

  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error) {
    // A number too large to hold is reported at its first digit, a syntax error at the byte the
    // parser stopped on (`position` counts the bytes read, that one included).
    std::size_t offset = position == 0 ? 0 : position - 1;
    std::string reason = ParserReason(error.what());
    if (error.id == 406) {
      offset = position >= lastToken.size() ? position - lastToken.size() : 0;
      reason = "number too large: " + lastToken;
    }
    failure = Failure{PendingValue(), reason, PositionOfOffset(text, offset)};
    return false;
  }

  Json Take() { return std::move(root); }

  struct Failure {
    JsonPointer Where;
    std::string Message;
    std::optional<TextPosition> At;
  };
  std::optional<Failure> failure;

 private:
  struct Frame {
    Json* Container;
    JsonPointer Path;
    std::string PendingKey;
    bool HasPendingKey = false;
    std::set<std::string> Keys;
  };

  // Where the next value goes, and that value's path.
  JsonPointer PendingValue() const {
    if (frames.empty()) return JsonPointer();
    const Frame& frame = frames.back();
    if (frame.Container->is_array()) return frame.Path / frame.Container->size();
    return frame.HasPendingKey ? frame.Path / frame.PendingKey : frame.Path;
  }
  const JsonPointer& Here() const { return frames.back().Path; }

  Json* Place(Json value) {
    if (frames.empty()) {
      root = std::move(value);
      return &root;
    }
    Frame& frame = frames.back();
    if (frame.Container->is_array()) {
      auto& array = frame.Container->get_ref<Json::array_t&>();
      array.push_back(std::move(value));
      return &array.back();
    }
    // The key is known to be new: append without the map's own linear search.
    auto& object = frame.Container->get_ref<Json::object_t&>();
    object.emplace_back(std::move(frame.PendingKey), std::move(value));
    frame.HasPendingKey = false;
    return &object.back().second;
  }

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json empty) {
    if (frames.size() >= static_cast<std::size_t>(kMaxJsonDepth))
      return Problem(PendingValue(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    JsonPointer path = PendingValue();
    // The parent never grows while this child is open, so the pointer stays good.
    Json* container = Place(std::move(empty));
    frames.push_back({container, std::move(path), {}, false, {}});
    return true;
  }

  bool Close() {
    frames.pop_back();
    return true;
  }

  bool Problem(JsonPointer where, std::string message) {
    failure = Failure{std::move(where), std::move(message), std::nullopt};
    return false;
  }

  std::string_view text;
  Json root;
  std::vector<Frame> frames;
};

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

std::string FormatLoadError(const std::string& fileName, const JsonPointer& where, const std::string& message,
                            std::optional<TextPosition> at) {
  std::string text = fileName + ": ";
  if (at) text += "line " + std::to_string(at->Line) + ", column " + std::to_string(at->Column) + ": ";
  const std::string path = where.to_string();
  if (!path.empty()) text += path + ": ";
  return text + message;
}

OrderedJson ParseJsonDocument(std::string_view text, const std::string& fileName) {
  DocumentBuilder builder(text);
  if (!OrderedJson::sax_parse(text.begin(), text.end(), &builder)) {
    const auto failure = builder.failure.value_or(DocumentBuilder::Failure{JsonPointer(), "unreadable JSON", std::nullopt});
    throw SceneLoadError(FormatLoadError(fileName, failure.Where, failure.Message, failure.At));
  }
  return builder.Take();
}

}  // namespace platform
