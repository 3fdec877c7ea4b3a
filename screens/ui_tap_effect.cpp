/*
 * Finds the tap's audio source once, at creation; without one, an error is logged and taps stay
 * silent.
 */
#include "screens/ui_tap_effect.h"

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "screens/sound/sound_manager.h"

namespace eatery {

void UITapEffect::OnCreate() {
  TapSound = GetSibling<platform::AudioSource>();
  if (!TapSound) platform::Log::Error("UITapEffect on \"" + Object().Path() + "\": the object has no AudioSource");
}

void UITapEffect::PlaySound() {
  if (!TapSound) return;
  const SoundManager* sound = Unique<SoundManager>();
  // Read again on each tap, so a changed setting counts from the next one; with no sound manager
  // the tap is unmuted.
  TapSound->Mute = sound && sound->IsAudioMuted;
  TapSound->Play();
}

}  // namespace eatery
