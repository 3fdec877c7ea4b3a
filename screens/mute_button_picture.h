// The on/off picture of an in-game mute button: the UIImage on its own object shows SoundOn
// while sound plays and SoundOff while it is muted, following the sound manager's setting every
// frame (however it was changed: this button, the pause window's, or the saved setting).
//
//   "MuteButtonPicture": {"SoundOn": "art/game/hud/icon_sound.svg", "SoundOff": "art/game/hud/icon_sound_off.svg"}
#pragma once

#include "platform/picture/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/field_list.h"
#include "platform/ui/ui_image.h"

namespace eatery {

class SoundManager;

class MuteButtonPicture : public platform::Component {
  PLATFORM_COMPONENT(MuteButtonPicture)
 public:
  using Needs = platform::Needs<SoundManager>;

  const platform::Sprite* SoundOn = nullptr;
  const platform::Sprite* SoundOff = nullptr;

  static void Describe(platform::FieldList<MuteButtonPicture>& f) {
    f.Field("SoundOn", &MuteButtonPicture::SoundOn).Field("SoundOff", &MuteButtonPicture::SoundOff);
  }

  void OnStart() override { ShowSetting(); }
  void OnUpdate() override { ShowSetting(); }

 private:
  void ShowSetting();
};

}  // namespace eatery
