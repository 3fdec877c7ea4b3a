// The run's recording as the game services send it with a score (game_recording.h): the seed,
// the screen size and save file the run started with, and the input the feed has kept in memory
// (InputFeed::KeepInMemory). The engine owns it; Capture is called while a step is played, so the
// frame count includes that step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/game_recording.h"

namespace platform {

class InputFeed;

class SessionRecording : public GameRecordingSource {
 public:
  // `feed` and `framesRun` are the engine's own members; they outlive this.
  SessionRecording(const std::unique_ptr<InputFeed>& engineFeed, const std::int64_t& engineFramesRun,
                   std::uint64_t runSeed, std::string saveAtStart)
      : feed(engineFeed), framesRun(engineFramesRun), seed(runSeed), startingSave(std::move(saveAtStart)) {}

  void SetStartingSize(int widthPixels, int heightPixels) {
    width = widthPixels;
    height = heightPixels;
  }

  std::optional<GameRecording> Capture() const override;

 private:
  const std::unique_ptr<InputFeed>& feed;
  const std::int64_t& framesRun;
  std::uint64_t seed;
  std::string startingSave;
  int width = 0;
  int height = 0;
};

}  // namespace platform
