#include "platform/services/leaderboard_screen.h"

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/load_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {

bool SetDescribedText(SceneObject& object, const std::string& text, std::string* error) {
  for (const auto& component : object.Components()) {
    const ComponentType* type = ComponentRegistry::Shared().Find(component->TypeName());
    const FieldInfo* field = type ? type->FindField("Text") : nullptr;
    if (!field) continue;
    // There is no file: a refusal names the object.
    DataLoadContext context(object.Path());
    try {
      // The readers cast to the registered type, the most derived one (as the scene loader does).
      field->Read(dynamic_cast<void*>(component.get()), Json(text), context, JsonPointer() / type->Name / "Text");
      context.RunFixups();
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
