/*
 * Keeps one entry per asset path and fills its clip either inside Get or later. With deferral on,
 * Get stores the parsed recipe and an empty clip, and lists that clip by address in the deferred
 * map. Ready and ReadyWithin look it up there, run the synthesis whole or in timed slices, and
 * both finish through Made, which takes it off the list.
 */
#include "platform/audio/audio_clip_library.h"

#include <chrono>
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
      if (auto recipe = ParseSoundRecipe(*text, assetPath, &failure)) {
        if (deferSynthesis) {
          entry.clip = std::make_unique<AudioClip>();
          entry.clip->Name = assetPath;
          entry.pendingRecipe = std::move(recipe);
        } else {
          entry.clip = std::make_unique<AudioClip>(Synthesize(*recipe));
          ++synthesisCount;
        }
      }
    }
    if (!entry.clip) entry.error = failure.empty() ? assetPath + ": cannot load sound" : failure;
    found = entries.emplace(assetPath, std::move(entry)).first;
    // Taken after the emplace because a map's nodes do not move: this Entry address stays good as
    // more paths are added, while that of the local entry would not.
    if (found->second.pendingRecipe) deferred[found->second.clip.get()] = &found->second;
  }
  if (!found->second.clip && error) *error = found->second.error;
  return found->second.clip.get();
}

void AudioClipLibrary::Ready(const AudioClip& clip) {
  if (synthesisHeld) return;
  auto it = deferred.find(&clip);
  if (it == deferred.end()) return;
  Entry& entry = *it->second;
  // A synthesis that ReadyWithin began is carried on from where it stopped, not started over.
  if (entry.synthesis) {
    while (!entry.synthesis->Step()) {
    }
    Made(it, entry.synthesis->TakeClip());
  } else {
    Made(it, Synthesize(*entry.pendingRecipe));
  }
}

bool AudioClipLibrary::ReadyWithin(const AudioClip& clip, double seconds) {
  if (synthesisHeld) return !IsUnmade(clip);
  auto it = deferred.find(&clip);
  if (it == deferred.end()) return true;
  Entry& entry = *it->second;
  if (!entry.synthesis) entry.synthesis = std::make_unique<SynthesisSteps>(*entry.pendingRecipe);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool done = false;
  // The clock is read after a step, so a call with 0 seconds still makes progress.
  do {
    done = entry.synthesis->Step();
  } while (!done && std::chrono::steady_clock::now() < end);
  if (!done) return false;
  Made(it, entry.synthesis->TakeClip());
  return true;
}

// Assigns into the existing AudioClip, so pointers handed out by Get see the samples at the same
// address. The erase invalidates `it`, so callers must not use it afterwards.
void AudioClipLibrary::Made(std::map<const AudioClip*, Entry*>::iterator it, AudioClip clip) {
  Entry& entry = *it->second;
  *entry.clip = std::move(clip);
  entry.pendingRecipe.reset();
  entry.synthesis.reset();
  ++synthesisCount;
  deferred.erase(it);
}

bool AudioClipLibrary::DeferUntilHeard(AudioClipLibrary* library, const AudioClip& clip, bool loop) {
  if (!library || !library->IsUnmade(clip)) return false;
  if (loop) return true;
  library->Ready(clip);
  return false;
}

}  // namespace platform
