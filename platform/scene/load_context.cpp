#include "platform/scene/load_context.h"

#include "platform/scene/check_context.h"
#include "platform/scene/json_document.h"

namespace platform {

void LoadContext::Fail(const JsonPointer& where, const std::string& message) const {
  throw SceneLoadError(FormatLoadError(FileName(), where, message));
}

void LoadContext::RunFixups() {
  // Index loop: a fixup may queue another.
  for (std::size_t i = 0; i < fixups.size(); ++i) {
    auto fixup = std::move(fixups[i]);
    fixup();
  }
  fixups.clear();
}

SceneObject& DataLoadContext::ResolveObject(const std::string& path, const JsonPointer& where) {
  Fail(where, "cannot refer to the object \"" + path + "\" here (this file holds no scene objects)");
}

void CheckContext::Fail(std::string_view field, const std::string& message) const {
  if (field.empty()) file.Fail(at, message);
  // A pointer below the checked value, or a single field name (which may hold any character).
  if (field.front() == '/') file.Fail(at / JsonPointer(std::string(field)), message);
  file.Fail(at / std::string(field), message);
}

}  // namespace platform
