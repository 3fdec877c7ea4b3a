// The program's options: its testing interface, kept stable once they exist.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/program_description.h"

namespace platform {

// The most pixels a screenshot's screen may have (8K UHD): drawing one takes up to about 15
// bytes a pixel between the software screen, the read-back copy and the pictures rasterised for
// it (436 MB for the home screen, 495 MB for the adventure at 7680x4320).
inline constexpr std::int64_t kMaxScreenshotPixels = 7680 * 4320;

// When a screenshot is taken: after a frame number, or once game time reaches some seconds.
struct ScreenshotRequest {
  std::string File;
  std::optional<std::int64_t> Frame;
  std::optional<double> GameSeconds;
};

enum class SignInMode { Ok, Fail, Slow };

struct ProgramOptions {
  bool Headless = false;
  int Scene = 0;
  std::optional<std::int64_t> Frames;  // headless runs default to 600
  // None: headless runs take kDefaultSeed (repeatable); a window takes a fresh one per launch, and
  // its recording names it.
  std::optional<std::uint64_t> Seed;
  static constexpr std::uint64_t kDefaultSeed = 1;
  std::optional<int> Width;
  std::optional<int> Height;
  std::string InputFile;
  std::string RecordFile;
  std::vector<ScreenshotRequest> Screenshots;
  std::string DataDir;  // empty: the user's data folder
  SignInMode SignIn = SignInMode::Ok;
  std::string TraceFile;
  std::string StateHashFile;
  std::int64_t StateHashEvery = 60;  // frames between --state-hash lines
  std::string AssetsDir;
  bool Fullscreen = false;
  std::string ScoresUrl;   // empty: the leaderboards stay on the device
  std::string PlayerName;  // asked for with a new online account
  // Set by a program that replays a game played online (the score service), or by --game-seeds.
  // The device stand-in then plays the online services' part: it signs in quietly at the start
  // and gives the games these seeds in order (local_game_services.h).
  std::optional<std::vector<std::optional<std::uint64_t>>> OnlineGameSeeds;
};

struct ParsedOptions {
  std::optional<ProgramOptions> Options;  // empty when the program should exit
  int ExitCode = 0;                       // 0 after --help, non-zero after a bad option
  std::string Message;                    // help text or the error, for the caller to print
};

// Each refusal names the option and its value and says plainly what is wanted ("--frames 0: must
// be 1 or more ..."), with what came from the command line escaped (Log::Escape). Besides
// malformed values it refuses an --input that is not a regular file, an empty --data-dir (it
// would silently mean the user's real data folder), a --record, --trace or --screenshot file that
// is the --input file, by any path to it (writing would empty it before it is read), two of
// those options naming one file (a device such as /dev/null aside), and --screenshot with a
// --size over kMaxScreenshotPixels. --scene is checked against, and --help offers,
// the scenes the asset folder lists (--assets, else the one beside the program; scene_list.h);
// when that list cannot be read, any scene number is taken and the loader reports the problem.
ParsedOptions ParseProgramOptions(const ProgramDescription& program, int argc, const char* const* argv);

// "out.png", "out.png@120" (after frame 120) or "out.png@2.5s" (at 2.5 s of game time).
std::optional<ScreenshotRequest> ParseScreenshotRequest(const std::string& text, std::string* error);

}  // namespace platform
