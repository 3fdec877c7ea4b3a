// A bot player: looks at the running game and decides what its hands do next. It reads only
// what a player can see or the game's public state, and acts only through its hands (pointer and
// key events); it never calls the game to act. Its random choices come from its own source,
// never the game's, so a run replays from the seed and the input alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/random.h"

namespace platform {
class World;
}

namespace eatery::bots {

class BotHands;

class Bot {
 public:
  virtual ~Bot() = default;
  // Called before a frame whenever the hands have nothing queued; queue something (a gesture
  // or a wait) or the bot is asked again next frame.
  virtual void Decide(platform::World& world, BotHands& hands) = 0;
  virtual std::string Name() const = 0;
};

// The bots' own random source. Draws are mapped to ranges by the platform's own code, not the
// standard library's distributions (which differ between libraries), so a bot's run is the same
// with every compiler and in the browser build.
class BotRandom {
 public:
  explicit BotRandom(std::uint64_t seed) : source(seed ^ 0x9e3779b97f4a7c15ull) {}
  // [low, high], both ends included; low when high is below it.
  int Int(int low, int high) { return high <= low ? low : source.Range(low, high + 1); }
  // [low, high).
  double Real(double low, double high) { return low + (high - low) * source.Fraction(); }
  bool Chance(double probability) { return source.Fraction() < probability; }

 private:
  platform::Random source;
};

}  // namespace eatery::bots
