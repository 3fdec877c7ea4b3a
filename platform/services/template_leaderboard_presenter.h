// Shows a leaderboard page as a copy of the leaderboard screen template (default
// "Prefabs/UI/LeaderboardScreen", a resource path), made in the given world at the origin, with a
// LeaderboardScreen on its root. A screen this presenter opened earlier and that is still open is
// closed first, so there is one at a time. A template that cannot be loaded, or whose root has no
// LeaderboardScreen, is reported on the log (the page with it) and nothing is shown.
// Registers the LeaderboardScreen component type, which the template names.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/events/event.h"

#include "platform/scene/object_handle.h"
#include "platform/services/leaderboard_page.h"

namespace platform {

class LeaderboardScreen;

class TemplateLeaderboardPresenter : public LeaderboardPresenter {
 public:
  // `world` (the game's) must outlive the presenter; null shows nothing and says so on the log.
  explicit TemplateLeaderboardPresenter(World* world, std::string templateResource = "Prefabs/UI/LeaderboardScreen");

  void Present(const LeaderboardPage& page) override;
  void Refresh(const LeaderboardPage& page) override;
  void SetChooseName(std::function<void()> handler) override { chooseName = std::move(handler); }

  // The open screen, or nullptr once it is closed.
  LeaderboardScreen* OpenScreen() const;

 private:
  World* world;
  std::string resource;
  ObjectHandle open;
  std::function<void()> chooseName;
  Connection chooseNameHeard;  // the open screen's name button
};

}  // namespace platform
