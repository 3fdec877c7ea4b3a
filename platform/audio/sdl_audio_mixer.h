// The mixer over SDL2_mixer's channels, one channel per voice, opened at 44100 Hz, 16-bit stereo
// with 1024-frame buffers (about 23 ms), so clips play without conversion; SDL converts for a
// device that wants another format. Where there is no sound device it opens SDL's dummy driver
// instead, and if even that fails it stays silent: voices are then kept on the wall clock so
// IsPlaying still ends when a clip would have. Nothing here ever fails the game.
//
// Opening the device can take a tenth of a second (the sound library probes for one), so a
// window opens it in the background (DeviceOpening::InBackground) and its first picture does not
// wait. Until the device is open, voices are kept as asked (playing, paused, muted, volume) and
// answer IsPlaying as playing; once Advance finds the device open, those still playing start on
// it from their beginning, a little late, and the news of the device is logged then, on the
// calling thread. Opening also ends a hold on the synthesis of the library given to
// UseClipLibrary (audio_clip_library.h) and readies the waiting voices' clips. DeviceOpening::WhenAsked opens only at FinishOpening, on the caller's thread
// (tests decide when the device comes). DeviceOpening::AtFirstAdvance opens at the first Advance,
// on its thread (a browser page, which has no other; the window advances the mixer once its
// first picture is shown).
//
// A looping clip still to be made (deferred synthesis) waits the same way with the device open:
// it is made and started by the next Advance, at the end of the frame, unless its voice is muted
// by then; a muted one waits until it is unmuted and then starts from its beginning. So music
// kept muted is never synthesised. With SetSynthesisSecondsPerAdvance it is made over as many
// Advances as it takes, and starts at the end of the one that finishes it.
//
// Only one SdlAudioMixer may exist at a time (SDL_mixer is one global device). It initialises
// SDL's audio subsystem itself and shuts it down when destroyed; leave SDL_INIT_AUDIO out of the
// application's SDL_Init, or the fallback cannot restart the subsystem on the dummy driver. Clips are played straight from
// their sample memory, so every clip must outlive the mixer's use of it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/null_audio_mixer.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioMixer final : public AudioMixer {
 public:
  enum class DeviceOpening { Now, InBackground, WhenAsked, AtFirstAdvance };
  explicit SdlAudioMixer(DeviceOpening opening = DeviceOpening::Now);
  ~SdlAudioMixer() override;
  SdlAudioMixer(const SdlAudioMixer&) = delete;
  SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

  // The SDL driver in use ("pulseaudio", "dummy", "disk"...), or "" when silent.
  const std::string& DriverName() const { return driverName; }
  bool IsSilent() const { return silent != nullptr; }
  // The device is open (or known missing: silent).
  bool IsDeviceReady() const { return deviceReady; }
  // Opens the device now if it is not yet (waits for a background opening to end).
  void FinishOpening();
  // How long one Advance may spend making the waiting looping clips (music) before the rest is
  // left to the next: 0, the default, makes each whole at once; a browser page, whose one thread
  // draws the frames too, spreads the making over frames. The voice starts once its clip is made.
  void SetSynthesisSecondsPerAdvance(double seconds) { synthesisSeconds = seconds; }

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
  // The device keeps its own time; this looks whether a background opening has ended and starts
  // the waiting voices now heard (making their clips).
  void Advance(double) override;
  // Pauses the channels that sound and resumes just those.
  void SetSuspended(bool suspend) override;
  bool IsSuspended() const override { return suspended; }

 private:
  struct Channel {
    std::uint32_t generation = 0;
    Mix_Chunk* chunk = nullptr;
    bool muted = false;
    float volume = 1.0f;
    // Not on the device yet: the voice as asked, started once the device is open and, for a
    // looping clip still unmade, once it is heard (not muted), at the end of a frame.
    const AudioClip* waitingClip = nullptr;
    bool waitingLoop = false;
    bool waitingPaused = false;
  };
  // What opening the device found, and the lines to log about it.
  struct Opened {
    bool Open = false;
    std::vector<std::string> InfoLines;
    std::vector<std::string> ErrorLines;
  };
  static Opened OpenWithFallback();
  // On the main thread, once the device is open or known missing: logs, starts waiting voices.
  void UseDevice(const Opened& opened);
  VoiceId PlayWhenOpen(const AudioClip& clip, const PlayOptions& options);
  // With the device open: makes the waiting voices' clips and starts them, but muted music.
  void StartWaitingVoices();
  // The channel of a voice waiting (for the device, or to be heard), or -1.
  int WaitingChannelOf(VoiceId voice) const;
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
  bool deviceReady = false;
  std::thread opener;
  bool openAtFirstAdvance = false;
  double synthesisSeconds = 0.0;
  std::atomic<bool> openerDone{false};
  Opened openerResult;  // written by the opener before openerDone
};

}  // namespace platform
