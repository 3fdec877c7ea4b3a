#include "screens/mute_button_picture.h"

#include "screens/sound/sound_manager.h"

namespace eatery {

void MuteButtonPicture::ShowSetting() {
  auto* image = GetSibling<platform::UIImage>();
  if (!image) return;
  const SoundManager* sound = Unique<SoundManager>();
  image->Sprite = sound && sound->IsAudioMuted ? SoundOff : SoundOn;
}

}  // namespace eatery
