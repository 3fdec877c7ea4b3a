// Clips by asset path ("sounds/tap.sound"): the recipe is read through FileSystem::ReadAsset,
// parsed and synthesised on the first Get and kept for the library's lifetime, so later Gets of
// the same path are a map look-up. A path that failed (missing file, bad recipe) keeps its error
// and is not read again. Returned pointers stay valid until the library is destroyed; destroy
// the mixer (or stop its voices) first.
//
// Synthesis runs on the caller's thread when a clip is first asked for, whole. It is fast enough
// for that: the menu music takes about 32 ms in a release build, well inside the home screen's
// ~150 ms start-up, so there is no background or chunked synthesis (which the browser build,
// without threads, could not have anyway). Ask for a scene's clips while the scene loads.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"

namespace platform {

class AudioClipLibrary {
 public:
  // The clip, or nullptr with `error` naming the file (and line, for a bad recipe).
  const AudioClip* Get(const std::string& assetPath, std::string* error = nullptr);

  // How many recipes have been synthesised (each at most once).
  int SynthesisCount() const { return synthesisCount; }

  // With deferral on, Get reads and checks the recipe (errors still surface at load) but leaves
  // the clip's samples empty until Ready is called for it: a scene full of sources then loads
  // without synthesising sounds nobody has played yet. Off by default.
  void SetDeferredSynthesis(bool defer) { deferSynthesis = defer; }
  // Synthesises the clip now if it was deferred; a clip from another library is left alone.
  void Ready(const AudioClip& clip);

 private:
  struct Entry {
    std::unique_ptr<AudioClip> clip;
    std::optional<SoundRecipe> pendingRecipe;
    std::string error;
  };
  std::map<std::string, Entry, std::less<>> entries;
  std::map<const AudioClip*, Entry*> deferred;
  bool deferSynthesis = false;
  int synthesisCount = 0;
};

}  // namespace platform
