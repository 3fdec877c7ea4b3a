// The files a run reads and writes, as the built program meets them: references that leave the
// asset folder, files that are not regular files or are too large, an output that is an input,
// numbers in an input file that are not bounded, control characters headed for the terminal, and
// partial output left by a failed write. Each case names the file and the place in its error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::test::ReadText;
using platform::test::WriteText;

struct RunResult {
  int exitCode;
  std::string output;
};

// The program through the shell (`shellPrefix` may set limits first), stopped after 20 s so a
// run that hangs on a file fails instead of holding the test runner.
RunResult RunProgram(const std::string& shellPrefix, const std::string& arguments) {
  const std::string command =
      shellPrefix + "timeout 20 " + std::string(EATERY_PROGRAM) + " --headless --frames 30 " + arguments + " 2>&1";
  RunResult run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// A folder for one case: a small asset folder whose home scene the case writes, a data folder,
// and room beside them for files outside the assets.
struct Place {
  fs::path Root;
  fs::path Assets() const { return Root / "assets"; }
  fs::path Data() const { return Root / "data"; }
  fs::path Outside(const std::string& name) const { return Root / name; }
  // The case's own asset folder unless its arguments name another.
  std::string Common(const std::string& arguments) const {
    const std::string assets = arguments.find("--assets ") == std::string::npos ? "--assets " + Assets().string() : "";
    return assets + " --data-dir " + Data().string() + " ";
  }
  void Home(const std::string& objects) const { WriteText(Assets() / "scenes/home.json", "{\"objects\": [" + objects + "]}"); }
};

constexpr const char* kTemplate = R"({"name": "Outside"})";
constexpr const char* kSound = "tone\n  freq A4\n";
constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
// Every write to a file fails (pipes, such as the output, still take it).
constexpr const char* kNoFileGrows = "trap '' XFSZ; ulimit -f 0; ";
constexpr const char* kInput = "0.1 press 10 10\n0.2 release 10 10\n";

struct FileCase {
  const char* Name;
  // Makes the files and returns the program's arguments (besides the folders).
  std::function<std::string(const Place&)> Arrange;
  // In the output: the file, the place and what is wrong.
  std::function<std::string(const Place&)> Message;
  int ExitCode;
  const char* ShellPrefix = "";
  // A file (in the case's folder) that must not be there after the run, or must still hold kInput.
  const char* Removed = nullptr;
  const char* KeptInput = nullptr;
};

std::string Text(const char* text) { return text; }

const FileCase kFileCases[] = {
    // References that leave the asset folder, by every kind of reference the loader resolves.
    {"TemplateByAbsolutePath",
     [](const Place& p) {
       WriteText(p.Outside("outside.json"), kTemplate);
       p.Home(R"({"name": "A", "template": ")" + p.Outside("outside.json").string() + "\"}");
       return "";
     },
     [](const Place& p) {
       return "scenes/home.json: /objects/0/template: cannot load template: " + p.Outside("outside.json").string() +
              ": an absolute path; asset paths are relative to the asset folder";
     },
     1},
    {"TemplateUpAndOut",
     [](const Place& p) {
       WriteText(p.Outside("outside.json"), kTemplate);
       p.Home(R"({"name": "A", "children": [{"template": "templates/../../outside.json"}]})");
       return "";
     },
     [](const Place&) {
       return Text("scenes/home.json: /objects/0/children/0/template: cannot load template: "
                   "templates/../../outside.json: leaves the asset folder");
     },
     1},
    {"SoundUpAndOut",
     [](const Place& p) {
       WriteText(p.Outside("outside.sound"), kSound);
       p.Home(R"({"name": "A", "AudioSource": {"Clip": "../outside.sound"}})");
       return "";
     },
     [](const Place&) { return Text("scenes/home.json: /objects/0/AudioSource/Clip: ../outside.sound: leaves the asset folder"); },
     1},
    {"PictureByAbsolutePath",
     [](const Place& p) {
       WriteText(p.Outside("outside.svg"), kPicture);
       p.Home(R"({"name": "A", "SpriteRenderer": {"Sprite": ")" + p.Outside("outside.svg").string() + "\"}}");
       return "";
     },
     [](const Place& p) {
       return "scenes/home.json: /objects/0/SpriteRenderer/Sprite: " + p.Outside("outside.svg").string() +
              ": an absolute path";
     },
     1},
    {"PictureOfASpriteFileUpAndOut",
     [](const Place& p) {
       WriteText(p.Outside("outside.svg"), kPicture);
       fs::create_directories(p.Assets() / "art");
       WriteText(p.Assets() / "art/a.sprite", R"({"Image": "../outside.svg"})");
       p.Home(R"({"name": "A", "SpriteRenderer": {"Sprite": "art/a.sprite"}})");
       return "";
     },
     [](const Place&) {
       return Text("scenes/home.json: /objects/0/SpriteRenderer/Sprite: art/a.sprite: /Image: ../outside.svg: leaves the asset folder");
     },
     1},
    {"SceneListUpAndOut",
     [](const Place& p) {
       WriteText(p.Outside("outside.json"), R"({"objects": []})");
       WriteText(p.Assets() / "scenes/scenes.json", R"(["../outside.json"])");
       return "";
     },
     [](const Place&) { return Text("scenes/scenes.json: /0: ../outside.json: leaves the asset folder"); },
     1},
    // Files that are not regular files, or too large.
    {"SceneThatIsANamedPipe",
     [](const Place& p) {
       fs::remove(p.Assets() / "scenes/home.json");
       ::mkfifo((p.Assets() / "scenes/home.json").c_str(), 0644);
       return "";
     },
     [](const Place&) { return Text("scenes/home.json: not a regular file (a named pipe)"); },
     1},
    {"SceneThatIsAFolder",
     [](const Place& p) {
       fs::remove(p.Assets() / "scenes/home.json");
       fs::create_directories(p.Assets() / "scenes/home.json");
       return "";
     },
     [](const Place&) { return Text("scenes/home.json: is a folder, not a file"); },
     1},
    {"SoundThatIsANamedPipe",
     [](const Place& p) {
       fs::create_directories(p.Assets() / "sounds");
       ::mkfifo((p.Assets() / "sounds/tap.sound").c_str(), 0644);
       p.Home(R"({"name": "A", "AudioSource": {"Clip": "sounds/tap.sound"}})");
       return "";
     },
     [](const Place&) {
       return Text("scenes/home.json: /objects/0/AudioSource/Clip: sounds/tap.sound: not a regular file (a named pipe)");
     },
     1},
    {"SceneOverTheSizeCap",
     [](const Place& p) {
       fs::resize_file(p.Assets() / "scenes/home.json", (64u << 20) + 1);  // sparse: nothing is written
       return "";
     },
     [](const Place&) { return Text("scenes/home.json: 67108865 bytes, over the 64 MiB size limit of a file"); },
     1},
    {"SaveFileOverItsSizeCap",
     [](const Place& p) {
       fs::create_directories(p.Data());
       WriteText(p.Data() / "save.json", "");
       fs::resize_file(p.Data() / "save.json", (1u << 20) + 1);
       return "";
     },
     [](const Place& p) {
       return (p.Data() / "save.json").string() + ": 1048577 bytes, over the 1 MiB size limit of a file";
     },
     0},
    {"SaveKeyOverItsLengthLimit",
     [](const Place& p) {
       WriteText(p.Data() / "save.json",
                 "{\"version\": 1, \"values\": {\"" + std::string(300, 'k') + "\": {\"int\": 1}}}");
       return "";
     },
     [](const Place& p) {
       return (p.Data() / "save.json").string() +
              ": /values: an identifier of 300 bytes, longer than the 256 an identifier may be";
     },
     0},
    // Input files.
    {"InputThatIsAFolder", [](const Place& p) { return "--input " + p.Assets().string(); },
     [](const Place& p) { return "--input " + p.Assets().string() + ": is a folder, not a file"; }, 2},
    {"InputTimeOutOfRange",
     [](const Place& p) {
       WriteText(p.Outside("input.txt"), "0.1 press 1 2\n1e300 release 1 2\n");
       return "--input " + p.Outside("input.txt").string();
     },
     [](const Place& p) {
       return p.Outside("input.txt").string() + ":2: time 1e300: must be a finite number of seconds from 0 to 1000000";
     },
     1},
    {"InputPositionNotANumber",
     [](const Place& p) {
       WriteText(p.Outside("input.txt"), "0.1 press nan 2\n");
       return "--input " + p.Outside("input.txt").string();
     },
     [](const Place& p) { return p.Outside("input.txt").string() + ":1: press nan 2: a position must be finite numbers"; },
     1},
    // Outputs that are the input, or one another.
    {"TraceOnTheInput",
     [](const Place& p) {
       WriteText(p.Outside("input.txt"), kInput);
       return "--input " + p.Outside("input.txt").string() + " --trace " + (p.Root / "sub/../input.txt").string();
     },
     [](const Place&) { return Text("input.txt is the --input file; the trace would empty it"); }, 2, "", nullptr,
     "input.txt"},
    {"ScreenshotOnTheInputByAHardLink",
     [](const Place& p) {
       WriteText(p.Outside("input.txt"), kInput);
       fs::create_hard_link(p.Outside("input.txt"), p.Outside("shot.png"));
       return "--input " + p.Outside("input.txt").string() + " --screenshot " + p.Outside("shot.png").string() + "@5";
     },
     [](const Place&) { return Text("shot.png is the --input file; the screenshot would empty it"); }, 2, "", nullptr,
     "input.txt"},
    {"TraceAndRecordingOnOneFile",
     [](const Place& p) {
       fs::create_symlink(p.Outside("out.txt"), p.Outside("link.txt"));  // to a file not there yet
       return "--record " + p.Outside("out.txt").string() + " --trace " + p.Outside("link.txt").string();
     },
     [](const Place& p) {
       return "--record " + p.Outside("out.txt").string() + " and --trace " + p.Outside("link.txt").string() +
              " are one file";
     },
     2},
    {"ScreenshotLargerThanItsMemoryBound", [](const Place& p) { return "--size 7681x4320 --screenshot " + p.Outside("s.png").string(); },
     [](const Place&) { return Text("--size 7681x4320 with --screenshot: at most 33177600 pixels (7680x4320)"); }, 2},
    {"ScreenshotAfterAResizePastItsMemoryBound",
     [](const Place& p) {
       WriteText(p.Outside("input.txt"), "0.1 resize 7681 4320\n");
       return "--input " + p.Outside("input.txt").string() + " --screenshot " + p.Outside("s.png").string();
     },
     [](const Place&) { return Text("a screenshot at 7681x4320 pixels: at most 33177600 pixels (7680x4320)"); }, 1,
     "", "s.png"},
    // Partial output of a write cut short (here by a file size limit) is removed.
    {"PartialTraceRemoved",
     [](const Place& p) {
       WriteText(p.Outside("input.txt"), "0.2 press @Canvas/NormalModeButton\n0.25 release @Canvas/NormalModeButton\n");
       return "--assets " EATERY_SOURCE_DIR "/assets --input " + p.Outside("input.txt").string() + " --trace " +
              p.Outside("t.jsonl").string();
     },
     [](const Place& p) { return p.Outside("t.jsonl").string() + ": cannot write the trace file"; }, 1,
     kNoFileGrows, "t.jsonl"},
    {"PartialScreenshotRemoved",
     [](const Place& p) { return "--assets " EATERY_SOURCE_DIR "/assets --size 320x180 --screenshot " + p.Outside("s.png").string(); },
     [](const Place& p) { return p.Outside("s.png").string() + ": cannot write the screenshot"; }, 1,
     kNoFileGrows, "s.png"},
    {"PartialRecordingRemoved",
     [](const Place& p) {
       WriteText(p.Outside("input.txt"), kInput);
       return "--input " + p.Outside("input.txt").string() + " --record " + p.Outside("r.txt").string();
     },
     [](const Place& p) { return p.Outside("r.txt").string() + ": cannot write the recording"; }, 1,
     kNoFileGrows, "r.txt"},
    // Text for the terminal: escaped, whether it comes from a save or the command line.
    {"SaveKeyThatWouldDriveTheTerminal",
     [](const Place& p) {
       WriteText(p.Data() / "save.json",
                 R"({"version": 1, "values": {"\u001b]0;owned\u0007\u001b[2J": {"int": "x"}}})");
       return "";
     },
     [](const Place& p) { return (p.Data() / "save.json").string() + ": /values/\\x1b]0;owned\\x07\\x1b[2J/int"; }, 0},
    {"InputPathThatWouldDriveTheTerminal",
     [](const Place& p) { return "--input '" + p.Outside("\x1b[2J\x1b]0;owned\x07.txt").string() + "'"; },
     [](const Place& p) { return "--input " + p.Outside("\\x1b[2J\\x1b]0;owned\\x07.txt").string() + ": no such file"; },
     2},
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.Name; }

class ProgramFilesTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ProgramFilesTest, IsRefusedOrReportedWithTheFileAndThePlace) {
  const FileCase& c = GetParam();
  platform::test::TestFolder folder("eatery-files");
  const Place place{folder.Path()};
  fs::create_directories(place.Assets() / "scenes");
  fs::create_directories(place.Data());
  WriteText(place.Assets() / "scenes/scenes.json", R"(["scenes/home.json"])");
  place.Home(R"({"name": "A"})");

  const std::string arguments = c.Arrange(place);
  const RunResult run = RunProgram(c.ShellPrefix, place.Common(arguments) + arguments);
  EXPECT_EQ(run.exitCode, c.ExitCode) << run.output;
  EXPECT_NE(run.output.find(c.Message(place)), std::string::npos) << "expected: " << c.Message(place) << "\n" << run.output;
  for (const char byte : run.output) {
    const auto b = static_cast<unsigned char>(byte);
    EXPECT_FALSE((b < 0x20 && b != '\n' && b != '\t') || b == 0x7F) << "a raw control character reached the terminal:\n"
                                                                    << run.output;
  }
  if (c.Removed) {
    EXPECT_FALSE(fs::exists(place.Outside(c.Removed))) << c.Removed << " was left behind";
  }
  if (c.KeptInput) {
    EXPECT_EQ(ReadText(place.Outside(c.KeptInput)), kInput);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFilesTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& param) { return std::string(param.param.Name); });

// A killed save leaves its temporary file; the next start clears it, and only files of that name.
TEST(ProgramFilesStartTest, TemporaryFilesOfAKilledSaveAreRemovedAtStart) {
  platform::test::TestFolder folder("eatery-files");
  const fs::path data = folder.Path() / "data";
  fs::create_directories(data);
  const std::vector<std::string> stale = {"save.json.tmp-4242-0", "save.json.tmp-4242-1", "leaderboards.json.tmp-77-3"};
  const std::vector<std::string> kept = {"save.json.tmp-4242-x", "notes.tmp-1", "save.json.tmp-12-3.bak", "tmp-1-2"};
  for (const auto& name : stale) WriteText(data / name, "{");
  for (const auto& name : kept) WriteText(data / name, "{");
  const RunResult run = RunProgram("", "--assets " EATERY_SOURCE_DIR "/assets --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(data / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
  EXPECT_NE(run.output.find("removed 3 temporary files of saves cut short"), std::string::npos) << run.output;
}

}  // namespace
