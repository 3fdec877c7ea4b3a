/*
 * Simulates playback by counting seconds in a fixed array of slots, with no sound output. Play
 * claims the first inactive slot and returns an id made of its index and generation; calls that
 * take an id resolve it through Find, which yields null for a stale one. Advance first gets the
 * samples of heard loops that are still unmade, then moves the positions and ends or wraps the
 * voices.
 */
#include "platform/audio/null_audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_clip_library.h"

namespace platform {

VoiceId NullAudioMixer::Play(const AudioClip& clip, const PlayOptions& options) {
  // Must come before the length test: it makes a deferred one-shot's samples, which would
  // otherwise look empty and be refused. A loop left unmade is empty too, but still gets a slot.
  const bool unmade = AudioClipLibrary::DeferUntilHeard(clipLibrary, clip, options.Loop);
  if (clip.FrameCount() == 0 && !unmade) return VoiceId{};
  for (int i = 0; i < VoiceCount; ++i) {
    Slot& slot = slots[i];
    if (slot.active) continue;
    // A new generation makes ids from the slot's earlier use stale: slot 0 at generation 1 gave 1
    // * 256 + 1 = 257, and at generation 2 it gives 513.
    slot.generation = VoiceSlot::NextGeneration(slot.generation);
    slot.active = true;
    slot.paused = false;
    slot.loop = options.Loop;
    slot.muted = options.Muted;
    slot.volume = std::clamp(options.Volume, 0.0f, 1.0f);
    slot.lengthSeconds = clip.LengthSeconds();
    slot.positionSeconds = 0.0;
    slot.unmade = unmade ? &clip : nullptr;
    return VoiceSlot::Make(i, slot.generation);
  }
  return VoiceId{};
}

NullAudioMixer::Slot* NullAudioMixer::Find(VoiceId voice) {
  const int index = VoiceSlot::SlotOf(voice);
  // VoiceId{} has a low byte of 0, so its index is -1 and it is turned away here.
  if (index < 0 || index >= VoiceCount) return nullptr;
  Slot& slot = slots[index];
  if (!slot.active || slot.generation != VoiceSlot::GenerationOf(voice)) return nullptr;
  return &slot;
}

const NullAudioMixer::Slot* NullAudioMixer::Find(VoiceId voice) const {
  return const_cast<NullAudioMixer*>(this)->Find(voice);
}

void NullAudioMixer::Stop(VoiceId voice) {
  if (Slot* slot = Find(voice)) slot->active = false;
}

void NullAudioMixer::StopAll() {
  for (Slot& slot : slots) slot.active = false;
}

void NullAudioMixer::Pause(VoiceId voice) {
  if (Slot* slot = Find(voice)) slot->paused = true;
}

void NullAudioMixer::Resume(VoiceId voice) {
  if (Slot* slot = Find(voice)) slot->paused = false;
}

void NullAudioMixer::SetMuted(VoiceId voice, bool muted) {
  if (Slot* slot = Find(voice)) slot->muted = muted;
}

void NullAudioMixer::SetVolume(VoiceId voice, float volume) {
  if (Slot* slot = Find(voice)) slot->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioMixer::IsPlaying(VoiceId voice) const {
  const Slot* slot = Find(voice);
  return slot && !slot->paused;
}

bool NullAudioMixer::IsPaused(VoiceId voice) const {
  const Slot* slot = Find(voice);
  return slot && slot->paused;
}

void NullAudioMixer::Advance(double seconds) {
  for (Slot& slot : slots) {
    // This pass comes before the check of seconds and suspension, so an unmuted loop is made even
    // in a call that moves no time.
    if (!slot.active || !slot.unmade || slot.muted) continue;
    if (clipLibrary) clipLibrary->Ready(*slot.unmade);
    if (slot.unmade->FrameCount() == 0) continue;  // synthesis held: made later
    // Clearing `unmade` lets the pass below move this voice in the same call, starting from
    // position 0.
    slot.lengthSeconds = std::exchange(slot.unmade, nullptr)->LengthSeconds();
  }
  if (seconds <= 0.0 || suspended) return;
  for (Slot& slot : slots) {
    // Muted voices are not skipped, so they end on time. Unmade ones must be: their length is
    // still 0, and fmod by 0 gives NaN.
    if (!slot.active || slot.paused || slot.unmade) continue;
    slot.positionSeconds += seconds;
    if (slot.positionSeconds < slot.lengthSeconds) continue;
    if (slot.loop) {
      // Keeps the overshoot, even across several rounds: with a 2 s clip, 1.5 s plus a 5 s step is
      // 6.5 s, which wraps to 0.5 s.
      slot.positionSeconds = std::fmod(slot.positionSeconds, slot.lengthSeconds);
    } else {
      slot.active = false;
    }
  }
}

double NullAudioMixer::PositionSeconds(VoiceId voice) const {
  const Slot* slot = Find(voice);
  return slot ? slot->positionSeconds : 0.0;
}

float NullAudioMixer::AudibleVolume(VoiceId voice) const {
  const Slot* slot = Find(voice);
  if (!slot || slot->paused || slot->muted || suspended) return 0.0f;
  return slot->volume;
}

int NullAudioMixer::ActiveVoiceCount() const {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot& slot) { return slot.active; }));
}

}  // namespace platform
