/*
 * Runs the engine headless one frame at a time, with a bot or a recorded script giving the input,
 * and stops at the first broken rule. Start must succeed before Step does anything: it lays down a
 * fresh save, builds the engine and, for a bot, opens the recording. Step then lets the bot queue
 * gestures, feeds them, runs the frame, updates the play record and checks the rules. The failure
 * it stores is what Finish turns into a note with replay commands, so seed, size, save and frame
 * count there must match what Start and Step used.
 */
#include "tools/bots/bot_session.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "app/game_components.h"
#include "app/game_program.h"
#include "game_state/game_manager.h"
#include "platform/app/engine.h"
#include "platform/app/fixed_step_clock.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "tools/bots/bot.h"
#include "tools/bots/bot_hands.h"

namespace eatery::bots {
namespace {

using GamePhase = GameManager::GamePhase;

constexpr std::size_t kLogLinesKept = 40;
// The engine's own frame limit; the session decides when a run ends.
constexpr std::int64_t kNoFrameLimit = std::int64_t{1} << 60;

// Registration is for the whole process while sessions can follow one another in it, so the flag
// lets only the first Start do it.
void RegisterComponentsOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    platform::RegisterPlatformComponents();
    RegisterGameComponents();
  });
}

std::string Quoted(const std::filesystem::path& path) {
  // The note's command lines are pasted into a shell: quote, and escape the quote itself.
  std::string text = path.string();
  std::string out = "'";
  // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// The checker reads its limits from the member, because the parameter has been moved from by then.
// This relies on options being declared before checker in the class.
BotSession::BotSession(SessionOptions sessionOptions, std::unique_ptr<Bot> player)
    : options(std::move(sessionOptions)), bot(std::move(player)), checker(options.Limits) {}

// The engine must go before the members do: its log sink writes to logLines, which is declared
// after the engine and would otherwise be destroyed first.
BotSession::~BotSession() {
  Finish();
  engine.reset();  // its log sinks go with it
}

// Valid only after Start has built the engine; the pointer is not checked.
platform::World& BotSession::World() { return engine->GetWorld(); }

std::int64_t BotSession::EventsFed() const { return hands ? hands->EventsFed() : 0; }

void BotSession::WriteStartingSave(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  std::ofstream out(dataDir / "save.json", std::ios::trunc);
  out << R"({"version": 1, "values": {"AudioMute": {"bool": true}, "TutDone3": {"bool": true}}})" << "\n";
}

bool BotSession::Start(std::string* error) {
  RegisterComponentsOnce();
  std::error_code ignored;
  std::filesystem::create_directories(options.WorkDir, ignored);
  const std::filesystem::path dataDir = options.WorkDir / "data";
  // Data left by an earlier run in the same folder would change how this one plays, so it is
  // cleared before the save is written.
  std::filesystem::remove_all(dataDir, ignored);
  WriteStartingSave(dataDir);

  platform::ProgramOptions engineOptions;
  engineOptions.Headless = true;
  engineOptions.Frames = kNoFrameLimit;
  engineOptions.Seed = options.Seed;
  engineOptions.Width = options.Width;
  engineOptions.Height = options.Height;
  engineOptions.DataDir = dataDir.string();
  engineOptions.AssetsDir = options.AssetsDir.empty() ? std::string(EATERY_SOURCE_DIR "/assets") : options.AssetsDir;
  engineOptions.TraceFile = options.TraceFile;
  engineOptions.InputFile = options.ReplayInput;
  engineOptions.OnlineGameSeeds = options.OnlineGameSeeds;
  engine = std::make_unique<platform::Engine>(Description(), engineOptions);
  // The session drives the engine: what it does between frames is the engine's too.
  const platform::EngineContext::Scope driving(engine->Context());
  // Added before the engine starts, so the lines of a failed start are kept too. From the 41st
  // line on, the oldest one is dropped.
  platform::Log::AddSink([this](std::string_view line) {
    logLines.emplace_back(line);
    if (logLines.size() > kLogLinesKept) logLines.erase(logLines.begin());
  });
  platform::Log::SetEchoToStderr(false);
  if (!engine->Start(error)) return false;

  if (bot) {
    // Only a bot needs hands; a replay gets its events from the engine's input file. The step must
    // be the engine's own, or events would be stamped for other frames.
    hands = std::make_unique<BotHands>(*World().GetSystem<platform::Input>(), platform::FixedStepClock::kStepSeconds);
    if (!hands->OpenRecording(InputFile().string(), error)) return false;
  }
  running = true;
  return true;
}

bool BotSession::Step() {
  if (!running) return false;
  const platform::EngineContext::Scope driving(engine->Context());
  if (bot) {
    if (!hands->Busy()) bot->Decide(World(), *hands);
    // Takes the number of frames already run, so it comes before the count goes up.
    hands->FeedFrame(frames);
  }
  const bool more = engine->RunFrame();
  // Counted before the checks, so a failure's frame number includes the broken frame and a replay
  // of that many frames reaches it.
  ++frames;
  Observe();
  if (auto broken = checker.CheckFrame(World())) {
    failure = Failure{frames, World().Clock().Time, *broken};
    running = false;
    return false;
  }
  // A stop with exit code 0 is a normal end and leaves no failure; a nonzero code is reported with
  // the last log line.
  if (!more || engine->ExitCode() != 0) {
    if (engine->ExitCode() != 0) {
      std::string last = logLines.empty() ? std::string("no log line") : logLines.back();
      failure = Failure{frames, World().Clock().Time, "the program stopped with exit code " +
                                                          std::to_string(engine->ExitCode()) + ": " + last};
    }
    running = false;
    return false;
  }
  return true;
}

void BotSession::Fail(std::string what) {
  // The first failure stands; later ones are dropped, as the replay should end at the earliest
  // break.
  if (!failure) failure = Failure{frames, engine ? World().Clock().Time : 0.0, std::move(what)};
  running = false;
}

bool BotSession::Run(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i)
    if (!Step()) return false;
  return true;
}

// Turns state into events by comparing it with the frame before: a phase counts once, on the frame
// it is first seen.
void BotSession::Observe() {
  const GameManager* game = GameManager::Of(World());
  if (!game) return;
  const int phase = static_cast<int>(static_cast<GamePhase>(game->CurrentGamePhase));
  if (phase != lastPhase) {
    if (phase == static_cast<int>(GamePhase::Memorize)) {
      ++record.WavesSeated;
      ++record.WavesSeatedThisGame;
    } else if (phase == static_cast<int>(GamePhase::GameOver)) {
      // FirstRun counts as a restart only when a phase was seen before it; as the first phase seen
      // it is just the start of play.
      ++record.GamesOver;
    } else if (phase == static_cast<int>(GamePhase::FirstRun) && lastPhase >= 0) {
      ++record.Restarts;
      record.WavesSeatedThisGame = 0;
      record.WavesBeforeFirstLifeLost = -1;
      lastLives = -1;
    }
    lastPhase = phase;
  }
  if (World().CurrentSceneIndex() == 1) {
    if (lastLives >= 0 && game->CurrentLife < lastLives) {
      // A fall from 3 lives to 1 adds 2. The first loss in a game also fixes how many waves had
      // been seated by then.
      record.LivesLost += lastLives - game->CurrentLife;
      if (record.WavesBeforeFirstLifeLost < 0) record.WavesBeforeFirstLifeLost = record.WavesSeatedThisGame;
    }
    lastLives = game->CurrentLife;
  }
}

std::string BotSession::Finish(bool keepInput) {
  // The destructor calls this again; the flag keeps that call from deleting a script the first
  // call was asked to keep.
  if (finished || !engine) return "";
  const platform::EngineContext::Scope driving(engine->Context());
  finished = true;
  running = false;
  std::string error;
  // Closed before the file is renamed or removed, so the kept script is complete.
  if (hands) hands->CloseRecording(&error);
  if (!failure || !hands) {
    if (hands && !keepInput) {
      std::error_code ignored;
      std::filesystem::remove(InputFile(), ignored);
    }
    return "";
  }
  const std::string seed = std::to_string(options.Seed);
  const std::filesystem::path input = options.WorkDir / ("failure-" + seed + ".input.txt");
  const std::filesystem::path note = options.WorkDir / ("failure-" + seed + ".txt");
  const std::filesystem::path replayData = options.WorkDir / "replay-data";
  std::error_code ignored;
  std::filesystem::rename(InputFile(), input, ignored);
  std::filesystem::remove_all(replayData, ignored);
  // The replay gets the same starting save as the run had, not the data folder that play has since
  // changed.
  WriteStartingSave(replayData);

  const std::string size = std::to_string(options.Width) + "x" + std::to_string(options.Height);
  std::ofstream out(note, std::ios::trunc);
  out << "bot " << bot->Name() << ", seed " << seed << ", size " << size << "\n";
  out << "broken at frame " << failure->Frame << " (" << failure->GameSeconds << " s of game time): " << failure->What
      << "\n\n";
  out << "Replay with the rules checked:\n";
  out << "  eatery_bots --replay " << Quoted(input) << " --seed " << seed << " --size " << size << " --frames "
      << failure->Frame << "\n";
  out << "Replay in the program, to watch or trace it:\n";
  out << "  eatery --headless --seed " << seed << " --size " << size << " --data-dir <a copy of " << Quoted(replayData)
      << "> --input " << Quoted(input) << " --frames " << failure->Frame << " --trace trace.jsonl\n\n";
  out << "Last log lines:\n";
  for (const std::string& line : logLines) out << "  " << line << "\n";
  return note.string();
}

}  // namespace eatery::bots
