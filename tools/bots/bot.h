// A bot player: looks at the running game and decides what its hands do next. It reads only
// what a player can see or the game's public state, and acts only through its hands (pointer and
// key events); it never calls the game to act. Its random choices come from its own source,
// never the game's, so a run replays from the seed and the input alone.
#pragma once

#include <cstdint>
#include <random>
#include <string>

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

// The bots' own random source.
class BotRandom {
 public:
  explicit BotRandom(std::uint64_t seed) : engine(seed ^ 0x9e3779b97f4a7c15ull) {}
  // [low, high], both ends included.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
  double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine); }
  bool Chance(double probability) { return Real(0.0, 1.0) < probability; }

 private:
  std::mt19937_64 engine;
};

}  // namespace eatery::bots
