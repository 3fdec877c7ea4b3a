#include "platform/services/leaderboard_screen.h"

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/load_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// A field reader's view of a value set from code: there is no file, so a refusal names the object.
class CodeLoadContext : public LoadContext {
 public:
  explicit CodeLoadContext(SceneObject& target) : object(target), fileName(target.Path()) {}
  [[noreturn]] void Fail(const JsonPointer& where, const std::string& message) override {
    throw SceneLoadError(fileName + ": " + where.to_string() + ": " + message);
  }
  World& GetWorld() override { return object.GetWorld(); }
  const std::string& FileName() const override { return fileName; }
  void Later(std::function<void()> fixup) override { fixup(); }
  SceneObject& ResolveObject(const std::string& path, const JsonPointer& where) override {
    throw SceneLoadError(fileName + ": " + where.to_string() + ": cannot refer to \"" + path + "\" from code");
  }

 private:
  SceneObject& object;
  std::string fileName;
};

}  // namespace

bool SetDescribedText(SceneObject& object, const std::string& text, std::string* error) {
  for (const auto& component : object.Components()) {
    const ComponentType* type = ComponentRegistry::Shared().Find(component->TypeName());
    const FieldInfo* field = type ? type->FindField("Text") : nullptr;
    if (!field) continue;
    CodeLoadContext context(object);
    try {
      // The readers cast to the registered type, the most derived one (as the scene loader does).
      field->Read(dynamic_cast<void*>(component.get()), Json(text), context, JsonPointer("/" + type->Name + "/Text"));
      return true;
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return false;
    }
  }
  if (error) *error = object.Path() + ": no component with a \"Text\" field";
  return false;
}

void LeaderboardScreen::Show(const LeaderboardPage& shown) {
  page = shown;
  std::string error;
  if (Title && !SetDescribedText(*Title, page.Title, &error)) Log::Error("leaderboard screen: " + error);
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    if (!Rows[i]) continue;
    const bool used = i < page.Rows.size();
    Rows[i]->SetActive(used);
    if (used && !SetDescribedText(*Rows[i], page.Rows[i], &error)) Log::Error("leaderboard screen: " + error);
  }
}

void LeaderboardScreen::Close() {
  if (!Object().IsDestroyed()) GetWorld().Destroy(Object());
}

}  // namespace platform
