// The quest line of the adventure's HUD. It hides its own object at creation (before the dialogue
// box hides its own, at its start); the scene shows it (Display) and sets its text.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/ui/ui_text.h"

namespace sample {

class UIQuestDisplay final : public platform::Component {
  PLATFORM_COMPONENT(UIQuestDisplay)
 public:
  platform::UIText* questText = nullptr;

  static void Describe(platform::FieldList<UIQuestDisplay>& f) {
    f.Field("questText", &UIQuestDisplay::questText)
        .Operation("Display", &UIQuestDisplay::Display)
        .Operation("SetText", &UIQuestDisplay::SetText);
  }
  static void Check(const UIQuestDisplay& q, platform::CheckContext& c) {
    if (!q.questText) c.Fail("questText", "expected the path of the quest's text label");
  }

  static UIQuestDisplay* Instance(platform::World& world);

  void OnCreate() override;
  void Display();
  void SetText(std::string text);
};

}  // namespace sample
