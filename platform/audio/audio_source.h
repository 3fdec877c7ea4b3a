// An audio source on a scene object: one clip played through its world's AudioMixer
// (World::Service<AudioMixer>; silent when none is set).
//
// Play starts the clip from its beginning (restarting it if it already plays). PlayOneShot plays
// the source's clip, or the clip it is given, once on top of whatever plays, without touching
// Clip; one-shots start with the source's Mute and Volume and follow later changes of them, and
// Stop, Pause and UnPause reach them too. Loop, Mute and Volume may be changed at any time: Loop
// and Mute reach a voice that is already sounding at once, Volume at once through SetVolume (or
// by the end of the frame when assigned). IsPlaying is false while paused. A clip made lazily by
// the AudioClipLibrary is synthesised by the mixer when it is first played, or, looping, when it
// is first heard.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class AudioClipLibrary;
class AudioSource;

// A setting of a source that reaches its sounding voice as soon as it is assigned
// (`source->Mute = true;` silences it at once), read like a bool.
class AudioSourceFlag {
 public:
  explicit AudioSourceFlag(AudioSource* owner, bool initial = false) : source(owner), value(initial) {}
  AudioSourceFlag(const AudioSourceFlag&) = delete;
  AudioSourceFlag& operator=(const AudioSourceFlag& other) { return *this = static_cast<bool>(other); }
  AudioSourceFlag& operator=(bool newValue);
  operator bool() const { return value; }

 private:
  AudioSource* source;
  bool value;
};

class AudioSource : public Component {
  PLATFORM_COMPONENT(AudioSource)
 public:
  const AudioClip* Clip = nullptr;
  AudioSourceFlag Loop{this};
  AudioSourceFlag Mute{this};
  float Volume = 1.0f;
  bool PlayOnAwake = false;

  static void Describe(FieldList<AudioSource>& f) {
    f.Field("Clip", &AudioSource::Clip)
        .Field("Loop", &AudioSource::Loop)
        .Field("Mute", &AudioSource::Mute)
        .Field("Volume", &AudioSource::Volume)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
  }

  void Play();
  void PlayOneShot();
  // Nothing happens for a null clip. The clip must outlive its voice (library clips do).
  void PlayOneShot(const AudioClip* clip);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  void SetMute(bool muted);
  void SetVolume(float volume);

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  friend class AudioSourceFlag;
  void Sync();
  VoiceId voice;
  std::vector<VoiceId> oneShots;
  bool voiceLoop = false;
  bool voiceMute = false;
  float voiceVolume = 1.0f;
};

template <>
struct FieldCodec<AudioSourceFlag> {
  static void Read(const Json& value, AudioSourceFlag& out, LoadContext& context, const JsonPointer& where) {
    bool flag = false;
    FieldCodec<bool>::Read(value, flag, context, where);
    out = flag;
  }
};

// Sound clips in scene files are asset paths ("sounds/tap.sound"), read and checked at load
// through the world's AudioClipLibrary (World::Service<AudioClipLibrary>, or one the world keeps
// for itself when none is set), which synthesises them then or, when it defers, on first play.
template <>
struct FieldCodec<const AudioClip*> {
  static void Read(const Json& value, const AudioClip*& out, LoadContext& context, const JsonPointer& where);
};

}  // namespace platform
