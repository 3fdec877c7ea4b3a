/*
 * Fills a leaderboard screen's objects from a page by writing to component fields looked up by
 * name in the component registry. Show keeps a copy of the page, switches the optional parts on or
 * off and hands each used row to ShowRow; ChooseName later consults that copy. A field that is
 * missing or refuses its value is logged, and filling goes on with the next object.
 */
#include "platform/services/leaderboard_screen.h"

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/load_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {

bool SetDescribedField(SceneObject& object, const std::string& fieldName, const Json& value, std::string* error) {
  for (const auto& component : object.Components()) {
    const ComponentType* type = ComponentRegistry::Shared().Find(component->TypeName());
    const FieldInfo* field = type ? type->FindField(fieldName) : nullptr;
    // Only the first component that has the field counts: if it refuses the value, later
    // components are not tried.
    if (!field) continue;
    // There is no file: a refusal names the object.
    DataLoadContext context(object.Path());
    try {
      // The readers cast to the registered type, the most derived one (as the scene loader does).
      field->Read(dynamic_cast<void*>(component.get()), value, context, JsonPointer() / type->Name / fieldName);
      context.RunFixups();
      return true;
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return false;
    }
  }
  if (error) *error = object.Path() + ": no component with a \"" + fieldName + "\" field";
  return false;
}

bool SetDescribedText(SceneObject& object, const std::string& text, std::string* error) {
  return SetDescribedField(object, "Text", Json(text), error);
}

void LeaderboardScreen::Show(const LeaderboardPage& shown) {
  page = shown;
  std::string error;
  if (Title && !SetDescribedText(*Title, page.Title, &error)) Log::Error("leaderboard screen: " + error);
  // Runs over the row objects, not the entries: with 10 objects and 3 entries, indexes 3 to 9 are
  // deactivated.
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    if (!Rows[i]) continue;
    const bool used = i < page.Rows.size();
    Rows[i]->SetActive(used);
    if (used) ShowRow(*Rows[i], page.Rows[i]);
  }
  if (ColumnHeads) ColumnHeads->SetActive(!page.Rows.empty());
  if (EmptyState) EmptyState->SetActive(page.Rows.empty() && page.RowsKnown);
  if (NameButton) NameButton->SetActive(page.CanChooseName);
  if (StatusLine) {
    StatusLine->SetActive(!page.Status.empty());
    if (!page.Status.empty() && !SetDescribedText(*StatusLine, page.Status, &error)) Log::Error("leaderboard screen: " + error);
  }
}

void LeaderboardScreen::ShowRow(SceneObject& row, const LeaderboardRow& entry) {
  const std::pair<const char*, std::string> columns[] = {
      {"Rank", std::to_string(entry.Rank)}, {"Name", entry.PlayerName}, {"Score", std::to_string(entry.Score)}};
  std::string error;
  for (const auto& [name, text] : columns) {
    SceneObject* cell = row.Find(name);
    if (!cell) continue;
    // Bold is written when false too, so a row that was the player's on an earlier page loses it.
    // A refused text skips Bold for that cell.
    if (!SetDescribedText(*cell, text, &error) || !SetDescribedField(*cell, "Bold", Json(entry.IsPlayer), &error))
      Log::Error("leaderboard screen: " + error);
  }
  if (SceneObject* mark = row.Find("You")) mark->SetActive(entry.IsPlayer);
}

void LeaderboardScreen::ChooseName() {
  // After Close the object lives on until the frame ends, so a press in that time must raise
  // nothing.
  if (!Object().IsDestroyed() && page.CanChooseName) OnChooseName.Raise();
}

void LeaderboardScreen::Close() {
  if (!Object().IsDestroyed()) GetWorld().Destroy(Object());
}

}  // namespace platform
