// The game-services layer: signing in to an online account, leaderboards, and the few things the
// game asks of the operating system (a native alert, opening a web address). Game code reaches its
// world's through World::Service<GameServices>() (Unique<GameServices>() from a component). Two
// implementations: the device stand-in (local_game_services.h, the default) and the online one
// over our score service (online_game_services.h, with --scores URL).
//
// Every answer that comes "later" (the sign-in outcome, a loaded score) is delivered on the frame
// thread, from the implementation's frame hook, never from inside the call that asked for it and
// never from another thread. A handler may call back into the services.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/events/event.h"

namespace platform {

// A player's score on one leaderboard.
struct LeaderboardScore {
  std::int64_t Value = 0;
};

class GameServices {
 public:
  // How a component's declared need of the game services names them (component_needs.h).
  static constexpr std::string_view ServiceName = "GameServices";

  using ScoreLoaded =
      std::function<void(const std::string& leaderboardName, std::optional<LeaderboardScore> score)>;

  virtual ~GameServices() = default;

  // Signed in.
  virtual bool IsInitialized() const = 0;
  // Starts the sign-in; the outcome arrives later as OnLoginSucceeded or OnLoginFailed. A call
  // while a sign-in is under way, or once signed in, starts nothing.
  virtual void Initialize() = 0;
  // Submits a score to a leaderboard, by name. No completion: a failure is logged, not returned.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardName) = 0;
  // Loads the signed-in player's own score on a leaderboard; `done` runs later, once, with no
  // score when the player has none there (or is not signed in, or the name is unknown, or an
  // online leaderboard cannot be reached).
  virtual void LoadPlayerScore(const std::string& leaderboardName, ScoreLoaded done) = 0;
  // Shows the leaderboard screen of a name.
  virtual void ShowLeaderboard(const std::string& leaderboardName) = 0;
  // The operating system's alert with one button.
  virtual void ShowAlert(const std::string& title, const std::string& message) = 0;
  // Opens an http or https address in the browser; anything else is refused. Callers pass
  // addresses from their own configuration, never text from outside. True if it was opened.
  virtual bool OpenUrl(const std::string& address) = 0;

  Event<> OnLoginSucceeded{"OnLoginSucceeded"};
  Event<> OnLoginFailed{"OnLoginFailed"};
};

}  // namespace platform
