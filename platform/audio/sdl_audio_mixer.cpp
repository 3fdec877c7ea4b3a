#include "platform/audio/sdl_audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/assert.h"
#include "platform/core/log.h"

namespace platform {
namespace {

constexpr int kBufferFrames = 1024;
int liveMixers = 0;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No allowed changes: SDL converts for the device, so our clips' format is always the mix format.
  if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, AudioClip::Channels, kBufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

SdlAudioMixer::SdlAudioMixer() {
  PLATFORM_ASSERT(liveMixers == 0, "only one SdlAudioMixer may exist at a time; destroy the old one first");
  ++liveMixers;
  if (!OpenDevice()) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), using the dummy driver");
    // An override beats SDL_AUDIODRIVER from the environment; reset it so a later open tries the
    // real device again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      Log::Error(std::string("audio: cannot open even the dummy driver (") + SDL_GetError() + "), playing silently");
      silent = std::make_unique<NullAudioMixer>();
      silentClockCounter = SDL_GetPerformanceCounter();
      return;
    }
  }
  Mix_AllocateChannels(VoiceCount);
  // Mix_Pause marks a channel paused with the time of SDL_GetTicks(), and a mark of 0 means "not
  // paused": within the first millisecond after SDL starts its clock a pause would be lost.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  const char* driver = SDL_GetCurrentAudioDriver();
  driverName = driver ? driver : "";
}

SdlAudioMixer::~SdlAudioMixer() {
  --liveMixers;
  if (silent) return;
  Mix_HaltChannel(-1);
  for (Channel& channel : channels) {
    if (channel.chunk) Mix_FreeChunk(channel.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::CatchUpSilentClock() const {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - silentClockCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  silentClockCounter = now;
  silent->Advance(seconds);
}

int SdlAudioMixer::ChannelOf(VoiceId voice) const {
  const int channel = VoiceSlot::SlotOf(voice);
  if (channel < 0 || channel >= VoiceCount) return -1;
  if (channels[channel].generation != VoiceSlot::GenerationOf(voice)) return -1;
  // Mix_Playing stays 1 while paused, so it says whether the voice is still alive.
  return Mix_Playing(channel) ? channel : -1;
}

void SdlAudioMixer::ApplyVolume(int channel) const {
  const Channel& state = channels[channel];
  const int volume = state.muted ? 0 : static_cast<int>(std::lround(state.volume * MIX_MAX_VOLUME));
  Mix_Volume(channel, volume);
}

VoiceId SdlAudioMixer::Play(const AudioClip& clip, const PlayOptions& options) {
  if (silent) {
    CatchUpSilentClock();
    return silent->Play(clip, options);
  }
  if (clip.FrameCount() == 0) return VoiceId{};
  for (int i = 0; i < VoiceCount; ++i) {
    if (Mix_Playing(i)) continue;
    Channel& channel = channels[i];
    if (channel.chunk) Mix_FreeChunk(channel.chunk);  // idle, so nothing is playing it
    // QuickLoad plays straight from the clip's memory; freeing the chunk leaves the clip alone.
    channel.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.Samples.data())),
                                      static_cast<Uint32>(clip.SizeBytes()));
    if (!channel.chunk) {
      Log::Error("audio: cannot play " + clip.Name + ": " + SDL_GetError());
      return VoiceId{};
    }
    channel.muted = options.Muted;
    channel.volume = std::clamp(options.Volume, 0.0f, 1.0f);
    // The volume is set before the channel starts, so a muted voice never sounds for a buffer.
    ApplyVolume(i);
    if (Mix_PlayChannel(i, channel.chunk, options.Loop ? -1 : 0) < 0) {
      Log::Error("audio: cannot play " + clip.Name + ": " + Mix_GetError());
      return VoiceId{};
    }
    if (suspended) {
      Mix_Pause(i);
      held[i] = true;
    }
    channel.generation = VoiceSlot::NextGeneration(channel.generation);
    return VoiceSlot::Make(i, channel.generation);
  }
  Log::Error("audio: all " + std::to_string(VoiceCount) + " voices are busy; " + clip.Name + " not played");
  return VoiceId{};
}

void SdlAudioMixer::Stop(VoiceId voice) {
  if (silent) return silent->Stop(voice);
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    held[channel] = false;
  }
}

void SdlAudioMixer::StopAll() {
  if (silent) return silent->StopAll();
  Mix_HaltChannel(-1);
  held.fill(false);
}

void SdlAudioMixer::Pause(VoiceId voice) {
  if (silent) {
    CatchUpSilentClock();
    return silent->Pause(voice);
  }
  if (const int channel = ChannelOf(voice); channel >= 0) {
    // Held by the suspension, the channel is paused already: it now stays paused after it.
    held[channel] = false;
    Mix_Pause(channel);
  }
}

void SdlAudioMixer::Resume(VoiceId voice) {
  if (silent) {
    CatchUpSilentClock();
    return silent->Resume(voice);
  }
  if (const int channel = ChannelOf(voice); channel >= 0) {
    if (suspended)
      held[channel] = held[channel] || Mix_Paused(channel) != 0;  // it carries on when the suspension ends
    else
      Mix_Resume(channel);
  }
}

void SdlAudioMixer::SetMuted(VoiceId voice, bool muted) {
  if (silent) return silent->SetMuted(voice, muted);
  if (const int channel = ChannelOf(voice); channel >= 0) {
    channels[channel].muted = muted;
    ApplyVolume(channel);
  }
}

void SdlAudioMixer::SetVolume(VoiceId voice, float volume) {
  if (silent) return silent->SetVolume(voice, volume);
  if (const int channel = ChannelOf(voice); channel >= 0) {
    channels[channel].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(channel);
  }
}

bool SdlAudioMixer::IsPlaying(VoiceId voice) const {
  if (silent) {
    CatchUpSilentClock();
    return silent->IsPlaying(voice);
  }
  const int channel = ChannelOf(voice);
  return channel >= 0 && (!Mix_Paused(channel) || held[channel]);
}

bool SdlAudioMixer::IsPaused(VoiceId voice) const {
  if (silent) {
    CatchUpSilentClock();
    return silent->IsPaused(voice);
  }
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Paused(channel) && !held[channel];
}

void SdlAudioMixer::SetSuspended(bool suspend) {
  if (silent) {
    CatchUpSilentClock();
    silent->SetSuspended(suspend);
  }
  if (suspend == suspended) return;
  suspended = suspend;
  if (silent) return;
  for (int i = 0; i < VoiceCount; ++i) {
    if (suspend) {
      held[i] = Mix_Playing(i) && !Mix_Paused(i);
      if (held[i]) Mix_Pause(i);
    } else if (held[i]) {
      held[i] = false;
      Mix_Resume(i);
    }
  }
}

}  // namespace platform
