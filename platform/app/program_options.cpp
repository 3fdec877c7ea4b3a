#include "platform/app/program_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  auto [end1, err1] = std::from_chars(begin, begin + x, width);
  auto [end2, err2] = std::from_chars(begin + x + 1, begin + text.size(), height);
  return err1 == std::errc() && err2 == std::errc() && end1 == begin + x && end2 == begin + text.size() &&
         width >= 16 && height >= 16 && width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<ScreenshotRequest> ParseScreenshotRequest(const std::string& text, std::string* error) {
  ScreenshotRequest request;
  const auto at = text.rfind('@');
  request.File = text.substr(0, at);
  if (request.File.empty()) {
    if (error) *error = "--screenshot needs a file name";
    return std::nullopt;
  }
  if (at == std::string::npos) return request;
  std::string when = text.substr(at + 1);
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
      if (used != when.size() || value < 0) throw std::invalid_argument(when);
      request.Frame = value;
    }
  } catch (const std::exception&) {
    if (error) *error = "--screenshot " + text + ": expected FILE, FILE@FRAME or FILE@SECONDSs";
    return std::nullopt;
  }
  return request;
}

ParsedOptions ParseProgramOptions(const ProgramDescription& program, int argc, const char* const* argv) {
  ProgramOptions options;
  const std::string prefix = program.CommandName + ": ";
  const std::string versionLine = program.CommandName + " " + program.Version;
  CLI::App app{prefix + program.Summary, program.CommandName};
  app.set_version_flag("--version", versionLine);
  std::int64_t frames = -1;
  std::string size;
  std::vector<std::string> screenshots;
  std::string signIn = "ok";

  app.add_flag("--headless", options.Headless, "Run with no window and no sound device on a fixed time step");
  app.add_option("--scene", options.Scene, "Scene to start in (0 home, 1 game, 2 adventure sample)")
      ->check(CLI::Range(0, 2));
  app.add_option("--frames", frames, "Stop after this many frames (headless default 600)")->check(CLI::PositiveNumber);
  app.add_option("--seed", options.Seed, "Seed of the game's random source");
  app.add_option("--size", size, "Screen size in pixels, WxH");
  app.add_option("--input", options.InputFile, "Scripted pointer and key events to play")->check(CLI::ExistingFile);
  app.add_option("--record", options.RecordFile, "Write the pointer and key events of this run, in --input's format");
  app.add_option("--screenshot", screenshots, "PNG of the screen: FILE (at the end), FILE@FRAME or FILE@SECONDSs");
  app.add_option("--data-dir", options.DataDir, "Folder for saved data (default: the user's data folder)");
  app.add_option("--sign-in", signIn, "How the game-services sign-in answers")
      ->check(CLI::IsMember({"ok", "fail", "slow"}));
  app.add_option("--trace", options.TraceFile, "Write one JSON line per event, phase change and log line");
  app.add_option("--assets", options.AssetsDir, "Folder holding the assets (default: found beside the program)")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--fullscreen", options.Fullscreen, "Start full screen");

  ParsedOptions result;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.Message = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.Message = versionLine + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.ExitCode = 2;
    result.Message = prefix + e.what() + "\nRun with --help for the options.\n";
    return result;
  }
  auto refuse = [&](const std::string& message) {
    result.ExitCode = 2;
    result.Message = prefix + message + "\n";
    return result;
  };

  if (app.count("--data-dir") > 0 && options.DataDir.empty())
    return refuse("--data-dir needs a folder (leave the option out for the user's data folder)");
  if (!options.InputFile.empty() && !options.RecordFile.empty()) {
    // Any path to the same file: a link, "./", "../x/": the file system, not the spelling, decides.
    std::error_code ec;
    if (std::filesystem::equivalent(options.InputFile, options.RecordFile, ec))
      return refuse("--record " + options.RecordFile + " is the --input file; recording would empty it");
  }

  if (frames > 0) options.Frames = frames;
  if (!size.empty()) {
    int w = 0, h = 0;
    if (!ParseSize(size, w, h)) {
      return refuse("--size " + size + ": expected WxH, e.g. 1920x1080 (16 to 16384 each)");
    }
    options.Width = w;
    options.Height = h;
  }
  for (const auto& text : screenshots) {
    std::string error;
    auto request = ParseScreenshotRequest(text, &error);
    if (!request) return refuse(error);
    options.Screenshots.push_back(*request);
  }
  options.SignIn = signIn == "fail" ? SignInMode::Fail : signIn == "slow" ? SignInMode::Slow : SignInMode::Ok;
  result.Options = options;
  return result;
}

}  // namespace platform
