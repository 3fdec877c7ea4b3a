/*
 * Plays a source through one main voice and a list of one-shots in its world's mixer. Play records
 * the settings it started the main voice with, and Sync compares the public settings with that
 * record and passes on what differs. Sync runs from flag assignments and the setters, and also
 * from OnUpdate, which is how a plain assignment to Volume gets through. The codec at the end
 * turns a path in a scene file into a library clip.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip_library.h"
#include "platform/core/engine_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {
namespace {
// The world's mixer (none before the source is attached, or in a world without sound).
AudioMixer* MixerOf(const AudioSource& source) {
  return source.HasObject() ? source.GetWorld().Service<AudioMixer>() : nullptr;
}
}  // namespace

// The value is stored before Sync, which reads it back through the source.
AudioSourceFlag& AudioSourceFlag::operator=(bool newValue) {
  value = newValue;
  source->Sync();
  return *this;
}

void AudioSource::Play() {
  AudioMixer* mixer = MixerOf(*this);
  if (!mixer || !Clip) return;
  mixer->Stop(voice);
  // Recording the settings here lets the next Sync find no difference; a stale voiceLoop would
  // make it restart the voice.
  voiceLoop = Loop;
  voiceMute = Mute;
  voiceVolume = Volume;
  voice = mixer->Play(*Clip, PlayOptions{voiceLoop, voiceMute, voiceVolume});
}

void AudioSource::PlayOneShot() { PlayOneShot(Clip); }

void AudioSource::PlayOneShot(const AudioClip* clip) {
  AudioMixer* mixer = MixerOf(*this);
  if (!mixer || !clip) return;
  // Drops ids that have ended, so the list does not grow with every sound. Paused ones also report
  // IsPlaying false, hence the second test: without it UnPause could no longer reach them. An
  // invalid id, returned when no voice was free, goes at the next call.
  std::erase_if(oneShots, [mixer](VoiceId v) { return !mixer->IsPlaying(v) && !mixer->IsPaused(v); });
  oneShots.push_back(mixer->Play(*clip, PlayOptions{false, Mute, Volume}));
}

void AudioSource::Stop() {
  AudioMixer* mixer = MixerOf(*this);
  if (!mixer) return;
  mixer->Stop(voice);
  voice = {};
  for (VoiceId v : oneShots) mixer->Stop(v);
  oneShots.clear();
}

void AudioSource::Pause() {
  if (AudioMixer* mixer = MixerOf(*this)) {
    mixer->Pause(voice);
    for (VoiceId v : oneShots) mixer->Pause(v);
  }
}

void AudioSource::UnPause() {
  if (AudioMixer* mixer = MixerOf(*this)) {
    mixer->Resume(voice);
    for (VoiceId v : oneShots) mixer->Resume(v);
  }
}

bool AudioSource::IsPlaying() const {
  AudioMixer* mixer = MixerOf(*this);
  if (!mixer) return false;
  if (mixer->IsPlaying(voice)) return true;
  return std::any_of(oneShots.begin(), oneShots.end(), [mixer](VoiceId v) { return mixer->IsPlaying(v); });
}

void AudioSource::SetMute(bool muted) {
  Mute = muted;
  Sync();
}

void AudioSource::SetVolume(float volume) {
  Volume = volume;
  Sync();
}

void AudioSource::OnStart() {
  if (PlayOnAwake) Play();
}

void AudioSource::OnUpdate() { Sync(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Sync() {
  AudioMixer* mixer = MixerOf(*this);
  if (!mixer) return;
  // A voice that has ended is not live, so changing Loop afterwards does not start it again.
  const bool live = mixer->IsPlaying(voice) || mixer->IsPaused(voice);
  if (live && Loop != voiceLoop) {
    // A voice's looping is fixed when it starts; sources switch it right after Play, so restart.
    const bool paused = mixer->IsPaused(voice);
    // Play puts a new, unpaused voice in `voice`, so the pause state is read before it and applied
    // to the new id after it.
    Play();
    if (paused) mixer->Pause(voice);
  }
  // In frames where neither setting changed, no volume or mute calls are made.
  if (Mute != voiceMute || Volume != voiceVolume) {
    mixer->SetMuted(voice, Mute);
    mixer->SetVolume(voice, Volume);
    for (VoiceId v : oneShots) {
      mixer->SetMuted(v, Mute);
      mixer->SetVolume(v, Volume);
    }
    voiceMute = Mute;
    voiceVolume = Volume;
  }
}

void FieldCodec<const AudioClip*>::Read(const Json& value, const AudioClip*& out, LoadContext& context,
                                         const JsonPointer& where) {
  // JSON null is a valid way to say that the source has no clip, so it returns without an error.
  out = nullptr;
  if (value.is_null()) return;
  if (!value.is_string()) context.Fail(where, "expected the path of a sound recipe (\"sounds/tap.sound\")");
  // A world that sets no library (a test, a tool) reads its clips through one of its own.
  SceneObject* holder = context.Holder();
  AudioClipLibrary* library = holder ? holder->GetWorld().Service<AudioClipLibrary>() : nullptr;
  if (!library && holder) library = &holder->GetWorld().State<AudioClipLibrary>();
  // Without a holder there is no world to ask, so the current engine context's library serves.
  if (!library) library = &EngineContext::Current().Get<AudioClipLibrary>();
  std::string error;
  out = library->Get(value.get<std::string>(), &error);
  if (!out) context.Fail(where, error);
}

}  // namespace platform
