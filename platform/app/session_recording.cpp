/*
 * Bundles the run's seed, starting size, starting save and a copy of the feed's input, or returns
 * nothing when there is no feed or recorded text.
 */
#include "platform/app/session_recording.h"

#include "platform/app/input_feed.h"

namespace platform {

std::optional<GameRecording> SessionRecording::Capture() const {
  const std::string* input = feed ? feed->RecordedText() : nullptr;
  if (!input) return std::nullopt;
  GameRecording recording;
  recording.Seed = seed;
  recording.WidthPixels = width;
  recording.HeightPixels = height;
  // framesRun leaves out the step being played: during the tenth it is 9, and this gives 10.
  recording.Frames = framesRun + 1;
  recording.StartingSave = startingSave;
  recording.Input = *input;
  return recording;
}

}  // namespace platform
