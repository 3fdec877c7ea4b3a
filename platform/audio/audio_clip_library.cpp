#include "platform/audio/audio_clip_library.h"

#include <utility>

#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/file_system.h"

namespace platform {

const AudioClip* AudioClipLibrary::Get(const std::string& assetPath, std::string* error) {
  auto found = entries.find(assetPath);
  if (found == entries.end()) {
    Entry entry;
    std::string failure;
    if (const auto text = FileSystem::ReadAsset(assetPath, &failure)) {
      if (const auto recipe = ParseSoundRecipe(*text, assetPath, &failure)) {
        entry.clip = std::make_unique<AudioClip>(Synthesize(*recipe));
        ++synthesisCount;
      }
    }
    if (!entry.clip) entry.error = failure.empty() ? assetPath + ": cannot load sound" : failure;
    found = entries.emplace(assetPath, std::move(entry)).first;
  }
  if (!found->second.clip && error) *error = found->second.error;
  return found->second.clip.get();
}

}  // namespace platform
