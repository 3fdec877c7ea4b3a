/*
 * Writes lines of world hashes to a file at a chosen frame interval. Open sets the file that
 * AfterFrame and Close test, so both do nothing without one, and lastWritten keeps Close from
 * repeating a line.
 */
#include "platform/app/state_hash_writer.h"

#include <cinttypes>

#include "platform/app/state_hash.h"

namespace platform {

StateHashWriter::~StateHashWriter() { Close(-1, nullptr, nullptr); }

bool StateHashWriter::Open(const std::string& filePath, std::int64_t everyFrames, std::string* error) {
  Close(-1, nullptr, nullptr);
  file = std::fopen(filePath.c_str(), "wb");
  if (!file) {
    if (error) *error = filePath + ": cannot write the state hash file";
    return false;
  }
  path = filePath;
  // An interval of zero or less becomes 1, which also keeps AfterFrame's modulo from dividing by
  // zero.
  every = everyFrames > 0 ? everyFrames : 1;
  lastWritten = -1;
  return true;
}

void StateHashWriter::AfterFrame(std::int64_t frame, const World& world) {
  if (file && frame % every == 0) Write(frame, world);
}

bool StateHashWriter::Close(std::int64_t lastFrame, const World* world, std::string* error) {
  if (!file) return true;
  // With an interval of 60, a run of 150 frames gets lines for 60, 120 and 150; one of 120 gets no
  // second line for 120.
  if (world && lastFrame >= 0 && lastFrame != lastWritten) Write(lastFrame, *world);
  // ferror also reports earlier failed writes, which Write does not check.
  const bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
  const bool closed = std::fclose(file) == 0;
  file = nullptr;
  if (written && closed) return true;
  if (error) *error = path + ": cannot write the state hash file (the disk may be full)";
  return false;
}

void StateHashWriter::Write(std::int64_t frame, const World& world) {
  const StateHash hash = HashWorldState(world);
  std::fprintf(file, "frame=%" PRId64 " objects=%zu hash=%016" PRIx64 "\n", frame, hash.Objects, hash.Value);
  lastWritten = frame;
}

}  // namespace platform
