/*
 * Writes a recording's save and input to a scratch folder, builds a headless engine that reads
 * them, steps it to its end and copies the outcome out of its world. Setup errors, limits and a
 * nonzero exit code come back through Error with Ran left false. Cleanup hangs on destructors, so
 * the order in which the locals are declared matters: the engine must be gone before its folder is
 * removed.
 */
#include "services/scores/game_replay.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/game_components.h"
#include "app/game_program.h"
#include "game_state/game_manager.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/local_game_services.h"

namespace eatery::scores {
namespace {

// A static's initialiser runs once even when several threads arrive together; the others wait for
// it to finish, so replays on parallel threads find the components registered.
void RegisterComponentsOnce() {
  static const bool registered = [] {
    platform::RegisterPlatformComponents();
    RegisterGameComponents();
    return true;
  }();
  (void)registered;
}

// Flushing before the test brings out a write error, such as a full disk, that would otherwise
// stay hidden in the stream's buffer.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// Empties the replay's folder on every way out.
struct FolderCleanup {
  std::filesystem::path folder;
  ~FolderCleanup() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// %g drops trailing zeros: 10.0 gives "10" and 2.5 gives "2.5".
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// The clocks are read every few frames: a frame is about 13 us, a thread-clock read a system call.
constexpr std::int64_t kFramesBetweenClockChecks = 16;

}  // namespace

std::string CpuLimitReason(double seconds) { return "the replay used more than " + Seconds(seconds) + " s of CPU time"; }

std::string WallLimitReason(double seconds) { return "the replay took longer than " + Seconds(seconds) + " s"; }

ReplayResult ReplayGame(const RecordedGame& game, const ReplaySettings& settings) {
  ReplayResult result;
  if (game.Frames <= 0) {
    result.Error = "the recording runs no frame";
    return result;
  }
  RegisterComponentsOnce();
  const std::filesystem::path folder = settings.WorkDir / "replay";
  FolderCleanup cleanup{folder};
  std::error_code error;
  // An earlier run that was killed never reached its cleanup, so a save left behind could
  // otherwise feed this replay.
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder / "data", error);
  if (error || (!game.StartingSave.empty() && !WriteText(folder / "data" / "save.json", game.StartingSave)) ||
      !WriteText(folder / "input.txt", game.Input)) {
    result.Error = "the replay's folder cannot be written: " + folder.string();
    return result;
  }

  platform::ProgramOptions options;
  options.Headless = true;
  options.Frames = game.Frames;
  options.Seed = game.Seed;
  options.Width = game.WidthPixels;
  options.Height = game.HeightPixels;
  options.DataDir = (folder / "data").string();
  options.AssetsDir = settings.AssetsDir.string();
  options.InputFile = (folder / "input.txt").string();
  // The stand-in plays the online services' part: the quiet sign-in, the games' seeds.
  options.OnlineGameSeeds = game.GameSeeds;

  platform::Engine engine(Description(), options);
  // This thread drives the engine: its log lines reach the sink below.
  const platform::EngineContext::Scope driving(engine.Context());
  std::string lastError;
  const auto sink = platform::Log::AddSink([&lastError](std::string_view line) {
    // Only the last line is kept, to say why a replay stopped early.
    lastError.assign(line.substr(0, 300));
  });
  platform::Log::SetEchoToStderr(false);
  // Declared after lastError, hence destroyed before it: the sink holds a reference to that string
  // and must not outlive it.
  struct SinkRemoval {
    platform::Log::SinkId id;
    ~SinkRemoval() { platform::Log::RemoveSink(id); }
  } sinkRemoval{sink};

  std::string startError;
  if (!engine.Start(&startError)) {
    result.Error = "the replay could not start: " + startError;
    return result;
  }
  // Both clocks are first read after Start, so loading the game does not count against the limits.
  const double cpuStart = ThreadCpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  // For a one-frame recording the first call already returns false, the body is skipped, and the
  // increment after the loop makes the count 1.
  while (engine.RunFrame()) {
    ++frames;
    // Limits are looked at after frames 16, 32, 48 and so on; one crossed during frame 17 is
    // noticed after frame 32.
    if (frames % kFramesBetweenClockChecks != 0) continue;
    if (settings.CpuSecondsLimit > 0 && ThreadCpuSeconds() - cpuStart > settings.CpuSecondsLimit) {
      result.FramesRun = frames;
      result.Error = CpuLimitReason(settings.CpuSecondsLimit);
      return result;
    }
    if (settings.WallSecondsLimit > 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() > settings.WallSecondsLimit) {
      result.FramesRun = frames;
      result.Error = WallLimitReason(settings.WallSecondsLimit);
      return result;
    }
  }
  ++frames;  // the last frame returns false
  if (engine.ExitCode() != 0) {
    result.Error = "the replay stopped at frame " + std::to_string(frames) + ": " + lastError;
    return result;
  }
  result.Ran = true;
  result.FramesRun = frames;
  // Read while the engine still lives, since the world belongs to it; without a manager the score,
  // mode and game-over flag keep their defaults though Ran is true.
  if (const GameManager* manager = GameManager::Of(engine.GetWorld())) {
    result.GameOver = manager->CurrentGamePhase == GameManager::GamePhase::GameOver;
    result.Score = manager->CurrentScore;
    result.Mode = static_cast<int>(manager->CurrentGameMode);
  }
  if (const auto* services = dynamic_cast<const platform::LocalGameServices*>(
          engine.GetWorld().Service<platform::GameServices>()))
    result.GamesBegun = static_cast<std::int64_t>(services->GamesBegun());
  return result;
}

}  // namespace eatery::scores
