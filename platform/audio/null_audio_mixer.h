// A mixer with no device, for headless runs and tests: it keeps each voice's place on its own
// stepped clock, so playing, pausing, looping and finishing behave as on a sound device but move
// only when Advance is called, the same way on every run. A one-shot voice finishes once it has
// been advanced through its clip's length; a loop wraps. It also tells what would be heard, so
// tests can check volumes and mutes. A looping voice of a clip still to be made stands at 0 until
// it is first heard (audio_mixer.h).
#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/audio_mixer.h"

namespace platform {

class NullAudioMixer final : public AudioMixer {
 public:
  using AudioMixer::Play;
  VoiceId Play(const AudioClip& clip, const PlayOptions& options) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetMuted(VoiceId voice, bool muted) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  // Suspended, voices stand still and are heard at volume 0. Makes the clips of looping voices
  // now heard first.
  void Advance(double seconds) override;
  void SetSuspended(bool suspend) override { suspended = suspend; }
  bool IsSuspended() const override { return suspended; }

  // Seconds into the clip (within the current pass of a loop); 0 for a stale id.
  double PositionSeconds(VoiceId voice) const;
  // The gain a listener would hear now: 0 when muted, paused or gone.
  float AudibleVolume(VoiceId voice) const;
  int ActiveVoiceCount() const;

 private:
  struct Slot {
    std::uint32_t generation = 0;
    bool active = false;
    bool paused = false;
    bool loop = false;
    bool muted = false;
    float volume = 1.0f;
    double lengthSeconds = 0.0;
    double positionSeconds = 0.0;
    // A looping voice whose clip is not made yet: it is made when the voice is first heard.
    const AudioClip* unmade = nullptr;
  };
  Slot* Find(VoiceId voice);
  const Slot* Find(VoiceId voice) const;

  std::array<Slot, VoiceCount> slots{};
  bool suspended = false;
};

}  // namespace platform
