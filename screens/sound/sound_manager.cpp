/*
 * Turns named sound requests into calls on the scene's audio sources. Music goes through
 * PlayMusic, which lets one track replace the other, and tracked effects go through PlayEffect.
 * The mute setting lives in the save store and in IsAudioMuted; playing a source copies the
 * in-memory flag onto it, so the store is not read again for each sound.
 */
#include "screens/sound/sound_manager.h"

#include "game_state/save_keys.h"
#include "platform/scene/world.h"
#include "platform/save/save_store.h"

namespace eatery {

void SoundManager::Describe(platform::FieldList<SoundManager>& f) {
  f.Field("SourceMenuBGM", &SoundManager::SourceMenuBGM)
      .Field("SourceGamePlayBGM", &SoundManager::SourceGamePlayBGM)
      .Field("SourceResult", &SoundManager::SourceResult)
      .Field("SourceCorrect", &SoundManager::SourceCorrect)
      .Field("SourceWrong", &SoundManager::SourceWrong)
      .Field("SourceSit", &SoundManager::SourceSit)
      .Field("SourceScan", &SoundManager::SourceScan)
      .Field("SourceCleanPlates", &SoundManager::SourceCleanPlates)
      .Field("SourceWipeTable", &SoundManager::SourceWipeTable)
      .Field("SourceCleanedTable", &SoundManager::SourceCleanedTable)
      .Field("SourceChangeGloves", &SoundManager::SourceChangeGloves)
      .Field("SourceWastafel", &SoundManager::SourceWastafel)
      .Field("SourceCountdown", &SoundManager::SourceCountdown)
      .Operation("SetMuteStatus", &SoundManager::SetMuteStatus);
}

void SoundManager::OnCreate() {
  // An instance that fails to claim the unique place leaves before reading the setting and keeps
  // the default, unmuted.
  if (!ClaimUnique()) return;
  IsAudioMuted = GetMuteStatus();
}

bool SoundManager::GetMuteStatus() {
  platform::SaveStore* store = Unique<platform::SaveStore>();
  // Without a save store the answer is unmuted and nothing is written.
  if (!store) return false;
  if (!store->HasKey(SaveKeys::AudioMute)) store->SetBool(SaveKeys::AudioMute, false);
  return store->GetBool(SaveKeys::AudioMute);
}

// The flag in memory changes even when there is no store to write to, so muting still works but is
// not saved.
void SoundManager::SetMuteStatus(bool status) {
  if (platform::SaveStore* store = Unique<platform::SaveStore>())
    store->SetBool(SaveKeys::AudioMute, status);
  IsAudioMuted = status;
  if (CurrentActiveAudio) CurrentActiveAudio->Mute = IsAudioMuted;
}

// The other track is stopped before the check for a missing source, so asking for a track that is
// not set still silences the old one and leaves CurrentActiveAudio as it was.
void SoundManager::PlayMusic(AudioSource* music, AudioSource* other) {
  if (other && other->IsPlaying()) other->Stop();
  if (!music) return;
  music->Play();
  music->Loop = true;
  music->Mute = IsAudioMuted;
  CurrentActiveAudio = music;
}

void SoundManager::PlayInGameBGM() { PlayMusic(SourceGamePlayBGM, SourceMenuBGM); }
void SoundManager::PlayMenuBGM() { PlayMusic(SourceMenuBGM, SourceGamePlayBGM); }

void SoundManager::StopInGameBGM() {
  if (SourceGamePlayBGM) SourceGamePlayBGM->Stop();
}

void SoundManager::StopMenuBGM() {
  if (SourceMenuBGM) SourceMenuBGM->Stop();
}

// Does not go through PlayEffect, so LastAudioFX keeps pointing at the effect before it.
void SoundManager::PlayResult() {
  if (!SourceResult) return;
  SourceResult->Play();
  SourceResult->Mute = IsAudioMuted;
}

void SoundManager::PlayEffect(AudioSource* source) {
  if (!source) return;
  source->Play();
  source->Mute = IsAudioMuted;
  LastAudioFX = source;
}

void SoundManager::PlayCorrect() { PlayEffect(SourceCorrect); }
void SoundManager::PlayWrong() { PlayEffect(SourceWrong); }
void SoundManager::PlaySit() { PlayEffect(SourceSit); }
void SoundManager::PlayScan() { PlayEffect(SourceScan); }
void SoundManager::PlayCleanPlates() { PlayEffect(SourceCleanPlates); }
void SoundManager::PlayWipeTable() { PlayEffect(SourceWipeTable); }
void SoundManager::PlayCleanedTable() { PlayEffect(SourceCleanedTable); }
void SoundManager::PlayChangeGloves() { PlayEffect(SourceChangeGloves); }
void SoundManager::PlayWastafel() { PlayEffect(SourceWastafel); }
void SoundManager::PlayCountdown() { PlayEffect(SourceCountdown); }

// Stopping also records the countdown as LastAudioFX, just as playing it does.
void SoundManager::StopCountdown() {
  if (!SourceCountdown) return;
  SourceCountdown->Stop();
  SourceCountdown->Mute = IsAudioMuted;
  LastAudioFX = SourceCountdown;
}

}  // namespace eatery
