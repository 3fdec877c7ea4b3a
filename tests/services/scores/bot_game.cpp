/*
 * Plays one whole game with a bot and returns it in the shape a score submission needs. Two
 * wrapper bots nest around the competent player: the outer one signs in and chooses a name, the
 * inner one stops acting once the score is high enough, and each hands its turn to the bot it
 * holds when its own part is done. PlayBotGame steps the session until the game manager reports
 * game over, then gathers the frame count, save, input and seeds into the result.
 */
#include "tests/services/scores/bot_game.h"

#include <fstream>
#include <sstream>

#include "game_state/game_manager.h"
#include "platform/app/screen_locator.h"
#include "platform/scene/world.h"
#include "tools/bots/bot_hands.h"
#include "tools/bots/bot_session.h"
#include "tools/bots/competent_player.h"

namespace eatery::scores::testing {
namespace {

class GivesUpPlayer final : public bots::Bot {
 public:
  // `enough` is the score at which the bot stops. `givenUp` latches, so from then on it only
  // waits: with 60, the first decision that sees 65 already plays nothing.
  GivesUpPlayer(GameManager::GameMode mode, std::uint64_t seed, int points) : player(mode, seed), enough(points) {}
  void Decide(platform::World& world, bots::BotHands& hands) override {
    const GameManager* game = GameManager::Of(world);
    if (game && game->CurrentScore >= enough) givenUp = true;
    if (givenUp) {
      hands.Wait(30);
      return;
    }
    player.Decide(world, hands);
  }
  std::string Name() const override { return "gives up"; }

 private:
  bots::CompetentPlayer player;
  int enough;
  bool givenUp = false;
};

// Signs in first, as a player who wants their scores online does: the home screen's leaderboard
// button, a name chosen on the name screen, then the leaderboard screen's close button; then
// plays as `player` does. (The name screen's presses must land alike in the game and its replay.)
class SignsInFirst final : public bots::Bot {
 public:
  explicit SignsInFirst(std::unique_ptr<bots::Bot> then) : player(std::move(then)) {}
  void Decide(platform::World& world, bots::BotHands& hands) override {
    static constexpr const char* kSteps[] = {"Canvas/NormalModeLdButton",   "LeaderboardScreen/Panel/NameButton",
                                             "NameScreen/Panel/KeyB",       "NameScreen/Panel/KeyO",
                                             "NameScreen/Panel/KeyT",       "NameScreen/Panel/SaveButton",
                                             "LeaderboardScreen/CloseButton"};
    if (step < std::size(kSteps)) {
      // A step advances only when its object is found and tapped. A screen that is not open yet is
      // looked for again after the wait, so slow openings do not skip a key.
      if (const auto at = platform::ScreenCentreOf(world, kSteps[step])) {
        hands.Tap(*at);
        ++step;
      }
      hands.Wait(45);
      return;
    }
    player->Decide(world, hands);
  }
  std::string Name() const override { return "signs in first"; }

 private:
  std::unique_ptr<bots::Bot> player;
  std::size_t step = 0;
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

BotGame PlayBotGame(const std::filesystem::path& workDir, std::uint64_t seed, int mode,
                    std::optional<std::uint64_t> gameSeed, int points, std::int64_t maxFrames) {
  bots::SessionOptions options;
  options.Seed = seed;
  options.WorkDir = workDir;
  options.OnlineGameSeeds = std::vector<std::optional<std::uint64_t>>{gameSeed};
  // Any mode other than 1 plays as Normal.
  const auto gameMode = mode == 1 ? GameManager::GameMode::Extreme : GameManager::GameMode::Normal;
  bots::BotSession session(options,
                           std::make_unique<SignsInFirst>(std::make_unique<GivesUpPlayer>(gameMode, seed, points)));
  BotGame result;
  std::string error;
  // A session that does not start returns the default result, with a score of 0, which is why
  // callers check that the score is above 0.
  if (!session.Start(&error)) return result;
  // The save as the session wrote it before the run: what a replay starts from.
  result.Game.StartingSave = ReadAll(workDir / "data" / "save.json");
  // Reaching `maxFrames` before game over also leaves score and mode at 0.
  while (session.Frames() < maxFrames && session.Step()) {
    const GameManager* game = GameManager::Of(session.World());
    if (game && game->CurrentGamePhase == GameManager::GamePhase::GameOver) {
      result.Score = game->CurrentScore;
      result.Mode = static_cast<int>(game->CurrentGameMode);
      break;
    }
  }
  result.Game.Frames = session.Frames();
  session.Finish(true);
  result.InputFile = session.InputFile();
  result.Game.Input = ReadAll(result.InputFile);
  result.Game.Seed = seed;
  result.Game.GameSeeds = *options.OnlineGameSeeds;
  result.Game.WidthPixels = options.Width;
  result.Game.HeightPixels = options.Height;
  return result;
}

}  // namespace eatery::scores::testing
