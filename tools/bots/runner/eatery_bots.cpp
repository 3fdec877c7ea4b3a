// eatery_bots: runs a bot player through the real game headless and checks the game's rules
// after every frame. The long soak (bench/soak.sh) runs it; a failure it finds leaves an input
// script and a note that replay it (here with --replay, or in the program with --input).
//
//   eatery_bots --bot competent --mode normal --waves 10000 --memory-at 100,10000 --memory-bound 1
//   eatery_bots --bot random --seconds 36000 --memory-bound 1
//   eatery_bots --replay failure-7.input.txt --seed 7
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/app/input_script.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "tools/bots/bot_session.h"
#include "tools/bots/competent_player.h"
#include "tools/bots/random_tapper.h"
#include "tools/bots/soak.h"

namespace {

using eatery::GameManager;
using namespace eatery::bots;

// What the command line asked for, with the values a bare run uses: the competent bot, normal
// mode, 30 waves, seed 1. Zero in Frames, MemoryBaseline and MemoryEvery and an empty Out or
// Replay mean the option was not given; Replay() and main() put the real default in later, so a
// new default belongs there too.
struct Settings {
  std::string Bot = "competent";
  std::string Mode = "normal";
  std::int64_t Waves = 30;
  double Seconds = 0.0;
  std::uint64_t Seed = 1;
  std::string Size = "1920x1080";
  std::string Out;
  std::string Replay;
  std::int64_t Frames = 0;
  std::vector<std::int64_t> MemoryAt;
  std::int64_t NoLifeLostBefore = 0;
  double MemoryBound = 0.0;
  std::int64_t MemoryBaseline = 0;
  std::int64_t MemoryEvery = 0;
  bool KeepInput = false;
  std::string Trace;
};

// Reads WxH: "1920x1080" fills both numbers, "1920" fills one and is refused, and "0x1080" fills
// both but fails the range test. The outputs may already be written when it returns false, so the
// caller must not go on with them.
bool ParseSize(const std::string& text, int& width, int& height) {
  return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// Feeds a recorded script through a session that has no bot (the null pointer) and has the rules
// checked as it goes. Takes the options by value because it adds the script to them. The result is
// the program's exit code: 2 when the session or script cannot be used, 1 when a rule broke, 0
// when all held.
int Replay(const Settings& settings, SessionOptions options) {
  options.ReplayInput = settings.Replay;
  BotSession session(options, nullptr);
  std::string error;
  if (!session.Start(&error)) {
    std::fprintf(stderr, "eatery_bots: %s\n", platform::Log::Escape(error).c_str());
    return 2;
  }
  // Without --frames: until 30 s after the script's last event.
  std::int64_t frames = settings.Frames;
  // The option itself must be positive, so zero can only mean that --frames was not given.
  if (frames <= 0) {
    std::string text;
    if (auto read = platform::FileSystem::ReadFile(settings.Replay, &error)) text = *read;
    const auto events = platform::ParseInputScript(text, settings.Replay, &error);
    if (!events) {
      std::fprintf(stderr, "eatery_bots: %s\n", platform::Log::Escape(error).c_str());
      return 2;
    }
    // Takes the last entry as the latest, so it counts on the events being in time order. A last
    // event at 12.5 s gives (12.5 + 30) * 60 = 2550 frames; a script without events still runs
    // 1800.
    const double last = events->empty() ? 0.0 : events->back().TimeSeconds;
    frames = static_cast<std::int64_t>((last + 30.0) * 60.0);
  }
  // How the run went is read from Failed() afterwards, not from this call.
  session.Run(frames);
  if (const auto& failure = session.Failed()) {
    std::printf("replay broke a rule at frame %lld (%.3f s of game time): %s\n", static_cast<long long>(failure->Frame),
                failure->GameSeconds, failure->What.c_str());
    return 1;
  }
  std::printf("replay of %lld frames kept every rule\n", static_cast<long long>(session.Frames()));
  return 0;
}

}  // namespace

// Parses the options, then either replays a script or builds a bot, soaks it and reports. Exit
// codes of its own: 0 for a good run, 1 for a broken rule or a missed goal, 2 when the size is bad
// or the session does not start.
int main(int argc, char** argv) {
  Settings settings;
  CLI::App app{"Plays the eatery headless with a bot and checks the game's rules every frame."};
  // The name checks here and on --mode let later code test for one value and take the other as
  // given: what is not "competent" is the random tapper, what is not "extreme" is normal.
  app.add_option("--bot", settings.Bot, "competent or random")->check(CLI::IsMember({"competent", "random"}));
  app.add_option("--mode", settings.Mode, "the competent player's mode: normal or extreme")
      ->check(CLI::IsMember({"normal", "extreme"}));
  app.add_option("--waves", settings.Waves, "stop after this many waves seated (competent)")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", settings.Seconds, "stop after this many seconds of play (the random tapper's goal)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", settings.Seed, "the game's and the bot's seed");
  app.add_option("--size", settings.Size, "screen size, WxH");
  app.add_option("--out", settings.Out, "folder for the run's data and what a failure leaves (default: a temporary one)");
  app.add_option("--replay", settings.Replay, "replay this input script with the rules checked, instead of a bot")
      ->check(CLI::ExistingFile);
  app.add_option("--frames", settings.Frames, "with --replay: frames to run")->check(CLI::PositiveNumber);
  // The comma splits "100,10000" into two entries. RunSoak works through them in the order given,
  // so they should ascend: a larger wave placed first holds back the smaller ones behind it.
  app.add_option("--memory-at", settings.MemoryAt, "report memory when these waves are reached")->delimiter(',');
  app.add_option("--no-life-lost-before", settings.NoLifeLostBefore,
                 "fail if a life is lost before this many waves of a game were seated");
  app.add_option("--memory-bound", settings.MemoryBound,
                 "fail if resident memory grows more than this many MB above its figure at the baseline "
                 "(wave 100, or minute 10 of the random tapper's play)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--memory-baseline", settings.MemoryBaseline,
                 "with --memory-bound: the baseline wave (or minute of play), 100 (10) by default")
      ->check(CLI::PositiveNumber);
  app.add_option("--memory-every", settings.MemoryEvery,
                 "with --memory-bound: waves (or minutes) between checks, as the baseline by default")
      ->check(CLI::PositiveNumber);
  app.add_flag("--keep-input", settings.KeepInput, "keep the bot's input script (input.txt in --out) after a good run");
  app.add_option("--trace", settings.Trace, "write the run's trace (events, phases, log lines) to this file");
  // The macro returns from main itself on a bad option or on --help, so settings hold the user's
  // values only below it.
  CLI11_PARSE(app, argc, argv);

  SessionOptions options;
  options.Seed = settings.Seed;
  if (!ParseSize(settings.Size, options.Width, options.Height)) {
    std::fprintf(stderr, "eatery_bots: --size must be WxH, e.g. 1920x1080\n");
    return 2;
  }
  options.TraceFile = settings.Trace;
  // The process id in the name keeps bots that run at the same time out of each other's folders.
  options.WorkDir = settings.Out.empty() ? std::filesystem::temp_directory_path() /
                                               ("eatery-bots-" + std::to_string(::getpid()))
                                         : std::filesystem::path(settings.Out);
  // Comes after the size, trace and folder are set, so those count for a replay too, while the
  // bot, goal and memory options do not.
  if (!settings.Replay.empty()) return Replay(settings, options);

  std::unique_ptr<Bot> bot;
  const bool competent = settings.Bot == "competent";
  if (competent)
    bot = std::make_unique<CompetentPlayer>(settings.Mode == "extreme" ? GameManager::GameMode::Extreme
                                                                        : GameManager::GameMode::Normal,
                                            settings.Seed);
  else
    bot = std::make_unique<RandomTapper>(settings.Seed);
  // Plain views of the bot for the report at the end, taken before the pointer is moved into the
  // session. They own nothing and are read after the soak, so the session has to keep the bot
  // alive until then. One of the two is null.
  const auto* player = dynamic_cast<const CompetentPlayer*>(bot.get());
  const auto* tapper = dynamic_cast<const RandomTapper*>(bot.get());
  BotSession session(options, std::move(bot));
  std::string error;
  if (!session.Start(&error)) {
    std::fprintf(stderr, "eatery_bots: %s\n", platform::Log::Escape(error).c_str());
    return 2;
  }

  // The tapper gets no wave goal, which also makes RunSoak count its memory checks in minutes. A
  // competent run given both waves and seconds stops at whichever comes first.
  SoakGoal goal;
  goal.Waves = competent ? settings.Waves : 0;
  // Without --seconds the tapper would have no goal at all and would not stop by itself, so it
  // gets ten minutes.
  goal.Seconds = competent ? settings.Seconds : (settings.Seconds > 0 ? settings.Seconds : 600.0);
  goal.MemoryAtWaves = settings.MemoryAt;
  goal.MaxMemoryGrowthMegabytes = settings.MemoryBound;
  // Without options a competent run with a bound is checked at waves 100, 200, 300 and so on, the
  // tapper at minutes 10, 20, 30. With --memory-baseline 50 the checks fall at 50, 100, 150, since
  // the interval follows the baseline.
  goal.MemoryBaseline = settings.MemoryBaseline > 0 ? settings.MemoryBaseline : (competent ? 100 : 10);
  goal.MemoryCheckEvery = settings.MemoryEvery > 0 ? settings.MemoryEvery : goal.MemoryBaseline;
  const SoakResult result = RunSoak(session, goal);
  const PlayRecord& record = session.Record();
  bool ok = result.Ok;
  std::string problem = result.Problem;
  // Looked at only after a good soak, so it cannot hide an earlier problem. A negative count
  // passes. With --no-life-lost-before 20, a first life lost after 12 waves fails the run and one
  // lost after 20 does not.
  if (ok && settings.NoLifeLostBefore > 0 && record.WavesBeforeFirstLifeLost >= 0 &&
      record.WavesBeforeFirstLifeLost < settings.NoLifeLostBefore) {
    ok = false;
    problem = "a life was lost after only " + std::to_string(record.WavesBeforeFirstLifeLost) + " waves";
    // Must come before Finish(), so that the session is already marked as failed when it writes
    // what the run leaves behind.
    session.Fail(problem);
  }
  const std::string note = session.Finish(settings.KeepInput);

  // Sixty frames make a second of play: 36000 frames are 600 s.
  const double playSeconds = static_cast<double>(session.Frames()) / 60.0;
  std::printf("%s%s, seed %llu: %lld waves seated, %.0f s of play (%lld frames) in %.1f s of wall time\n",
              settings.Bot.c_str(), competent ? (" " + settings.Mode).c_str() : "",
              static_cast<unsigned long long>(settings.Seed), static_cast<long long>(record.WavesSeated), playSeconds,
              static_cast<long long>(session.Frames()), result.WallSeconds);
  if (result.WallSeconds > 0)
    std::printf("  %.2f waves a second, %.0f frames a second (%.0fx real time)\n",
                static_cast<double>(record.WavesSeated) / result.WallSeconds,
                static_cast<double>(session.Frames()) / result.WallSeconds, playSeconds / result.WallSeconds);
  std::printf("  lives lost %lld, games over %lld, restarts %lld, input events %lld, frames checked %lld, peak objects %zu\n",
              static_cast<long long>(record.LivesLost), static_cast<long long>(record.GamesOver),
              static_cast<long long>(record.Restarts), static_cast<long long>(session.EventsFed()),
              static_cast<long long>(session.Checker().FramesChecked()), session.Checker().PeakObjects());
  if (player)
    std::printf("  dishes sent %lld, tables cleaned %lld, hints %lld, pauses %lld, games started %lld\n",
                static_cast<long long>(player->DishesSent()), static_cast<long long>(player->TablesCleaned()),
                static_cast<long long>(player->HintsUsed()), static_cast<long long>(player->Pauses()),
                static_cast<long long>(player->GamesStarted()));
  if (tapper)
    std::printf("  gestures %lld, buttons tapped %lld\n", static_cast<long long>(tapper->Gestures()),
                static_cast<long long>(tapper->ButtonsTapped()));
  for (const MemorySample& sample : result.Memory)
    std::printf("  memory at wave %lld: resident %.1f MB, peak %.1f MB, %zu scene objects\n",
                static_cast<long long>(sample.Wave), sample.ResidentMegabytes, sample.PeakMegabytes, sample.SceneObjects);
  // Stays negative when there is no bound or the run ended before the baseline, and then there is
  // nothing to compare.
  if (result.BaselineMegabytes >= 0.0)
    std::printf("  memory bound %.1f MB: resident %.1f MB at the baseline (%s %lld), %.1f MB at the last check\n",
                goal.MaxMemoryGrowthMegabytes, result.BaselineMegabytes, competent ? "wave" : "minute",
                static_cast<long long>(goal.MemoryBaseline), result.LastCheckedMegabytes);
  const MemorySample end = SampleMemory();
  std::printf("  memory at the end: resident %.1f MB, peak %.1f MB\n", end.ResidentMegabytes, end.PeakMegabytes);
  // Returns before the clean-up below, so the folder of a failed run stays for the replay.
  if (!ok) {
    std::printf("BROKEN: %s\n", problem.c_str());
    if (!note.empty()) std::printf("  replay: see %s\n", note.c_str());
    return 1;
  }
  // Only the temporary folder is removed, never one named with --out, and --keep-input keeps it as
  // well. The error code overload reports a failed removal without throwing, and a good run still
  // exits with 0.
  std::error_code ignored;
  if (settings.Out.empty() && !settings.KeepInput) std::filesystem::remove_all(options.WorkDir, ignored);
  return 0;
}
