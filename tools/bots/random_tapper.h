// The random tapper: presses, drags and releases anywhere on the screen at random, taps
// whatever button shows (so it pauses, resumes, restarts, goes home, starts games in both modes,
// mutes, opens the leaderboard and the credits), taps the things in the room (customers, tables,
// the counter), drags customers and dishes about, and presses keys (Escape among them) now and
// then. Every choice comes from its own seeded source.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/vec.h"
#include "tools/bots/bot.h"

namespace eatery::bots {

class RandomTapper final : public Bot {
 public:
  explicit RandomTapper(std::uint64_t seed) : random(seed) {}

  void Decide(platform::World& world, BotHands& hands) override;
  std::string Name() const override { return "random"; }

  std::int64_t ButtonsTapped() const { return buttonsTapped; }
  // Taps by the operation the button was bound to ("PauseGame", "BackHome"...).
  const std::map<std::string, std::int64_t>& OperationsTapped() const { return operationsTapped; }
  std::int64_t Gestures() const { return gestures; }

 private:
  platform::Vec2 AnyPoint(platform::World& world);
  bool TapButton(platform::World& world, BotHands& hands);
  bool TouchThing(platform::World& world, BotHands& hands);

  BotRandom random;
  std::int64_t buttonsTapped = 0;
  std::map<std::string, std::int64_t> operationsTapped;
  std::int64_t gestures = 0;
};

}  // namespace eatery::bots
