// Plays clips on a fixed set of voices. A voice is named by a VoiceId that remembers which use of
// its slot it was: once a voice stops or finishes, its id goes stale and every call with it is a
// harmless no-op (IsPlaying answers false), even after the slot has been reused. The default
// VoiceId{} names no voice; Play returns it when every voice is busy or the clip is empty.
//
// States: a voice is playing from Play until it is stopped or (not looping) reaches its end.
// Pause keeps its place and Resume carries on from there. Muting and volume change only what is
// heard: a muted voice still plays and still finishes on time. IsPlaying is true while the voice
// sounds or would sound but for mute or volume 0, and false when paused, stopped or finished.
// Volume is a gain in 0..1 (default 1; values outside are clamped).
//
// Time: the SDL mixer plays on the sound device's own clock and Advance does nothing there; the
// null mixer moves only when Advance is called. The frame loop calls Advance once a frame with
// the unscaled frame time, so music keeps playing while the game is paused. All calls are made
// from the main thread.
//
// An audio-source component holds one VoiceId and forwards to these calls; starting a voice with
// PlayOptions lets it start muted or quieter without a moment of full volume.
//
// A looping voice of a clip the AudioClipLibrary service has not made yet (deferred synthesis)
// has its clip made once it is heard, by the Advance that ends the frame: music started and muted
// in the same frame is not synthesised until it is unmuted, and then starts from its beginning.
// A one-shot's clip is made when it is played.
//
// Suspended (the app in the background or its window minimised): every voice is silent and holds
// its place, music included, and carries on from there when the suspension ends; a voice started
// meanwhile waits too. Each voice's own state is kept and reported as if nothing were suspended
// (IsPlaying stays true for a voice that plays, a voice paused before stays paused after). A
// mixer follows Application::OnPauseChanged (of the engine context current where it is made) from
// its creation on.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/events/event.h"
#include "platform/scene/application.h"

namespace platform {

struct VoiceId {
  std::uint32_t Value = 0;

  bool IsValid() const { return Value != 0; }
  friend bool operator==(VoiceId a, VoiceId b) { return a.Value == b.Value; }
  friend bool operator!=(VoiceId a, VoiceId b) { return a.Value != b.Value; }
};

struct PlayOptions {
  bool Loop = false;
  bool Muted = false;
  float Volume = 1.0f;
};

class AudioClipLibrary;

class AudioMixer {
 public:
  // Enough for a busy moment of the game (music, a queue of customers, the waitress, the HUD).
  static constexpr int VoiceCount = 24;

  virtual ~AudioMixer() = default;

  // The library whose clips this mixer readies when a voice is heard (and whose synthesis the
  // window's mixer holds until its device opens): the engine's; none by default.
  void UseClipLibrary(AudioClipLibrary* library) { clipLibrary = library; }

  // The clip must outlive the voice.
  VoiceId Play(const AudioClip& clip, bool loop) { return Play(clip, PlayOptions{loop, false, 1.0f}); }
  virtual VoiceId Play(const AudioClip& clip, const PlayOptions& options) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetMuted(VoiceId voice, bool muted) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Paused and not yet stopped or finished.
  virtual bool IsPaused(VoiceId voice) const = 0;
  virtual void Advance(double seconds) = 0;
  virtual void SetSuspended(bool suspended) = 0;
  virtual bool IsSuspended() const = 0;

 protected:
  AudioClipLibrary* clipLibrary = nullptr;

  AudioMixer()
      : followsBackground(Application::Of(EngineContext::Current()).OnPauseChanged.Connect([this](bool background) {
          SetSuspended(background);
        })) {}

 private:
  Connection followsBackground;
};

// Slot and use count packed into a VoiceId; shared by the mixers so both hand out ids alike.
struct VoiceSlot {
  static VoiceId Make(int slot, std::uint32_t generation) {
    return VoiceId{(generation << 8) | static_cast<std::uint32_t>(slot + 1)};
  }
  static int SlotOf(VoiceId voice) { return static_cast<int>(voice.Value & 0xFFu) - 1; }
  static std::uint32_t GenerationOf(VoiceId voice) { return voice.Value >> 8; }
  // Generations count 1..2^24-1 and wrap past zero, so a made id is never VoiceId{}.
  static std::uint32_t NextGeneration(std::uint32_t generation) {
    return generation >= 0xFFFFFFu ? 1u : generation + 1u;
  }
};

}  // namespace platform
