// Clips by asset path ("sounds/tap.sound"): the recipe is read through FileSystem::ReadAsset and
// parsed on the first Get, so a missing file or a bad recipe is reported while the scene loads,
// and the clip is kept for the library's lifetime: later Gets of the same path are a map look-up.
// A path that failed keeps its error and is not read again. Returned pointers stay valid until
// the library is destroyed; destroy the mixer (or stop its voices) first.
//
// When the samples are made: on that first Get by default; with deferred synthesis (what the
// engine sets) when the clip is first played, as the mixers call Ready before playing it. So a
// scene full of sources loads without synthesising sounds nobody plays. A looping clip waits
// longer: it is made when its voice is first heard, so music started muted is not made at all
// until it is unmuted, and then at the end of that frame (the menu music takes about 18 ms in a
// release build, the game's 20 ms). Synthesis runs on the caller's thread, once: whole (Ready),
// or a few notes at a time over several calls (ReadyWithin, for a browser page's one thread).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"

namespace platform {

class AudioClipLibrary {
 public:
  // The clip, or nullptr with `error` naming the file (and line, for a bad recipe).
  const AudioClip* Get(const std::string& assetPath, std::string* error = nullptr);

  // How many recipes have been synthesised (each at most once).
  int SynthesisCount() const { return synthesisCount; }

  // With deferral on, Get reads and checks the recipe (errors still surface at load) but leaves
  // the clip's samples empty until Ready is called for it. Off by default.
  void SetDeferredSynthesis(bool defer) { deferSynthesis = defer; }
  // Synthesises the clip now if it was deferred; a clip from another library is left alone.
  // While synthesis is held, Ready leaves it for later.
  void Ready(const AudioClip& clip);
  // The same, working for about `seconds` (at least one note; the synthesis goes on from there
  // at the next call): true once the clip is made, or when it needs no making here; false while
  // it is unfinished (its samples stay empty until then) or synthesis is held.
  bool ReadyWithin(const AudioClip& clip, double seconds);
  // The clip is this library's and its samples are still to be made (deferred, not yet Ready).
  bool IsUnmade(const AudioClip& clip) const { return deferred.count(&clip) != 0; }
  // For a mixer about to play `clip` with the clips of `library` (its UseClipLibrary; none: false):
  // a one-shot is readied now; a looping clip still unmade is left for the mixer to ready once
  // its voice is heard (not muted), and the answer is then true.
  static bool DeferUntilHeard(AudioClipLibrary* library, const AudioClip& clip, bool loop);
  // Holds synthesis back (the window holds it until its sound device opens, so the first picture
  // does not wait for the menu music; SdlAudioMixer ends the hold and readies the clips it kept).
  void SetSynthesisHeld(bool held) { synthesisHeld = held; }

 private:
  struct Entry {
    std::unique_ptr<AudioClip> clip;
    std::optional<SoundRecipe> pendingRecipe;
    std::unique_ptr<SynthesisSteps> synthesis;  // begun by ReadyWithin
    std::string error;
  };
  std::map<std::string, Entry, std::less<>> entries;
  std::map<const AudioClip*, Entry*> deferred;
  bool deferSynthesis = false;
  bool synthesisHeld = false;
  int synthesisCount = 0;

  void Made(std::map<const AudioClip*, Entry*>::iterator it, AudioClip clip);
};

}  // namespace platform
