// What the online game services send with a score to prove it: how the run started and every
// input event so far, in the --input script format, up to the frame being played. The engine
// provides it (it owns the input feed and the clock); the services only ask for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct GameRecording {
  std::uint64_t Seed = 1;
  int WidthPixels = 0;   // the screen at the start of the run (later sizes are in Input)
  int HeightPixels = 0;
  std::int64_t Frames = 0;   // fixed steps run, counting the one being played now
  std::string StartingSave;  // the save file's text before the run changed it ("" for none)
  std::string Input;
};

class GameRecordingSource {
 public:
  virtual ~GameRecordingSource() = default;
  // The run so far; nothing when it was not kept (a recording past its size cap).
  virtual std::optional<GameRecording> Capture() const = 0;
};

}  // namespace platform
