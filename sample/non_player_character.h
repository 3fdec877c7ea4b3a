// A character the player talks to: DisplayDialog shows dialogBox for displayTime seconds of game
// time (a new talk meanwhile starts the time again), then hides it. Its object sits on the "NPC"
// layer with a solid BoxCollider, where the player's talk ray finds it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"

namespace sample {

class NonPlayerCharacter final : public platform::Component {
  PLATFORM_COMPONENT(NonPlayerCharacter)
 public:
  float displayTime = 4.0f;  // seconds
  platform::SceneObject* dialogBox = nullptr;

  static void Describe(platform::FieldList<NonPlayerCharacter>& f) {
    f.Field("displayTime", &NonPlayerCharacter::displayTime)
        .Field("dialogBox", &NonPlayerCharacter::dialogBox)
        .Operation("DisplayDialog", &NonPlayerCharacter::DisplayDialog);
  }
  static void Check(const NonPlayerCharacter& n, platform::CheckContext& c) {
    if (!n.dialogBox) c.Fail("dialogBox", "expected the path of the dialog's object");
    if (!(n.displayTime > 0.0f)) c.Fail("displayTime", "expected seconds above 0");
  }

  bool IsDialogShown() const { return timerDisplay >= 0.0f; }

  void OnCreate() override { dialog = platform::ObjectHandle(dialogBox); }
  void OnStart() override;
  void OnUpdate() override;

  void DisplayDialog();

 private:
  void ShowDialog(bool shown);

  float timerDisplay = -1.0f;
  platform::ObjectHandle dialog;
};

}  // namespace sample
