/*
 * Turns games and results into JSON and moves them over pipes with a length in front, so a reader
 * knows where each message ends. The encode and decode functions must agree on key names, since a
 * missing key makes the whole message unreadable. Decoding reports bad text as nullopt rather than
 * by throwing; the read side also tells a timeout from a closed pipe, which the pool words
 * differently.
 */
#include "services/scores/replay_protocol.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace eatery::scores {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, char* data, std::size_t size, Clock::time_point deadline, bool limited, bool* timedOut) {
  while (size > 0) {
    if (limited) {
      // Worked out anew on each pass, so interruptions and data that trickles in cannot stretch
      // the deadline; a remainder under one millisecond rounds to 0 and counts as over.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        if (timedOut) *timedOut = true;
        return false;
      }
      pollfd p{fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return false;
      if (ready == 0) continue;
    }
    const ssize_t n = ::read(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the other side closed its end, so a message cut short is a failure, with timedOut
    // left false.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string EncodeGame(const RecordedGame& game) {
  Json seeds = Json::array();
  // A game without a given seed becomes null, which keeps the later seeds in their places.
  for (const auto& seed : game.GameSeeds) seeds.push_back(seed ? Json(*seed) : Json(nullptr));
  // The replace handler swaps invalid UTF-8 for a substitute character; by default dump would
  // throw.
  return Json{{"seed", game.Seed},     {"width", game.WidthPixels},  {"height", game.HeightPixels},
              {"frames", game.Frames}, {"save", game.StartingSave}, {"input", game.Input},
              {"gameSeeds", seeds}}
      .dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<RecordedGame> DecodeGame(const std::string& text) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  // A missing key makes at throw and a wrong type makes get throw; both are Json exceptions, so
  // one catch covers them.
  try {
    RecordedGame game;
    game.Seed = j.at("seed").get<std::uint64_t>();
    game.WidthPixels = j.at("width").get<int>();
    game.HeightPixels = j.at("height").get<int>();
    game.Frames = j.at("frames").get<std::int64_t>();
    game.StartingSave = j.at("save").get<std::string>();
    game.Input = j.at("input").get<std::string>();
    for (const Json& seed : j.at("gameSeeds"))
      game.GameSeeds.push_back(seed.is_null() ? std::nullopt : std::optional<std::uint64_t>(seed.get<std::uint64_t>()));
    return game;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

std::string EncodeResult(const ReplayResult& r) {
  return Json{{"ran", r.Ran},   {"error", r.Error}, {"gameOver", r.GameOver},
              {"score", r.Score}, {"mode", r.Mode},   {"framesRun", r.FramesRun}, {"gamesBegun", r.GamesBegun}}
      .dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ReplayResult> DecodeResult(const std::string& text) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  try {
    ReplayResult r;
    r.Ran = j.at("ran").get<bool>();
    r.Error = j.at("error").get<std::string>();
    r.GameOver = j.at("gameOver").get<bool>();
    r.Score = j.at("score").get<std::int32_t>();
    r.Mode = j.at("mode").get<int>();
    r.FramesRun = j.at("framesRun").get<std::int64_t>();
    r.GamesBegun = j.at("gamesBegun").get<std::int64_t>();
    return r;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

bool WriteMessage(int fd, const std::string& message) {
  if (message.size() > kMaxMessageBytes) return false;
  const auto size = static_cast<std::uint32_t>(message.size());
  // Lowest byte first whatever the machine's own order: 300 becomes 44, 1, 0, 0, since 44 + 1 *
  // 256 = 300.
  const unsigned char header[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                   static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
  return WriteAll(fd, reinterpret_cast<const char*>(header), 4) && WriteAll(fd, message.data(), message.size());
}

bool ReadMessage(int fd, std::string& message, int timeoutMilliseconds, bool* timedOut) {
  if (timedOut) *timedOut = false;
  const bool limited = timeoutMilliseconds >= 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(limited ? timeoutMilliseconds : 0);
  unsigned char header[4];
  if (!ReadAll(fd, reinterpret_cast<char*>(header), 4, deadline, limited, timedOut)) return false;
  // The top byte is widened to unsigned before its shift, because 128 or more moved up 24 places
  // would not fit an int.
  const std::uint32_t size = header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<std::uint32_t>(header[3]) << 24);
  // Checked before the buffer is made, so a garbled length cannot ask for up to 4 GiB.
  if (size > kMaxMessageBytes) return false;
  message.assign(size, '\0');
  // Header and body share one deadline: with 30 s allowed, a header that took 2 s leaves 28 s for
  // the body.
  return ReadAll(fd, message.data(), size, deadline, limited, timedOut);
}

}  // namespace eatery::scores
