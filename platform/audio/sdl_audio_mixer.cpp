#include "platform/audio/sdl_audio_mixer.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/mixer_library.h"
#include "platform/core/assert.h"
#include "platform/core/log.h"

namespace platform {
namespace {

constexpr int kBufferFrames = 1024;

// Every call after a successful open: the library is loaded by then.
const MixerLibrary& Mix() { return MixerLibrary::Loaded(); }
// SDL_mixer has one device for the process, so one mixer at a time may use it.
std::atomic<int> liveMixers{0};

#if defined(__linux__) && !defined(__ANDROID__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// The ALSA library prints a page of its own errors to stderr while SDL probes a machine without
// a sound card; what went wrong reaches SDL_GetError anyway, and our one log line says it. SDL
// loads the same shared library, so the handler set here is the one its probe meets.
void QuietAlsaErrors() {
#if defined(__linux__) && !defined(__ANDROID__)
  static std::once_flag quieted;  // the handler is the process's, like the library
  std::call_once(quieted, [] {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept open for the process
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
      setHandler(&IgnoreAlsaError);
  });
#endif
}

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No allowed changes: SDL converts for the device, so our clips' format is always the mix format.
  if (Mix().OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, AudioClip::Channels, kBufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

SdlAudioMixer::SdlAudioMixer(DeviceOpening opening) {
  const int alreadyLive = liveMixers.fetch_add(1);
  PLATFORM_ASSERT(alreadyLive == 0, "only one SdlAudioMixer may exist at a time; destroy the old one first");
  QuietAlsaErrors();  // before any thread opens the device
  switch (opening) {
    case DeviceOpening::Now: UseDevice(OpenWithFallback()); break;
    case DeviceOpening::InBackground:
      opener = std::thread([this] {
        openerResult = OpenWithFallback();
        SDL_TLSCleanup();  // SDL's per-thread error text, which it frees only for its own threads
        openerDone.store(true, std::memory_order_release);
      });
      break;
    case DeviceOpening::WhenAsked: break;
    case DeviceOpening::AtFirstAdvance: openAtFirstAdvance = true; break;
  }
}

SdlAudioMixer::Opened SdlAudioMixer::OpenWithFallback() {
  Opened result;
  std::string why;
  if (!MixerLibrary::Load(&why)) {
    result.ErrorLines.push_back("audio: cannot load the sound mixer (" + why + "), playing silently");
    return result;
  }
  result.Open = OpenDevice();
  if (!result.Open) {
    result.InfoLines.push_back(std::string("audio: no sound device (") + SDL_GetError() + "), using the dummy driver");
    // An override beats SDL_AUDIODRIVER from the environment; reset it so a later open tries the
    // real device again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    result.Open = OpenDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!result.Open) {
      result.ErrorLines.push_back(std::string("audio: cannot open even the dummy driver (") + SDL_GetError() +
                                  "), playing silently");
      return result;
    }
  }
  // Pausing marks a channel paused with the time of SDL_GetTicks(), and a mark of 0 means "not
  // paused": within the first millisecond after SDL starts its clock a pause would be lost.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  return result;
}

void SdlAudioMixer::UseDevice(const Opened& opened) {
  deviceReady = true;
  for (const auto& line : opened.InfoLines) Log::Info(line);
  for (const auto& line : opened.ErrorLines) Log::Error(line);
  if (!opened.Open) {
    if (clipLibrary) clipLibrary->SetSynthesisHeld(false);
    // Voices that waited for the device are dropped: there is nothing to hear them on.
    for (Channel& channel : channels) channel.waitingClip = nullptr;
    silent = std::make_unique<NullAudioMixer>();
    silentClockCounter = SDL_GetPerformanceCounter();
    return;
  }
  Mix().AllocateChannels(VoiceCount);
  const char* driver = SDL_GetCurrentAudioDriver();
  driverName = driver ? driver : "";
  if (clipLibrary) clipLibrary->SetSynthesisHeld(false);
  StartWaitingVoices();
}

void SdlAudioMixer::StartWaitingVoices() {
  AudioClipLibrary* library = clipLibrary;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(synthesisSeconds);
  for (int i = 0; i < VoiceCount; ++i) {
    Channel& channel = channels[i];
    if (!channel.waitingClip) continue;
    // Muted music is not made until it is heard: it waits on, playing as far as anyone can tell.
    const bool unmade = library && library->IsUnmade(*channel.waitingClip);
    if (unmade && channel.waitingLoop && channel.muted) continue;
    // Music made a little each time waits on until it is whole.
    if (unmade && channel.waitingLoop && synthesisSeconds > 0.0) {
      const std::chrono::duration<double> left = end - std::chrono::steady_clock::now();
      if (!library->ReadyWithin(*channel.waitingClip, std::max(0.0, left.count()))) continue;
    }
    const AudioClip* clip = std::exchange(channel.waitingClip, nullptr);
    if (library) library->Ready(*clip);
    if (clip->FrameCount() == 0) continue;
    if (channel.chunk) Mix().FreeChunk(channel.chunk);  // a voice's before, done: the channel is idle
    channel.chunk = Mix().QuickLoadRaw(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->Samples.data())),
                                      static_cast<Uint32>(clip->SizeBytes()));
    if (!channel.chunk) continue;
    ApplyVolume(i);
    if (Mix().PlayChannelTimed(i, channel.chunk, channel.waitingLoop ? -1 : 0, -1) < 0) continue;
    if (channel.waitingPaused || suspended) Mix().Pause(i);
    held[i] = suspended && !channel.waitingPaused;
  }
}

void SdlAudioMixer::FinishOpening() {
  if (deviceReady) return;
  if (opener.joinable()) {
    opener.join();
    UseDevice(openerResult);
  } else {
    UseDevice(OpenWithFallback());
  }
}

void SdlAudioMixer::Advance(double) {
  if (!deviceReady && opener.joinable() && openerDone.load(std::memory_order_acquire)) FinishOpening();
  if (!deviceReady && openAtFirstAdvance) FinishOpening();
  if (deviceReady && !silent) StartWaitingVoices();
}

int SdlAudioMixer::WaitingChannelOf(VoiceId voice) const {
  const int channel = VoiceSlot::SlotOf(voice);
  if (channel < 0 || channel >= VoiceCount) return -1;
  const Channel& state = channels[channel];
  return state.waitingClip && state.generation == VoiceSlot::GenerationOf(voice) ? channel : -1;
}

SdlAudioMixer::~SdlAudioMixer() {
  --liveMixers;
  if (opener.joinable()) {
    opener.join();
    if (!deviceReady) {
      // Opened in the background and never used: close what was opened.
      if (openerResult.Open) {
        Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
      return;
    }
  }
  if (!deviceReady || silent) return;
  Mix().HaltChannel(-1);
  for (Channel& channel : channels) {
    if (channel.chunk) Mix().FreeChunk(channel.chunk);
  }
  Mix().CloseAudio();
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
  // Playing stays 1 while paused, so it says whether the voice is still alive.
  return Mix().Playing(channel) ? channel : -1;
}

void SdlAudioMixer::ApplyVolume(int channel) const {
  const Channel& state = channels[channel];
  const int volume = state.muted ? 0 : static_cast<int>(std::lround(state.volume * MIX_MAX_VOLUME));
  Mix().Volume(channel, volume);
}

VoiceId SdlAudioMixer::Play(const AudioClip& clip, const PlayOptions& options) {
  if (silent) {
    CatchUpSilentClock();
    return silent->Play(clip, options);
  }
  // A clip kept waiting may still be unmade (synthesis held): it is made when the device opens.
  if (!deviceReady) return PlayWhenOpen(clip, options);
  // Looping and still unmade: it waits for the end of the frame, and while muted for longer.
  if (AudioClipLibrary::DeferUntilHeard(clipLibrary, clip, options.Loop)) return PlayWhenOpen(clip, options);
  if (clip.FrameCount() == 0) return VoiceId{};
  for (int i = 0; i < VoiceCount; ++i) {
    if (Mix().Playing(i) || channels[i].waitingClip) continue;
    Channel& channel = channels[i];
    if (channel.chunk) Mix().FreeChunk(channel.chunk);  // idle, so nothing is playing it
    // QuickLoad plays straight from the clip's memory; freeing the chunk leaves the clip alone.
    channel.chunk = Mix().QuickLoadRaw(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.Samples.data())),
                                      static_cast<Uint32>(clip.SizeBytes()));
    if (!channel.chunk) {
      Log::Error("audio: cannot play " + clip.Name + ": " + SDL_GetError());
      return VoiceId{};
    }
    channel.muted = options.Muted;
    channel.volume = std::clamp(options.Volume, 0.0f, 1.0f);
    // The volume is set before the channel starts, so a muted voice never sounds for a buffer.
    ApplyVolume(i);
    if (Mix().PlayChannelTimed(i, channel.chunk, options.Loop ? -1 : 0, -1) < 0) {
      Log::Error("audio: cannot play " + clip.Name + ": " + SDL_GetError());
      return VoiceId{};
    }
    if (suspended) {
      Mix().Pause(i);
      held[i] = true;
    }
    channel.generation = VoiceSlot::NextGeneration(channel.generation);
    return VoiceSlot::Make(i, channel.generation);
  }
  Log::Error("audio: all " + std::to_string(VoiceCount) + " voices are busy; " + clip.Name + " not played");
  return VoiceId{};
}

VoiceId SdlAudioMixer::PlayWhenOpen(const AudioClip& clip, const PlayOptions& options) {
  for (int i = 0; i < VoiceCount; ++i) {
    Channel& channel = channels[i];
    if (channel.waitingClip || (deviceReady && Mix().Playing(i))) continue;
    channel.waitingClip = &clip;
    channel.waitingLoop = options.Loop;
    channel.waitingPaused = false;
    channel.muted = options.Muted;
    channel.volume = std::clamp(options.Volume, 0.0f, 1.0f);
    channel.generation = VoiceSlot::NextGeneration(channel.generation);
    return VoiceSlot::Make(i, channel.generation);
  }
  Log::Error("audio: all " + std::to_string(VoiceCount) + " voices are busy; " + clip.Name + " not played");
  return VoiceId{};
}

void SdlAudioMixer::Stop(VoiceId voice) {
  if (silent) return silent->Stop(voice);
  if (!deviceReady || WaitingChannelOf(voice) >= 0) {
    if (const int channel = WaitingChannelOf(voice); channel >= 0) channels[channel].waitingClip = nullptr;
    return;
  }
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mix().HaltChannel(channel);
    held[channel] = false;
  }
}

void SdlAudioMixer::StopAll() {
  if (silent) return silent->StopAll();
  for (Channel& channel : channels) channel.waitingClip = nullptr;
  if (!deviceReady) return;
  Mix().HaltChannel(-1);
  held.fill(false);
}

void SdlAudioMixer::Pause(VoiceId voice) {
  if (silent) {
    CatchUpSilentClock();
    return silent->Pause(voice);
  }
  if (!deviceReady || WaitingChannelOf(voice) >= 0) {
    if (const int channel = WaitingChannelOf(voice); channel >= 0) channels[channel].waitingPaused = true;
    return;
  }
  if (const int channel = ChannelOf(voice); channel >= 0) {
    // Held by the suspension, the channel is paused already: it now stays paused after it.
    held[channel] = false;
    Mix().Pause(channel);
  }
}

void SdlAudioMixer::Resume(VoiceId voice) {
  if (silent) {
    CatchUpSilentClock();
    return silent->Resume(voice);
  }
  if (!deviceReady || WaitingChannelOf(voice) >= 0) {
    if (const int channel = WaitingChannelOf(voice); channel >= 0) channels[channel].waitingPaused = false;
    return;
  }
  if (const int channel = ChannelOf(voice); channel >= 0) {
    if (suspended)
      held[channel] = held[channel] || Mix().Paused(channel) != 0;  // it carries on when the suspension ends
    else
      Mix().Resume(channel);
  }
}

void SdlAudioMixer::SetMuted(VoiceId voice, bool muted) {
  if (silent) return silent->SetMuted(voice, muted);
  if (!deviceReady || WaitingChannelOf(voice) >= 0) {
    if (const int channel = WaitingChannelOf(voice); channel >= 0) channels[channel].muted = muted;
    return;
  }
  if (const int channel = ChannelOf(voice); channel >= 0) {
    channels[channel].muted = muted;
    ApplyVolume(channel);
  }
}

void SdlAudioMixer::SetVolume(VoiceId voice, float volume) {
  if (silent) return silent->SetVolume(voice, volume);
  if (!deviceReady || WaitingChannelOf(voice) >= 0) {
    if (const int channel = WaitingChannelOf(voice); channel >= 0)
      channels[channel].volume = std::clamp(volume, 0.0f, 1.0f);
    return;
  }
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
  if (!deviceReady || WaitingChannelOf(voice) >= 0) {
    const int channel = WaitingChannelOf(voice);
    return channel >= 0 && !channels[channel].waitingPaused;
  }
  const int channel = ChannelOf(voice);
  return channel >= 0 && (!Mix().Paused(channel) || held[channel]);
}

bool SdlAudioMixer::IsPaused(VoiceId voice) const {
  if (silent) {
    CatchUpSilentClock();
    return silent->IsPaused(voice);
  }
  if (!deviceReady || WaitingChannelOf(voice) >= 0) {
    const int channel = WaitingChannelOf(voice);
    return channel >= 0 && channels[channel].waitingPaused;
  }
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix().Paused(channel) && !held[channel];
}

void SdlAudioMixer::SetSuspended(bool suspend) {
  if (silent) {
    CatchUpSilentClock();
    silent->SetSuspended(suspend);
  }
  if (suspend == suspended) return;
  suspended = suspend;
  // Voices still waiting for the device start held if it opens during the suspension.
  if (silent || !deviceReady) return;
  for (int i = 0; i < VoiceCount; ++i) {
    if (suspend) {
      held[i] = Mix().Playing(i) && !Mix().Paused(i);
      if (held[i]) Mix().Pause(i);
    } else if (held[i]) {
      held[i] = false;
      Mix().Resume(i);
    }
  }
}

}  // namespace platform
