/*
 * Show and Hide both record that a choice was made before they switch the object on or off.
 */
#include "sample/ui_dialogue_box.h"

#include "sample/hud_instance.h"

namespace sample {

UIDialogueBox* UIDialogueBox::Instance(platform::World& world) { return HudInstance<UIDialogueBox>::Get(world); }

void UIDialogueBox::OnCreate() { HudInstance<UIDialogueBox>::Set(*this); }

void UIDialogueBox::DisplayText(std::string content) { text->SetText(std::move(content)); }

void UIDialogueBox::DisplayPortrait(const platform::Sprite* image) { portrait->Sprite = image; }

void UIDialogueBox::Show() {
  // Set before the activation, so an OnStart that follows from it does not hide the panel again.
  chosen = true;
  Object().SetActive(true);
}

void UIDialogueBox::Hide() {
  chosen = true;
  Object().SetActive(false);
}

}  // namespace sample
