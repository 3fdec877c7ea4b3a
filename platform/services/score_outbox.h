// Scores waiting to reach the score service, oldest first, kept in one file in the user's data
// folder ("score_outbox.json"), so a score made offline, or whose sending was cut off by a crash
// or a kill, is sent when the service can be reached, in the order the games ended.
//
// Every change replaces the file at once, atomically (platform/save/atomic_file.h): a kill at any
// moment leaves the queue as it was before or after the change, never lost. A score is taken out
// only once the service has answered for it, so it may be sent twice; the service counts a
// recording once. A file that cannot be read is reported, set aside as the save store does, and
// the queue starts empty. At most kMaxWaiting scores wait; the oldest gives way.
//
// File: {"version": 1, "waiting": [{"board": name, "score": n, "submission": {...}}, ...]}
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>

namespace platform {

struct WaitingScore {
  std::string Board;
  std::int64_t Score = 0;
  std::string Submission;  // the request body, JSON
};

class ScoreOutbox {
 public:
  static constexpr std::size_t kMaxWaiting = 32;

  explicit ScoreOutbox(std::filesystem::path file);

  void Add(WaitingScore score);
  // The oldest waiting score; only when not Empty.
  const WaitingScore& Front() const { return waiting.front(); }
  void PopFront();
  bool Empty() const { return waiting.empty(); }
  const std::deque<WaitingScore>& Waiting() const { return waiting; }
  std::size_t Size() const { return waiting.size(); }

 private:
  void Load();
  void Write() const;

  std::filesystem::path file;
  std::deque<WaitingScore> waiting;
};

}  // namespace platform
