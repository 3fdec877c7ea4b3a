// A bot's whole game for the score service's tests: the competent player starts a game in a
// mode, earns some points, then stops playing, so its orders run out and the game ends. The
// game's input, its seed and size, its starting save and the frame it ended in make the
// submission the game itself would send.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/scores/game_replay.h"

namespace eatery::scores::testing {

struct BotGame {
  RecordedGame Game;
  std::int32_t Score = 0;
  int Mode = 0;
  std::filesystem::path InputFile;  // the recording on disk (in the work folder)
};

// Plays until the game is over (or `maxFrames`); the recording's Frames is the frame the game
// ended in. `pointsBeforeStopping`: the bot gives up once it has that many. The run plays as an
// online one does: signed in quietly at the start, its game on `gameSeed` (one the service
// issued; none plays on `seed` alone, as a game begun offline does).
BotGame PlayBotGame(const std::filesystem::path& workDir, std::uint64_t seed, int mode,
                    std::optional<std::uint64_t> gameSeed = std::nullopt, int pointsBeforeStopping = 60,
                    std::int64_t maxFrames = 60 * 60 * 15);

}  // namespace eatery::scores::testing
