/*
 * Turns the text of a score submission into a checked Submission, or into a sentence saying why it
 * was refused. ReadSubmission reads the JSON fields into one Submission, then checks them against
 * the limits, then parses the recording and hashes it. The order matters: the cheap size checks
 * stand before the parse, and the hash is taken from the parsed events. The first problem found
 * ends the work, so a refusal names one problem.
 */
#include "services/scores/submission.h"

#include <nlohmann/json.hpp>

#include "platform/app/fixed_step_clock.h"
#include "platform/app/input_script.h"
#include "services/scores/crypto.h"

namespace eatery::scores {
namespace {

using Json = nlohmann::json;

SubmissionCheck Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// Fills `out` from one required field, or puts the reason in `problem` and returns false. The
// library throws when a value cannot become a T, such as a string for a number, and the catch
// turns that into a refusal.
template <typename T>
bool Read(const Json& body, const char* key, T& out, std::string& problem) {
  const auto it = body.find(key);
  if (it == body.end()) {
    problem = std::string("\"") + key + "\" is missing";
    return false;
  }
  try {
    out = it->get<T>();
  } catch (const Json::exception&) {
    problem = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
  return true;
}

}  // namespace

std::optional<Board> BoardByName(std::string_view name) {
  if (name == kNormalBoardName) return Board::Normal;
  if (name == kExtremeBoardName) return Board::Extreme;
  return std::nullopt;
}

std::string_view BoardName(Board board) { return board == Board::Extreme ? kExtremeBoardName : kNormalBoardName; }

SubmissionCheck ReadSubmission(std::string_view text, const SubmissionLimits& limits) {
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing.
  const Json body = Json::parse(text, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return Refuse("the body is not a JSON object");

  Submission s;
  std::string problem;
  std::string board;
  std::int64_t seed = 0;
  if (!Read(body, "board", board, problem) || !Read(body, "score", s.Score, problem) ||
      !Read(body, "version", s.Version, problem) || !Read(body, "seed", seed, problem) ||
      !Read(body, "width", s.Game.WidthPixels, problem) || !Read(body, "height", s.Game.HeightPixels, problem) ||
      !Read(body, "frames", s.Game.Frames, problem) || !Read(body, "input", s.Game.Input, problem))
    return Refuse(problem);
  // An absent save leaves StartingSave empty, but a null one is refused as the wrong type.
  if (body.contains("save") && !Read(body, "save", s.Game.StartingSave, problem)) return Refuse(problem);
  if (body.contains("game_seeds")) {
    const Json& seeds = body["game_seeds"];
    if (!seeds.is_array()) return Refuse("\"game_seeds\" must be a list");
    if (seeds.size() > limits.MaxGameSeeds) return Refuse("the run began too many games");
    for (const Json& gameSeed : seeds) {
      if (gameSeed.is_null()) {
        // A null keeps its place as an empty optional, so the list's last entry still belongs to
        // the scored game.
        s.Game.GameSeeds.emplace_back();
      } else if (gameSeed.is_number_unsigned()) {
        s.Game.GameSeeds.emplace_back(gameSeed.get<std::uint64_t>());
      } else {
        return Refuse("\"game_seeds\" holds something that is neither a seed nor null");
      }
    }
  }

  const auto known = BoardByName(board);
  if (!known) return Refuse("there is no board named \"" + board.substr(0, 60) + "\"");
  s.SubmittedBoard = *known;
  // Read as signed, then cast: -1 becomes 18446744073709551615.
  s.Game.Seed = static_cast<std::uint64_t>(seed);
  if (s.Score < 0 || s.Score > limits.MaxScore) return Refuse("the score is out of range");
  if (s.Version.empty() || s.Version.size() > 32) return Refuse("the version is missing or too long");
  if (s.Game.WidthPixels < 1 || s.Game.HeightPixels < 1 || s.Game.WidthPixels > limits.MaxSidePixels ||
      s.Game.HeightPixels > limits.MaxSidePixels)
    return Refuse("the screen size is out of range (1 to " + std::to_string(limits.MaxSidePixels) + " a side)");
  if (s.Game.Frames < 1 || s.Game.Frames > limits.MaxFrames)
    return Refuse("the game runs " + std::to_string(s.Game.Frames) + " frames; at most " +
                  std::to_string(limits.MaxFrames) + " are replayed");
  // Checked before parsing, so an over-long text is never parsed; events can only be counted
  // afterwards.
  if (s.Game.Input.size() > limits.MaxInputBytes) return Refuse("the recording is too long");
  if (s.Game.StartingSave.size() > limits.MaxSaveBytes) return Refuse("the starting save is too long");

  std::string error;
  const auto events = platform::ParseInputScript(s.Game.Input, "recording", &error);
  if (!events) return Refuse("the recording cannot be read: " + error.substr(0, 200));
  if (events->size() > limits.MaxInputEvents) return Refuse("the recording holds too many events");
  // At 60 steps a second, 5400 frames end at 90 s; the tiny addition absorbs rounding for an event
  // exactly at the end.
  const double lastTime = static_cast<double>(s.Game.Frames) * platform::FixedStepClock::kStepSeconds + 1e-9;
  std::string canonical = std::to_string(s.Game.Seed) + " " + std::to_string(s.Game.WidthPixels) + "x" +
                          std::to_string(s.Game.HeightPixels) + "\n";
  canonical += "games";
  // The header's example gives "games 8812734 - 90011"; the dash keeps a null from vanishing, so
  // [null, 5] and [5] hash differently.
  for (const auto& gameSeed : s.Game.GameSeeds)
    canonical += " " + (gameSeed ? std::to_string(*gameSeed) : std::string("-"));
  canonical += "\n";
  for (const auto& event : *events) {
    if (event.TimeSeconds > lastTime) return Refuse("the recording goes on after the frame the score was reported in");
    canonical += platform::FormatInputEvent(event);
  }
  s.RecordingHash = Sha256Hex(canonical);
  return {std::move(s), {}};
}

}  // namespace eatery::scores
