// A dialogue panel of the adventure's HUD: a portrait and a line of text. It hides its own object
// when it first becomes active, unless Show or Hide has been called before (a talk that came
// first wins); the scene shows and fills it through its operations.
#pragma once

#include <string>

#include "platform/picture/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace sample {

class UIDialogueBox final : public platform::Component {
  PLATFORM_COMPONENT(UIDialogueBox)
 public:
  platform::UIImage* portrait = nullptr;
  platform::UIText* text = nullptr;

  static void Describe(platform::FieldList<UIDialogueBox>& f) {
    f.Field("portrait", &UIDialogueBox::portrait)
        .Field("text", &UIDialogueBox::text)
        .Operation("DisplayText", &UIDialogueBox::DisplayText)
        .Operation("Show", &UIDialogueBox::Show)
        .Operation("Hide", &UIDialogueBox::Hide);
  }
  static void Check(const UIDialogueBox& d, platform::CheckContext& c) {
    if (!d.portrait) c.Fail("portrait", "expected the path of the portrait's image");
    if (!d.text) c.Fail("text", "expected the path of the text label");
  }

  static UIDialogueBox* Instance(platform::World& world);

  void OnCreate() override;
  void OnStart() override {
    if (!chosen) Hide();
  }

  void DisplayText(std::string content);
  void DisplayPortrait(const platform::Sprite* image);
  void Show();
  void Hide();

 private:
  bool chosen = false;  // Show or Hide was called
};

}  // namespace sample
