// What the service and a replay worker say to each other over a pipe: one message is a 4-byte
// little-endian length and that many bytes of JSON. The service sends a RecordedGame, the worker
// answers with a ReplayResult.
#pragma once

#include <optional>
#include <string>

#include "services/scores/game_replay.h"

namespace eatery::scores {

inline constexpr std::size_t kMaxMessageBytes = 16 << 20;

std::string EncodeGame(const RecordedGame& game);
std::optional<RecordedGame> DecodeGame(const std::string& text);
std::string EncodeResult(const ReplayResult& result);
std::optional<ReplayResult> DecodeResult(const std::string& text);

// Whole messages on a file descriptor; false on end of file or an error. ReadMessage waits at
// most `timeoutMilliseconds` in all (-1: no limit) and sets `timedOut` when it gave up.
bool WriteMessage(int fd, const std::string& message);
bool ReadMessage(int fd, std::string& message, int timeoutMilliseconds = -1, bool* timedOut = nullptr);

}  // namespace eatery::scores
