// The online game services: the same contract as the device stand-in (local_game_services.h),
// with the leaderboards kept by our score service (services/scores) over HTTP (http_client.h).
// Chosen by the app when the run names a score service (--scores URL).
//
// Signing in: answers after SignInDelaySeconds, always with success, whether or not the service
// can be reached: the device keeps its account (online_account.h) and asks the service for one
// the first time it reaches it. So sign-in lands on the same frame in every run, which keeps a
// recorded game replayable, and a player offline still plays "signed in" with their scores
// waiting. (--sign-in is refused with --scores.) The run signs in quietly at its start, so a
// player who never presses a leaderboard button still has their scores reported; that sign-in
// raises no login notification (nothing asked for it) unless Initialize is called before it
// lands. The replay's stand-in does the same (local_game_services.h).
//
// Seeds: each game is played on a seed the score service issued to this account for one game
// (POST /v1/seeds), so its recording counts once: a copy, even with an event added, carries a
// seed already used, and another account's recording carries a seed that is not theirs. The
// device keeps one seed ready ("score_seed.json" in the data folder, so one fetched online still
// serves a game begun offline later) and asks for the next as a game takes it (TakeGameSeed). A
// game begun with no seed ready (the service never reached) plays on the run's own seed; its
// score is still sent, the service refuses it (it cannot be proved to count once), and the
// leaderboard screen says it is not ranked, from the moment it waits. A seed is used only while
// it has more than SeedMarginSeconds to live.
//
// Reporting: the score is queued in the data folder (score_outbox.h) with the game's recording
// (game_recording.h), and sent, oldest first and one at a time, whenever the service can be
// reached: accepted, or already counted, takes it off the queue; refused (the service says why)
// is logged and taken off (it would never pass); no answer, a busy or failing service leaves it
// and tries again after RetrySeconds, doubling up to MaxRetrySeconds.
//
// Loading the player's score asks the service; no score there, or no answer, completes with no
// score (the game then keeps the device's best). Showing a leaderboard opens the screen at once,
// with the rows of the last answer for that board and a status line, and fills it in place when
// the service answers: the top rows, and the player's own row with its neighbours when the player
// is further down. The status line says so while offline or while scores wait to be sent.
// Alerts and web addresses go as the stand-in's do (GameAlert in alert_panel.h, OpenWebAddress).
//
// Names: the leaderboard screen's name button opens the name screen (name_screen.h); the name
// saved there goes to the service (PUT /v1/name), and the leaderboard's status line says how it
// went (shown now, taken, refused, or not sent while offline); the rows then show it.
//
// Time: a WorldSystem (Order 100), like the stand-in: each frame it advances by the frame's
// unscaled time, hands over the HTTP answers that arrived (HttpClient::Pump) and starts what is
// due. Nothing waits on the network inside a frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/world_system.h"
#include "platform/services/alert_panel.h"
#include "platform/services/device_shell.h"
#include "platform/services/game_recording.h"
#include "platform/services/game_services.h"
#include "platform/services/game_services_config.h"
#include "platform/services/http_client.h"
#include "platform/services/leaderboard_page.h"
#include "platform/services/online_account.h"
#include "platform/services/score_outbox.h"

namespace platform {

struct OnlineGameServicesDef {
  std::filesystem::path DataFolder;  // required
  std::unique_ptr<HttpClient> Client;  // required: talks to the score service
  const GameRecordingSource* Recording = nullptr;  // required for reporting; outlives the services
  std::string GameVersion;
  // The name to ask for with a new account ("" lets the service choose one).
  std::string PlayerName;
  std::string ConfigAsset = "config/game_services.json";
  std::optional<GameServicesConfig> Config;
  double SignInDelaySeconds = 0.5;
  // A ready seed closer than this to its expiry is not used (the game and its sending need time).
  double SeedMarginSeconds = 2 * 60 * 60;
  double RetrySeconds = 5.0;
  double MaxRetrySeconds = 60.0;
  bool Windowed = false;
  std::unique_ptr<DeviceShell> Shell;
  std::unique_ptr<LeaderboardPresenter> Presenter;
  World* ScreenWorld = nullptr;
  // The alert panel's template, a resource path, opened in ScreenWorld.
  std::string AlertResource = "Prefabs/UI/AlertPanel";
};

class OnlineGameServices : public GameServices, public WorldSystem {
 public:
  explicit OnlineGameServices(OnlineGameServicesDef def);
  ~OnlineGameServices() override;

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

  // Moves this system's clock on by `seconds` of unscaled time, takes the answers that arrived
  // and starts what is due.
  void Advance(double seconds);

  std::size_t ScoresWaiting() const { return outbox.Size(); }
  // Whether the last attempt to reach the service got no usable answer.
  bool IsOffline() const { return offline; }
  const std::optional<OnlineAccount>& Account() const { return account; }
  // The seed the next game will take, if one is ready.
  std::optional<std::uint64_t> ReadySeed() const;

 private:
  struct PendingLoad {
    std::string leaderboardName;
    ScoreLoaded done;
  };
  struct BoardView {
    std::vector<LeaderboardRow> top;
    std::vector<LeaderboardRow> around;
  };
  struct IssuedSeed {
    std::string accountId;
    std::uint64_t seed = 0;
    std::int64_t expiresAtUnixSeconds = 0;
  };
  void FinishSignIn();
  void StartDueWork();
  void AskForAccount();
  void AskForSeed();
  void ForgetAccount();
  void OpenNameChoice();
  void SendName(const std::string& name);
  void RefreshShownBoard();
  void SaveReadySeed() const;
  void LoadReadySeed();
  void SendFrontScore();
  void StartLoad(PendingLoad load);
  void FetchBoard(const std::string& leaderboardName);
  void Reached();
  void Unreached(const std::string& why);
  LeaderboardPage PageFor(const std::string& leaderboardName) const;
  std::string StatusLine(const std::string& leaderboardName, bool rowsKnown) const;
  HttpRequest Authorised(std::string method, std::string path, std::string body = {}) const;

  std::filesystem::path accountFile;
  GameServicesConfig config;
  std::unique_ptr<HttpClient> client;
  const GameRecordingSource* recording;
  std::string gameVersion;
  std::string playerName;
  std::unique_ptr<DeviceShell> shell;
  GameAlert alert;
  std::unique_ptr<LeaderboardPresenter> presenter;
  ScoreOutbox outbox;
  std::optional<OnlineAccount> account;
  double signInDelaySeconds;
  double retrySeconds;
  double maxRetrySeconds;

  double nowSeconds = 0.0;
  bool signedIn = false;
  std::optional<double> signInDueSeconds;
  bool offline = false;
  bool requestInFlight = false;  // the account request or a submission (one at a time, in order)
  double nextAttemptSeconds = 0.0;
  double currentRetrySeconds;
  std::vector<PendingLoad> loadsWaitingForAccount;
  std::vector<PendingLoad> loadsAnsweredEmpty;  // asked while not signed in: none, next frame
  std::map<std::string, BoardView> boards;
  std::string shownBoard;  // the leaderboard on screen, to refresh when its answer comes
  bool signInAnnounced = false;  // Initialize asked: the sign-in raises its notification
  std::filesystem::path seedFile;
  double seedMarginSeconds;
  std::optional<IssuedSeed> readySeed;
  bool seedsOffered = true;  // false once the service says it issues none
  // The seeds this run's games were given, in order (none: played on the run's own seed).
  std::vector<std::optional<std::uint64_t>> gameSeeds;
  std::map<std::string, std::string> notRanked;  // board -> the last score it did not rank, and why
  World* screenWorld;
  Connection nameChosen;  // the open name screen's Save
  std::string nameNote;   // how the last name sent went, for the status line
};

// The request body the service takes for a score (services/scores/submission.h): the recording
// and the seeds the run's games were given, the last one the scored game's.
std::string FormatScoreSubmission(const std::string& leaderboardName, std::int64_t score, const std::string& version,
                                  const GameRecording& recording,
                                  const std::vector<std::optional<std::uint64_t>>& gameSeeds);

// "Normal Mode Leaderboard" as it goes in a query ("Normal%20Mode%20Leaderboard").
std::string EncodeQueryValue(const std::string& text);

}  // namespace platform
