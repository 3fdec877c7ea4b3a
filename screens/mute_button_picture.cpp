/*
 * Sets the mute button's sprite from the sound manager's flag, leaving it alone without an image.
 */
#include "screens/mute_button_picture.h"

#include "screens/sound/sound_manager.h"

namespace eatery {

void MuteButtonPicture::ShowSetting() {
  auto* image = GetSibling<platform::UIImage>();
  if (!image) return;
  image->Sprite = Needed<SoundManager>().IsAudioMuted ? SoundOff : SoundOn;
}

}  // namespace eatery
