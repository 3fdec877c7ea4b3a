/*
 * Turns the command line into checked options, or into a message and an exit code for the caller
 * to show; nothing is printed here. CLI11 first collects the values, many of them as plain text,
 * and then each group is checked in turn, the first problem ending the work with a refusal. The
 * order matters: the assets folder is checked before the scene number, which is judged by the
 * scenes that folder lists, and output files are compared once the screenshot requests have been
 * taken apart. The helpers at the top read whole numbers strictly and decide whether two paths
 * lead to one file.
 */
#include "platform/app/program_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/app/scene_list.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/services/web_address.h"

namespace platform {
namespace {

// Width and height may already be changed when this returns false, so they are to be used only
// after true.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  auto [end1, err1] = std::from_chars(begin, begin + x, width);
  auto [end2, err2] = std::from_chars(begin + x + 1, begin + text.size(), height);
  // Each number must fill its side of the x completely. 1920x1080 passes; in 1920x1080x2 the
  // second number stops at the second x, short of the end, and is refused. A number too large for
  // an int comes back as an error, not as a wrapped value.
  return err1 == std::errc() && err2 == std::errc() && end1 == begin + x && end2 == begin + text.size() &&
         width >= 16 && height >= 16 && width <= 16384 && height <= 16384;
}

// A whole number from `minimum` to `maximum`, all of the text.
template <typename T>
std::optional<T> ParseWhole(const std::string& text, T minimum, T maximum) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, err] = std::from_chars(text.data(), end, value);
  // from_chars accepts no leading blank or plus sign, and no minus for an unsigned type, so -1 as
  // a seed is refused where stoull would wrap it to a huge number. Empty text is an error as well.
  if (err != std::errc() || stop != end || value < minimum || value > maximum) return std::nullopt;
  return value;
}

// "0 home, 1 game"
std::string Offered(const std::vector<std::string>& scenes) {
  std::string text;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (i > 0) text += ", ";
    // The number is the index that --scene takes. Names are escaped here because the help text is
    // built from this string without a further escape.
    text += std::to_string(i) + " " + Log::Escape(scenes[i]);
  }
  return text;
}

namespace fs = std::filesystem;

// The absolute path `path` names with links followed, also where the file does not exist yet
// (a link to a file still to be written is followed too).
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  fs::path resolved = fs::absolute(path, ec);
  // The hop limit ends a loop of links that point at each other.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(resolved, ec)); ++hops) {
    const fs::path target = fs::read_symlink(resolved, ec);
    if (ec) break;
    // A relative target counts from the link's own folder, not from the working folder: /a/rec
    // pointing to out.txt becomes /a/out.txt.
    resolved = target.is_absolute() ? target : resolved.parent_path() / target;
  }
  // Resolves the part of the path that exists and appends the rest by name, so two spellings of a
  // file not yet written compare equal.
  return fs::weakly_canonical(resolved, ec).lexically_normal();
}

// Whether two paths name one file by any path to it (a link, a hard link, "./", "../x/"): the
// file system decides where both exist, else the paths with links followed.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // The error_code forms turn a path that cannot be examined into a plain answer, where the others
  // would throw out of the option check.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return Resolved(a) == Resolved(b);
}

// A device such as /dev/null takes any number of writers.
bool IsDevice(const std::string& path) {
  std::error_code ec;
  // status follows links, so a link to a device counts as the device.
  const auto type = fs::status(path, ec).type();
  return type == fs::file_type::character || type == fs::file_type::block;
}

// A file the run writes, and what the option calls it in a refusal.
struct OutputFile {
  std::string Option;
  std::string File;
  // Starts the second half of the refusal, as in "the trace would empty it". It points at a string
  // literal, so nothing has to own it.
  const char* Writing;
};

}  // namespace

std::optional<ScreenshotRequest> ParseScreenshotRequest(const std::string& text, std::string* error) {
  ScreenshotRequest request;
  // The last @ splits the text, so shots@2x/a.png@120 keeps its first @ in the file name and asks
  // for frame 120. Without any @ the whole text is the name.
  const auto at = text.rfind('@');
  request.File = text.substr(0, at);
  if (request.File.empty()) {
    if (error) *error = "--screenshot needs a file name";
    return std::nullopt;
  }
  // Neither Frame nor GameSeconds is set in this case, which stands for the end of the run.
  if (at == std::string::npos) return request;
  std::string when = text.substr(at + 1);
  // The closing s alone decides between seconds and frames: 2.5s is 2.5 seconds of game time, 120
  // is a frame.
  const bool seconds = !when.empty() && when.back() == 's';
  if (seconds) when.pop_back();
  try {
    std::size_t used = 0;
    if (seconds) {
      const double value = std::stod(when, &used);
      if (used != when.size() || value < 0) throw std::invalid_argument(when);
      request.GameSeconds = value;
    } else {
      const long long value = std::stoll(when, &used);
      // Thrown to join stoll's own failures in the handler below, so one message covers them all.
      // 12.5 without the s stops at the point with 2 of 4 characters used and lands there too, as
      // does an empty moment after the @.
      if (used != when.size() || value < 0) throw std::invalid_argument(when);
      request.Frame = value;
    }
  } catch (const std::exception&) {
    if (error) *error = "--screenshot " + text + ": expected FILE, FILE@FRAME or FILE@SECONDSs";
    return std::nullopt;
  }
  return request;
}

// Checks run from here to the end in a fixed order and only the first problem is reported. Options
// are put into the result at the very end, so a refusal, the help text and the version line return
// without them.
ParsedOptions ParseProgramOptions(const ProgramDescription& program, int argc, const char* const* argv) {
  ProgramOptions options;
  const std::string prefix = program.CommandName + ": ";
  const std::string versionLine = program.CommandName + " " + program.Version;
  CLI::App app{prefix + program.Summary, program.CommandName};
  app.set_version_flag("--version", versionLine);
  std::string frames;
  std::string seed;
  std::string scene;
  std::string size;
  std::vector<std::string> screenshots;
  std::string signIn = "ok";
  std::string stateHashEvery;
  std::string gameSeeds;

  // Numbers are read as text and checked below, so each refusal can say plainly what is wanted.
  app.add_flag("--headless", options.Headless, "Run with no window and no sound device on a fixed time step");
  // Kept so that the help text can replace this description with the list of scenes, which is not
  // known while the options are being declared.
  CLI::Option* sceneOption = app.add_option("--scene", scene, "Scene to start in")->type_name("N");
  app.add_option("--frames", frames, "Stop after this many frames (headless default 600)")->type_name("N");
  app.add_option("--seed", seed, "Seed of the game's random source")->type_name("N");
  app.add_option("--size", size,
                 "Screen size in pixels, WxH, 16 to 16384 each; with --screenshot at most " +
                     std::to_string(kMaxScreenshotPixels) + " pixels (7680x4320), so that drawing one takes "
                     "at most about 500 MB");
  app.add_option("--input", options.InputFile, "Scripted pointer and key events to play")->type_name("FILE");
  app.add_option("--record", options.RecordFile, "Write the pointer and key events of this run, in --input's format")
      ->type_name("FILE");
  app.add_option("--screenshot", screenshots, "PNG of the screen: FILE (at the end), FILE@FRAME or FILE@SECONDSs");
  app.add_option("--data-dir", options.DataDir, "Folder for saved data (default: the user's data folder)")
      ->type_name("DIR");
  app.add_option("--sign-in", signIn, "How the game-services sign-in answers: ok, fail or slow");
  app.add_option("--trace", options.TraceFile, "Write one JSON line per event, phase change and log line")
      ->type_name("FILE");
  app.add_option("--state-hash", options.StateHashFile,
                 "Write the hash of every object's transform and colour every --state-hash-every frames")
      ->type_name("FILE");
  app.add_option("--state-hash-every", stateHashEvery, "Frames between --state-hash lines (default 60)")->type_name("N");
  app.add_option("--assets", options.AssetsDir, "Folder holding the assets (default: found beside the program)")
      ->type_name("DIR");
  app.add_flag("--fullscreen", options.Fullscreen, "Start full screen");
  app.add_option("--scores", options.ScoresUrl, "The score service for online leaderboards (default: kept on the device)")
      ->type_name("URL");
  app.add_option("--player-name", options.PlayerName, "The name to show on the online leaderboards")->type_name("NAME");
  app.add_option("--game-seeds", gameSeeds,
                 "Replay a recording of an online run: the seeds its games were given, in order, comma-separated "
                 "(- for a game begun offline); the sign-in is the online one")
      ->type_name("A,B,...");

  // The scenes on offer are the ones the asset folder lists, so --assets is read first.
  auto listScenes = [&](std::string* error) {
    // Evaluated when called, after parsing: at this point AssetsDir is still empty whatever the
    // command line says.
    const std::filesystem::path root = options.AssetsDir.empty() ? FileSystem::FindDefaultAssetRoot(program.CommandName)
                                                                 : std::filesystem::path(options.AssetsDir);
    return ListScenes(root, error);
  };

  ParsedOptions result;
  try {
    // CLI11 reports --help and --version by exceptions as well. Both derive from ParseError, so
    // their handlers must stand before the general one or they would end as errors with exit code
    // 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // If the scenes cannot be listed, help is still given, with the plain description.
    if (const auto scenes = listScenes(nullptr)) sceneOption->description("Scene to start in: " + Offered(*scenes));
    result.Message = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.Message = versionLine + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.ExitCode = 2;
    result.Message = prefix + Log::Escape(e.what()) + "\nRun with --help for the options.\n";
    return result;
  }
  // The values quoted come from the command line: escaped, so they cannot drive the terminal.
  auto refuse = [&](const std::string& message) {
    result.ExitCode = 2;
    result.Message = prefix + Log::Escape(message) + "\n";
    return result;
  };

  if (!options.AssetsDir.empty() && !std::filesystem::is_directory(options.AssetsDir))
    return refuse("--assets " + options.AssetsDir + ": no such folder");
  if (!options.InputFile.empty()) {
    // The text returned is the reason for the refusal; empty means there is none.
    if (const std::string problem = FileSystem::RegularFileProblem(options.InputFile); !problem.empty())
      return refuse("--input " + options.InputFile + ": " + problem);
  }
  // The count tells whether the option was given at all, so an empty value is still checked and
  // refused, not taken for the default.
  if (app.count("--frames") > 0) {
    const auto value = ParseWhole<std::int64_t>(frames, 1, std::numeric_limits<std::int64_t>::max());
    if (!value) return refuse("--frames " + frames + ": must be 1 or more (a whole number of frames)");
    options.Frames = *value;
  }
  if (app.count("--state-hash-every") > 0) {
    // Zero is refused because the value is the distance between two hash lines.
    const auto value = ParseWhole<std::int64_t>(stateHashEvery, 1, std::numeric_limits<std::int64_t>::max());
    if (!value) return refuse("--state-hash-every " + stateHashEvery + ": must be 1 or more (a whole number of frames)");
    options.StateHashEvery = *value;
  }
  if (app.count("--seed") > 0) {
    const auto value = ParseWhole<std::uint64_t>(seed, 0, std::numeric_limits<std::uint64_t>::max());
    if (!value) return refuse("--seed " + seed + ": must be a whole number, 0 or more");
    options.Seed = *value;
  }
  if (app.count("--scene") > 0) {
    std::string error;
    const auto scenes = listScenes(&error);
    // Without a readable list the loader says what is wrong when it starts.
    const int count = scenes ? static_cast<int>(scenes->size()) : std::numeric_limits<int>::max();
    const auto value = ParseWhole<int>(scene, 0, count - 1);
    if (!value) {
      return refuse("--scene " + scene + ": " +
                    (scenes ? "must be one of " + Offered(*scenes) : std::string("must be a scene number, 0 or more")));
    }
    options.Scene = *value;
  }
  // Also runs when the option is absent, since signIn starts as ok.
  if (signIn != "ok" && signIn != "fail" && signIn != "slow")
    return refuse("--sign-in " + signIn + ": must be ok, fail or slow");
  if (app.count("--scores") > 0 && !IsWebAddress(options.ScoresUrl))
    return refuse("--scores " + ForLogLine(options.ScoresUrl) + ": must be an http or https address");
  // Online, the sign-in always succeeds after the same half second (a recorded game must replay
  // as it was played), so a forced answer cannot be honoured.
  if (app.count("--scores") > 0 && app.count("--sign-in") > 0)
    return refuse("--sign-in " + signIn + " with --scores: the online sign-in always succeeds (scores wait on the "
                  "device while the service cannot be reached); --sign-in is for the device's own leaderboards");
  if (app.count("--game-seeds") > 0) {
    if (app.count("--scores") > 0) return refuse("--game-seeds with --scores: the service gives an online run its seeds");
    if (app.count("--sign-in") > 0)
      return refuse("--sign-in " + signIn + " with --game-seeds: a recorded online run signs in as it did online");
    // One entry per game in the order given; an empty entry stands for a game begun offline and
    // keeps the later seeds in their places.
    std::vector<std::optional<std::uint64_t>> seeds;
    std::size_t start = 0;
    while (!gameSeeds.empty() && start <= gameSeeds.size()) {
      // Without a further comma the item runs to the end of the text. For 5,-,7 the items start at
      // 0, 2 and 4, and start then becomes 6, past the length of 5, which ends the loop. After a
      // closing comma start equals the length, so one more, empty item is read and refused.
      const std::size_t comma = std::min(gameSeeds.find(',', start), gameSeeds.size());
      const std::string item = gameSeeds.substr(start, comma - start);
      if (item == "-") {
        seeds.emplace_back(std::nullopt);
      } else {
        const auto value = ParseWhole<std::uint64_t>(item, 0, std::numeric_limits<std::uint64_t>::max());
        if (!value)
          return refuse("--game-seeds " + gameSeeds + ": \"" + item + "\" must be a whole number, 0 or more, or -");
        seeds.emplace_back(*value);
      }
      start = comma + 1;
    }
    // Assigned whenever the option was given, even if its text was empty and the list has no
    // entries.
    options.OnlineGameSeeds = std::move(seeds);
  }
  if (app.count("--data-dir") > 0 && options.DataDir.empty())
    return refuse("--data-dir needs a folder (leave the option out for the user's data folder)");
  if (!size.empty()) {
    int w = 0, h = 0;
    if (!ParseSize(size, w, h)) {
      return refuse("--size " + size + ": expected WxH, e.g. 1920x1080 (16 to 16384 each)");
    }
    // Set together, so a width never comes without a height.
    options.Width = w;
    options.Height = h;
  }
  for (const auto& text : screenshots) {
    std::string error;
    auto request = ParseScreenshotRequest(text, &error);
    if (!request) return refuse(error);
    options.Screenshots.push_back(*request);
  }
  // Sides that pass on their own can still be too many pixels together: 16384x16384 is 268435456,
  // against 33177600 for 7680x4320. With no --size both count as 0 and the test passes.
  if (!options.Screenshots.empty() &&
      static_cast<std::int64_t>(options.Width.value_or(0)) * options.Height.value_or(0) > kMaxScreenshotPixels) {
    return refuse("--size " + size + " with --screenshot: at most " + std::to_string(kMaxScreenshotPixels) +
                  " pixels (7680x4320) can be drawn for a screenshot");
  }

  // No file the run writes may be the --input file (writing would empty it before it is read) or
  // another option's file (one would overwrite the other).
  std::vector<OutputFile> outputs;
  if (!options.RecordFile.empty()) outputs.push_back({"--record", options.RecordFile, "recording"});
  if (!options.TraceFile.empty()) outputs.push_back({"--trace", options.TraceFile, "the trace"});
  for (const auto& shot : options.Screenshots) outputs.push_back({"--screenshot", shot.File, "the screenshot"});
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const OutputFile& out = outputs[i];
    // Tested for each output before it is compared with the others, so a clash with the input file
    // is the one reported.
    if (!options.InputFile.empty() && SameFile(options.InputFile, out.File))
      return refuse(out.Option + " " + out.File + " is the --input file; " + out.Writing + " would empty it");
    // Looks only at earlier entries, so a pair is compared once and the refusal names its options
    // in the order they were added.
    for (std::size_t k = 0; k < i; ++k) {
      const OutputFile& other = outputs[k];
      // Screenshots at two moments into one file: the later one is meant to stay.
      if (other.Option == out.Option || IsDevice(out.File) || !SameFile(other.File, out.File)) continue;
      return refuse(other.Option + " " + other.File + " and " + out.Option + " " + out.File +
                    " are one file; one would overwrite the other");
    }
  }
  // The text was checked above, so what is left for the last case is ok.
  options.SignIn = signIn == "fail" ? SignInMode::Fail : signIn == "slow" ? SignInMode::Slow : SignInMode::Ok;
  result.Options = options;
  return result;
}

}  // namespace platform
