// A tap sound for a button or widget: plays the audio source on its own scene object, muted when
// the sound manager's setting says so. PlaySound is bound to a UI event on the scene.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace eatery {

class UITapEffect : public platform::Component {
  PLATFORM_COMPONENT(UITapEffect)
 public:
  static void Describe(platform::FieldList<UITapEffect>& f) { f.Operation("PlaySound", &UITapEffect::PlaySound); }

  void OnCreate() override;
  void PlaySound();

 private:
  platform::AudioSource* TapSound = nullptr;
};

}  // namespace eatery
