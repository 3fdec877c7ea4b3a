// The default game services: no online account, everything kept on the device, every path
// playable and testable.
//
// Sign-in answers as the run's setting says (--sign-in ok|fail|slow): success or failure after
// SignInDelaySeconds, or success after SlowSignInDelaySeconds. A failed sign-in may be tried again
// (it fails again). Signing in lasts for the run.
//
// Leaderboards: names map to identifiers through the configuration (game_services_config.h); the
// scores live in "<DataFolder>/leaderboards.json" (leaderboard_store.h), the best 10 per
// leaderboard, and the player's own score is the best one. While not signed in, or for a name
// that is not configured, a report is logged and dropped and a load completes with no score.
// LoadPlayerScore completes after LoadDelaySeconds with the scores as they are at that moment.
//
// Time: this is a WorldSystem. At the start of each frame (OnFrameBegin, Order 100)
// it advances by the frame's unscaled time, so answers keep coming while the game is paused, and
// delivers whatever is due: the sign-in outcome first, then score loads in the order they were
// asked for. Without a world, call Advance yourself. An answer is due once at least its delay has
// passed (to within a microsecond, so 30 steps of 1/60 s make 0.5 s); it never arrives inside the
// call that asked for it.
//
// ShowLeaderboard (signed in, configured name) hands the page (title = the name, one row per kept
// score, all of them PlayerName's, the best marked as the player's own; none when there is no
// score) to the presenter; the default presenter opens the
// leaderboard screen template in LocalGameServicesDef::ScreenWorld (template_leaderboard_presenter.h).
//
// ShowAlert opens the game's own alert panel (alert_panel.h, template AlertResource) in
// ScreenWorld, which never blocks the frame loop, and logs "alert: <title>: <message>"; without a
// world it goes to the device shell. OpenUrl goes to the device shell (SDL in windowed runs, the
// log in headless ones) and refuses (and logs) anything IsWebAddress rejects.
//
// In the replay of a game played online (LocalGameServicesDef::OnlineGameSeeds set: the score
// service's replays, and bots whose games go to it), the stand-in plays the online services'
// part as it touches the game: it signs in quietly at the start, after SignInDelaySeconds, as
// they do (no login notification unless Initialize asked for one), and gives each game that
// begins the next of the seeds the online run gave (TakeGameSeed), so the replay is the game.
// Its leaderboard screen offers the name button, which opens the same name screen (the name
// saved there goes nowhere), so every press lands where it landed online.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/object_handle.h"
#include "platform/scene/world_system.h"
#include "platform/services/alert_panel.h"
#include "platform/services/device_shell.h"
#include "platform/services/game_services.h"
#include "platform/services/game_services_config.h"
#include "platform/services/leaderboard_page.h"
#include "platform/services/leaderboard_store.h"

namespace platform {

// How the local sign-in answers.
enum class SignInAnswer { Succeed, Fail, SucceedSlowly };

// "ok", "fail" or "slow" (the --sign-in values); nothing for anything else.
std::optional<SignInAnswer> ParseSignInAnswer(std::string_view text);

struct LocalGameServicesDef {
  // Where leaderboards.json is kept (the user's data folder or --data-dir). Required.
  std::filesystem::path DataFolder;
  // Read through the asset root unless Config is given.
  std::string ConfigAsset = "config/game_services.json";
  std::optional<GameServicesConfig> Config;

  SignInAnswer SignIn = SignInAnswer::Succeed;
  double SignInDelaySeconds = 0.5;
  double SlowSignInDelaySeconds = 5.0;
  double LoadDelaySeconds = 0.25;
  // The signed-in player's name on the leaderboard screen (the device has one player).
  std::string PlayerName = "Player";

  // The app's say: a window exists, so alerts and addresses go to SDL; otherwise to the log.
  bool Windowed = false;
  // Replaces the shell that Windowed picks (tests).
  std::unique_ptr<DeviceShell> Shell;
  // Replaces the default presenter (the leaderboard screen template, opened in ScreenWorld).
  std::unique_ptr<LeaderboardPresenter> Presenter;
  // The world the default presenter opens the leaderboard screen in (the game's world); without
  // one, a leaderboard asked for is reported on the log and not shown.
  World* ScreenWorld = nullptr;
  // The alert panel's template, a resource path, opened in ScreenWorld.
  std::string AlertResource = "Prefabs/UI/AlertPanel";
  // Set to replay a game played online: the seeds its games were given, in order (none for a
  // game played on the run's own seed). See above.
  std::optional<std::vector<std::optional<std::uint64_t>>> OnlineGameSeeds;
};

class LocalGameServices : public GameServices, public WorldSystem {
 public:
  explicit LocalGameServices(LocalGameServicesDef def);
  ~LocalGameServices() override;

  // GameServices
  bool IsInitialized() const override { return signedIn; }
  void Initialize() override;
  void ReportScore(std::int64_t score, const std::string& leaderboardName) override;
  void LoadPlayerScore(const std::string& leaderboardName, ScoreLoaded done) override;
  void ShowLeaderboard(const std::string& leaderboardName) override;
  void ShowAlert(const std::string& title, const std::string& message) override;
  bool OpenUrl(const std::string& address) override;
  std::optional<std::uint64_t> TakeGameSeed() override;

  // WorldSystem
  int Order() const override { return 100; }
  void OnFrameBegin(World& world) override;

  // Moves this system's clock on by `seconds` of unscaled time and delivers what is due.
  void Advance(double seconds);

  bool IsSignInPending() const { return signInDueSeconds.has_value(); }
  // Games begun so far (counted only when replaying an online game).
  std::size_t GamesBegun() const { return gamesBegun; }
  // The kept scores of a configured leaderboard, highest first (empty for an unknown name).
  std::vector<std::int64_t> KeptScores(const std::string& leaderboardName) const;
  const GameServicesConfig& Config() const { return config; }

 private:
  struct PendingLoad {
    double dueSeconds;
    std::string leaderboardName;
    ScoreLoaded done;
  };
  void FinishSignIn();
  void FinishLoad(PendingLoad& load);

  GameServicesConfig config;
  LeaderboardStore store;
  std::unique_ptr<DeviceShell> shell;
  std::unique_ptr<LeaderboardPresenter> presenter;
  SignInAnswer signInAnswer;
  double signInDelaySeconds;
  double loadDelaySeconds;
  std::string playerName;
  GameAlert alert;

  double nowSeconds = 0.0;
  bool signedIn = false;
  std::optional<double> signInDueSeconds;
  bool signInAnnounced = true;  // false for the quiet sign-in of an online replay, until asked
  std::vector<PendingLoad> pendingLoads;
  std::optional<std::vector<std::optional<std::uint64_t>>> onlineGameSeeds;
  std::size_t gamesBegun = 0;
  World* screenWorld;
};

}  // namespace platform
