// The mixer over SDL2_mixer's channels, one channel per voice, opened at 44100 Hz, 16-bit stereo
// with 1024-frame buffers (about 23 ms), so clips play without conversion; SDL converts for a
// device that wants another format. Where there is no sound device it opens SDL's dummy driver
// instead, and if even that fails it stays silent: voices are then kept on the wall clock so
// IsPlaying still ends when a clip would have. Nothing here ever fails the game.
//
// Only one SdlAudioMixer may exist at a time (SDL_mixer is one global device). It initialises
// SDL's audio subsystem itself and shuts it down when destroyed; leave SDL_INIT_AUDIO out of the
// application's SDL_Init, or the fallback cannot restart the subsystem on the dummy driver. Clips are played straight from
// their sample memory, so every clip must outlive the mixer's use of it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/null_audio_mixer.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioMixer final : public AudioMixer {
 public:
  SdlAudioMixer();
  ~SdlAudioMixer() override;
  SdlAudioMixer(const SdlAudioMixer&) = delete;
  SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

  // The SDL driver in use ("pulseaudio", "dummy", "disk"...), or "" when silent.
  const std::string& DriverName() const { return driverName; }
  bool IsSilent() const { return silent != nullptr; }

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
  // Nothing to do: the device keeps its own time.
  void Advance(double) override {}
  // Pauses the channels that sound and resumes just those.
  void SetSuspended(bool suspend) override;
  bool IsSuspended() const override { return suspended; }

 private:
  struct Channel {
    std::uint32_t generation = 0;
    Mix_Chunk* chunk = nullptr;
    bool muted = false;
    float volume = 1.0f;
  };
  // The channel of a live voice, or -1.
  int ChannelOf(VoiceId voice) const;
  void ApplyVolume(int channel) const;
  // Keeps the silent stand-in's clock on the wall clock.
  void CatchUpSilentClock() const;

  std::array<Channel, VoiceCount> channels{};
  // Channels paused by the suspension (not by their voice's Pause): resumed when it ends.
  std::array<bool, VoiceCount> held{};
  bool suspended = false;
  std::string driverName;
  std::unique_ptr<NullAudioMixer> silent;
  mutable std::uint64_t silentClockCounter = 0;
};

}  // namespace platform
