/*
 * Holds the queue of unsent scores in memory and mirrors it to one JSON file. The constructor
 * loads the file; Add and PopFront change the deque first and then rewrite the whole file from it.
 * A submission is text in memory but a nested object on disk, so loading dumps it and writing
 * parses it again.
 */
#include "platform/services/score_outbox.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/save/atomic_file.h"
#include "platform/save/data_file.h"

namespace platform {
namespace {

using Json = nlohmann::json;

const DataFileKind kOutboxKind{"score outbox", "score", "no score waiting"};

}  // namespace

ScoreOutbox::ScoreOutbox(std::filesystem::path path) : file(std::move(path)) { Load(); }

void ScoreOutbox::Load() {
  const auto text = ReadDataFile(file, kOutboxKind);
  if (!text) return;
  // With exceptions off, malformed text yields a discarded value, which the shape check below
  // turns into a reported problem.
  const Json j = Json::parse(*text, nullptr, false);
  std::string problem;
  if (j.is_discarded() || !j.is_object() || !j.contains("waiting") || !j["waiting"].is_array()) {
    problem = file.string() + ": not a score outbox (expected {\"version\": 1, \"waiting\": [...]})";
  } else {
    for (std::size_t i = 0; i < j["waiting"].size() && problem.empty(); ++i) {
      const Json& entry = j["waiting"][i];
      if (!entry.is_object() || !entry.contains("board") || !entry["board"].is_string() || !entry.contains("score") ||
          !entry["score"].is_number_integer() || !entry.contains("submission") || !entry["submission"].is_object()) {
        problem = file.string() + ": /waiting/" + std::to_string(i) + ": expected {\"board\", \"score\", \"submission\"}";
        break;
      }
      waiting.push_back({entry["board"].get<std::string>(), entry["score"].get<std::int64_t>(), entry["submission"].dump()});
    }
  }
  // Loading is all or nothing: if entry 2 is bad, entries 0 and 1 were already pushed and are
  // dropped here too.
  if (!problem.empty()) {
    waiting.clear();
    SetAsideDataFile(file, kOutboxKind, problem);
  }
}

void ScoreOutbox::Write() const {
  Json list = Json::array();
  // Json::parse throws on malformed text, so Submission must hold valid JSON, and an object, or
  // the next load rejects the file.
  for (const auto& score : waiting)
    list.push_back({{"board", score.Board}, {"score", score.Score}, {"submission", Json::parse(score.Submission)}});
  std::string error;
  if (!WriteFileAtomically(file, Json{{"version", 1}, {"waiting", list}}.dump(1) + "\n", &error))
    Log::Error("could not save the scores waiting to be sent (they wait in memory until the game closes): " + error);
}

void ScoreOutbox::Add(WaitingScore score) {
  // With 32 waiting, the front goes and the newcomer makes 32 again, saved in one write.
  if (waiting.size() >= kMaxWaiting) {
    Log::Error("score outbox: " + std::to_string(kMaxWaiting) + " scores wait already; the oldest (" +
               std::to_string(waiting.front().Score) + ") is given up");
    waiting.pop_front();
  }
  waiting.push_back(std::move(score));
  Write();
}

void ScoreOutbox::PopFront() {
  if (waiting.empty()) return;
  waiting.pop_front();
  Write();
}

}  // namespace platform
