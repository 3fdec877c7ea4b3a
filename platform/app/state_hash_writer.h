// Writes --state-hash FILE: the state hash (state_hash.h) after every Nth frame (--state-hash-every,
// default 60: once a second of play) and after the run's last frame, one line each:
//   frame=600 objects=152 hash=5c1f0e33a9b2d847
// Two builds, or two machines, that replay the same input must write the same file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class World;

class StateHashWriter {
 public:
  StateHashWriter() = default;
  ~StateHashWriter();
  StateHashWriter(const StateHashWriter&) = delete;
  StateHashWriter& operator=(const StateHashWriter&) = delete;

  bool Open(const std::string& path, std::int64_t everyFrames, std::string* error);
  bool IsOpen() const { return file != nullptr; }
  // After frame `frame` (counted from 1): a line when it is a multiple of the interval.
  void AfterFrame(std::int64_t frame, const World& world);
  // The last frame's line (unless it was just written), then closes; false with `error` when the
  // file could not be written in full. True when none was open.
  bool Close(std::int64_t lastFrame, const World* world, std::string* error);

 private:
  void Write(std::int64_t frame, const World& world);
  std::FILE* file = nullptr;
  std::string path;
  std::int64_t every = 60;
  std::int64_t lastWritten = -1;
};

}  // namespace platform
