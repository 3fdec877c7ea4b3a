/*
 * OnCreate registers the widget before it hides its own object; Display switches that object on,
 * and SetText changes the label without showing it.
 */
#include "sample/ui_quest_display.h"

#include "sample/hud_instance.h"

namespace sample {

UIQuestDisplay* UIQuestDisplay::Instance(platform::World& world) { return HudInstance<UIQuestDisplay>::Get(world); }

void UIQuestDisplay::OnCreate() {
  HudInstance<UIQuestDisplay>::Set(*this);
  Object().SetActive(false);
}

void UIQuestDisplay::Display() { Object().SetActive(true); }

void UIQuestDisplay::SetText(std::string text) { questText->SetText(std::move(text)); }

}  // namespace sample
