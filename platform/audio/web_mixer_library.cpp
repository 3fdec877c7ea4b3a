// The browser's build links SDL_mixer statically (a page loads no shared libraries): the table
// is bound to the linked functions.
#include "platform/audio/mixer_library.h"

namespace platform {
namespace {

MixerLibrary Bound() {
  MixerLibrary m;
  m.OpenAudioDevice = &::Mix_OpenAudioDevice;
  m.CloseAudio = &::Mix_CloseAudio;
  m.AllocateChannels = &::Mix_AllocateChannels;
  m.QuickLoadRaw = &::Mix_QuickLoad_RAW;
  m.FreeChunk = &::Mix_FreeChunk;
  m.PlayChannelTimed = &::Mix_PlayChannelTimed;
  m.HaltChannel = &::Mix_HaltChannel;
  m.Pause = &::Mix_Pause;
  m.Resume = &::Mix_Resume;
  m.Paused = &::Mix_Paused;
  m.Playing = &::Mix_Playing;
  m.Volume = &::Mix_Volume;
  return m;
}

const MixerLibrary& TheLibrary() {
  static const MixerLibrary library = Bound();
  return library;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string* /*error*/) { return &TheLibrary(); }

const MixerLibrary& MixerLibrary::Loaded() { return TheLibrary(); }

}  // namespace platform
