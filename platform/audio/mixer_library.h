// SDL_mixer's functions, from the library loaded when the sound device is first opened rather than
// with the program: the library and the dozen codec libraries it brings stay out of the launch
// (and out of every symbol lookup the video driver's libraries make while the window opens).
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

struct MixerLibrary {
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_Paused) Paused = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;

  // The library, loaded on the first call (from any thread; later calls wait for the first), or
  // nullptr with `error` saying what is missing. It stays loaded for the rest of the process.
  static const MixerLibrary* Load(std::string* error = nullptr);
  // The library once Load has succeeded.
  static const MixerLibrary& Loaded();
};

}  // namespace platform
