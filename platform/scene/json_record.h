// One data path for the JSON files that hold no scene objects (saved data, the services
// configuration, asset descriptions): the text is parsed strictly (json_document.h), the document
// is read through the described fields (FieldCodec / FieldList / DescribedRecord) and the checks
// the read queued run (check_context.h). Every error names the file and the JSON path, or the line
// and column of broken JSON, in the one form of FormatLoadError.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/field_list.h"
#include "platform/scene/json_document.h"

namespace platform {

// Parses `text` and hands the whole document to `read`, then runs the checks it queued. Throws
// SceneLoadError.
void ReadJsonFile(std::string_view text, const std::string& fileName,
                  const std::function<void(const Json& document, LoadContext& context)>& read);

// The whole document as a T (usually a DescribedRecord). Throws SceneLoadError.
template <class T>
T ReadJsonRecord(std::string_view text, const std::string& fileName) {
  T out{};
  ReadJsonFile(text, fileName, [&out](const Json& document, LoadContext& context) {
    FieldCodec<T>::Read(document, out, context, JsonPointer());
  });
  return out;
}

// Runs `read`, returning its value, or nothing with the SceneLoadError's text in `error` (if given).
template <class F>
auto CatchLoadError(F&& read, std::string* error) -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const SceneLoadError& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace platform
