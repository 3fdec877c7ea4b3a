/*
 * Plays the part of the online game services on the device, with a clock of its own that moves
 * only in Advance. Initialize and LoadPlayerScore just note a due time; Advance later settles the
 * sign-in and then the loads, raising events and calling handlers. Reports and leaderboards are
 * handled at once, but only while signed in and for names the configuration maps to an identifier.
 * With online seeds given, the sign-in is scheduled by the constructor and each game draws the
 * next seed.
 */
#include "platform/services/local_game_services.h"

#include <utility>

#include "platform/core/assert.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "platform/services/alert_panel.h"
#include "platform/services/headless_device_shell.h"
#include "platform/services/name_screen.h"
#include "platform/services/sdl_device_shell.h"
#include "platform/services/template_leaderboard_presenter.h"
#include "platform/services/web_address.h"

namespace platform {
namespace {

// Steps of the frame clock do not add up exactly (30 x 1/60 may fall a hair short of 0.5).
constexpr double kDueToleranceSeconds = 1e-6;

GameServicesConfig LoadConfig(LocalGameServicesDef& def) {
  // A configuration given directly wins, and is moved out of def, so the asset is then not read at
  // all.
  if (def.Config) return std::move(*def.Config);
  std::string error;
  auto config = GameServicesConfig::LoadAsset(def.ConfigAsset, &error);
  if (config) return std::move(*config);
  Log::Error("game services: " + error + "; no leaderboard is configured, so every score is dropped");
  return {};
}

std::filesystem::path LeaderboardFile(const LocalGameServicesDef& def) {
  PLATFORM_ASSERT(!def.DataFolder.empty(), "set LocalGameServicesDef::DataFolder to the user's data folder");
  return def.DataFolder / "leaderboards.json";
}

std::unique_ptr<DeviceShell> MakeShell(LocalGameServicesDef& def) {
  if (def.Shell) return std::move(def.Shell);
  if (def.Windowed) return std::make_unique<SdlDeviceShell>();
  return std::make_unique<HeadlessDeviceShell>();
}

}  // namespace

// The match is exact: "OK" or an empty text gives nothing.
std::optional<SignInAnswer> ParseSignInAnswer(std::string_view text) {
  if (text == "ok") return SignInAnswer::Succeed;
  if (text == "fail") return SignInAnswer::Fail;
  if (text == "slow") return SignInAnswer::SucceedSlowly;
  return std::nullopt;
}

// The helpers move the configuration and the shell out of def, so def is used up here. The slow
// delay replaces the normal one just for SucceedSlowly; from then on that answer is treated as a
// success.
LocalGameServices::LocalGameServices(LocalGameServicesDef def)
    : config(LoadConfig(def)),
      store(LeaderboardFile(def)),
      shell(MakeShell(def)),
      presenter(def.Presenter ? std::move(def.Presenter) : std::make_unique<TemplateLeaderboardPresenter>(def.ScreenWorld)),
      signInAnswer(def.SignIn),
      signInDelaySeconds(def.SignIn == SignInAnswer::SucceedSlowly ? def.SlowSignInDelaySeconds : def.SignInDelaySeconds),
      loadDelaySeconds(def.LoadDelaySeconds),
      playerName(def.PlayerName),
      alert(def.ScreenWorld, def.AlertResource),
      onlineGameSeeds(std::move(def.OnlineGameSeeds)),
      screenWorld(def.ScreenWorld) {
  ComponentRegistry::Shared().Register<AlertPanel>();
  if (onlineGameSeeds) {
    signInAnnounced = false;
    // The clock still stands at 0, so the delay itself is the due time.
    signInDueSeconds = signInDelaySeconds;
    // The handler captures this object, which owns the presenter. It reads playerName when the
    // button is pressed, not now.
    presenter->SetChooseName([this] {
      if (screenWorld) OpenNameScreen(*screenWorld, playerName);
    });
  }
}

LocalGameServices::~LocalGameServices() = default;

void LocalGameServices::Initialize() {
  if (signedIn) return;
  signInAnnounced = true;  // a quiet sign-in under way now answers this call
  // A repeated call does not push the answer back: asked at 0 s and again at 0.3 s with a delay of
  // 0.5 s, it still comes at 0.5 s.
  if (signInDueSeconds) return;
  signInDueSeconds = nowSeconds + signInDelaySeconds;
}

std::optional<std::uint64_t> LocalGameServices::TakeGameSeed() {
  if (!onlineGameSeeds) return std::nullopt;
  // Counted even when no seed is left, so GamesBegun can exceed the number of seeds.
  const std::size_t game = gamesBegun++;
  // More games than the online run began: that run's recording cannot be this one.
  if (game >= onlineGameSeeds->size()) return std::nullopt;
  // The entry may itself be empty, for a game played on the run's own seed; the caller then gets
  // nothing, just as it does past the end of the list.
  return (*onlineGameSeeds)[game];
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardName) {
  if (!signedIn) {
    Log::Info("game services: not signed in; score " + std::to_string(score) + " for \"" + ForLogLine(leaderboardName) +
              "\" dropped");
    return;
  }
  const std::string* id = config.FindLeaderboardId(leaderboardName);
  if (!id) {
    Log::Error("game services: no leaderboard named \"" + ForLogLine(leaderboardName) + "\" is configured; score " +
               std::to_string(score) + " dropped");
    return;
  }
  store.Report(*id, leaderboardName, score);
}

void LocalGameServices::LoadPlayerScore(const std::string& leaderboardName, ScoreLoaded done) {
  PLATFORM_ASSERT(done, "LoadPlayerScore needs a completion handler");
  // Neither sign-in nor name is checked until the load falls due. With the default delays, a load
  // asked for at 0.3 s during a sign-in begun at 0 s is due at 0.55 s, after the sign-in at 0.5 s,
  // and so can find a score.
  pendingLoads.push_back({nowSeconds + loadDelaySeconds, leaderboardName, std::move(done)});
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardName) {
  if (!signedIn) {
    Log::Info("game services: not signed in; leaderboard \"" + ForLogLine(leaderboardName) + "\" not shown");
    return;
  }
  const std::string* id = config.FindLeaderboardId(leaderboardName);
  if (!id) {
    Log::Error("game services: no leaderboard named \"" + ForLogLine(leaderboardName) + "\" is configured; nothing shown");
    return;
  }
  LeaderboardPage page = MakeLeaderboardPage(leaderboardName, store.Scores(*id), playerName);
  page.CanChooseName = onlineGameSeeds.has_value();
  presenter->Present(page);
}

void LocalGameServices::ShowAlert(const std::string& title, const std::string& message) {
  alert.Show(title, message, *shell);
}

bool LocalGameServices::OpenUrl(const std::string& address) { return OpenWebAddress(*shell, address); }

void LocalGameServices::OnFrameBegin(World& world) { Advance(world.Clock().UnscaledDeltaTime); }

void LocalGameServices::Advance(double seconds) {
  nowSeconds += seconds;
  // The tolerance is added to the clock for the comparisons only, never to nowSeconds, so it does
  // not build up from frame to frame.
  const double now = nowSeconds + kDueToleranceSeconds;
  // Comes before the loads, so a load due in the same frame already sees the player as signed in.
  if (signInDueSeconds && *signInDueSeconds <= now) FinishSignIn();

  // Take the due loads out first: a handler may ask for another load, which waits its own delay.
  std::vector<PendingLoad> due;
  for (auto it = pendingLoads.begin(); it != pendingLoads.end();) {
    if (it->dueSeconds <= now) {
      due.push_back(std::move(*it));
      // Erasing yields the next element, so the iterator must not be advanced as well. Both the
      // taken and the remaining loads keep the order they were asked for.
      it = pendingLoads.erase(it);
    } else {
      ++it;
    }
  }
  // Handlers run only after the walk is over, because a new load appended to pendingLoads during
  // it could invalidate the iterator.
  for (auto& load : due) FinishLoad(load);
}

void LocalGameServices::FinishSignIn() {
  // Cleared before raising, so a handler's Initialize (a retry after a failure) starts afresh.
  signInDueSeconds.reset();
  if (signInAnswer == SignInAnswer::Fail) {
    Log::Info("game services: sign-in failed");
    OnLoginFailed.Raise();
    return;
  }
  // Set before the event is raised, so a login handler can report scores or show a leaderboard
  // straight away.
  signedIn = true;
  Log::Info("game services: signed in");
  if (signInAnnounced) OnLoginSucceeded.Raise();
}

void LocalGameServices::FinishLoad(PendingLoad& load) {
  // Stays empty when not signed in, for an unknown name, or when no score is kept. The handler is
  // called in each of these cases, so the asker is not left waiting.
  std::optional<LeaderboardScore> score;
  if (!signedIn) {
    Log::Info("game services: not signed in; no score for \"" + ForLogLine(load.leaderboardName) + "\"");
  } else if (const std::string* id = config.FindLeaderboardId(load.leaderboardName)) {
    if (const auto best = store.Best(*id)) score = LeaderboardScore{*best};
  } else {
    Log::Error("game services: no leaderboard named \"" + ForLogLine(load.leaderboardName) + "\" is configured; no score");
  }
  load.done(load.leaderboardName, score);
}

std::vector<std::int64_t> LocalGameServices::KeptScores(const std::string& leaderboardName) const {
  const std::string* id = config.FindLeaderboardId(leaderboardName);
  // Returns a copy, so the caller's list does not change with later reports.
  return id ? store.Scores(*id) : std::vector<std::int64_t>{};
}

}  // namespace platform
