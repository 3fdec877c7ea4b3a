// The built program, run as a player's tools would run it: determinism of the trace, scripted
// input, and clear failures for bad options and broken data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode;
  std::string output;
};

RunResult RunProgram(const std::string& arguments) {
  const std::string command = std::string(EATERY_PROGRAM) + " " + arguments + " 2>&1";
  RunResult run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = platform::test::MakeUniqueTempFolder("eatery-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Common() const { return "--headless --assets " EATERY_SOURCE_DIR "/assets "; }
  fs::path folder;
};

TEST_F(ProgramTest, TheSameSeedAndInputGiveTheSameTraceByteForByte) {
  // Mute, then start a Normal game.
  std::ofstream(folder / "input.txt") << "0.2 press @Canvas/MuteButton\n0.25 release @Canvas/MuteButton\n"
                                         "0.5 press @Canvas/NormalModeButton\n0.55 release @Canvas/NormalModeButton\n";
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path data = folder / ("data" + std::to_string(i));
    const fs::path trace = folder / ("trace" + std::to_string(i) + ".jsonl");
    const RunResult run = RunProgram(Common() + "--frames 90 --seed 7 --input " + (folder / "input.txt").string() +
                               " --data-dir " + data.string() + " --trace " + trace.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    traces[i] = ReadAll(trace);
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_NE(traces[0].find("\"detail\":\"FirstRun\""), std::string::npos) << traces[0];
}

TEST_F(ProgramTest, ARecordingOfNamedObjectsReplaysAsPositions) {
  // A path with a space, and a world object that takes no press: found, pressed, nothing happens.
  std::ofstream(folder / "input.txt") << "0.3 press @Main Camera\n0.35 release @Main Camera\n"
                                         "0.5 press @Canvas/NormalModeButton\n0.55 release @Canvas/NormalModeButton\n";
  const RunResult recorded = RunProgram(Common() + "--frames 40 --input " + (folder / "input.txt").string() +
                                  " --record " + (folder / "rec.txt").string() + " --data-dir " +
                                  (folder / "d1").string());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string recording = ReadAll(folder / "rec.txt");
  EXPECT_EQ(recording.find('@'), std::string::npos) << recording;
  EXPECT_NE(recording.find("0.5000 press "), std::string::npos) << recording;
  // It says how to replay it exactly: the size it was recorded at (the headless default) and the seed.
  EXPECT_NE(recording.find("# recorded at 1920x1080 pixels with seed 1; replay with --headless --size 1920x1080 "
                           "--seed 1 --input "),
            std::string::npos)
      << recording;
  const RunResult replayed = RunProgram(Common() + "--frames 40 --input " + (folder / "rec.txt").string() +
                                  " --data-dir " + (folder / "d2").string() + " --trace " +
                                  (folder / "t.jsonl").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(ReadAll(folder / "t.jsonl").find("FirstRun"), std::string::npos);
}

TEST_F(ProgramTest, AnInputFileNamingNoObjectStopsTheRunAtItsLine) {
  std::ofstream(folder / "input.txt") << "# start a game, then press a table that is not there\n"
                                         "0.2 press @Canvas/NormalModeButton\n0.25 release @Canvas/NormalModeButton\n"
                                         "0.5 press @Table-9\n0.55 release @Table-9\n";
  const RunResult run = RunProgram(Common() + "--frames 90 --input " + (folder / "input.txt").string() +
                                   " --data-dir " + (folder / "d").string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("input.txt:4: no object \"@Table-9\""), std::string::npos) << run.output;
}

TEST_F(ProgramTest, BadOptionsAndInputFilesAreRefusedWithAMessage) {
  std::ofstream(folder / "bad.txt") << "0.1 press 1 2\n0.2 wiggle 3 4\n";
  std::ofstream(folder / "keys.txt") << "0.1 keydown Space\n0.2 keyup Spcae\n";
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--frames -3", "--frames -3: must be 1 or more"},
      {"--frames 0", "--frames 0: must be 1 or more"},
      {"--scene 9", "--scene 9: must be one of 0 home, 1 game"},
      {"--size 12by7", "--size"},
      {"--sign-in maybe", "--sign-in"},
      {"--no-such-option", "no-such-option"},
      {"--input " + (folder / "bad.txt").string(), "bad.txt:2: unknown event \"wiggle\""},
      {"--input " + (folder / "keys.txt").string(), "keys.txt:2: unknown key \"Spcae\""},
  };
  for (const auto& c : cases) {
    const RunResult run = RunProgram(Common() + "--data-dir " + (folder / "d").string() + " " + c.arguments);
    EXPECT_NE(run.exitCode, 0) << c.arguments;
    EXPECT_LT(run.exitCode, 128) << c.arguments << ": crashed\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

TEST_F(ProgramTest, OptionsThatWouldLoseDataAreRefused) {
  const std::string script = "0.2 press @Canvas/MuteButton\n0.25 release @Canvas/MuteButton\n";
  std::ofstream(folder / "input.txt") << script;
  fs::create_directories(folder / "sub");
  fs::create_symlink(folder / "input.txt", folder / "link.txt");
  const std::string input = " --input " + (folder / "input.txt").string();
  for (const std::string& same : {(folder / "input.txt").string(), (folder / "sub" / ".." / "input.txt").string(),
                                  (folder / "link.txt").string()}) {
    const RunResult run = RunProgram(Common() + "--data-dir " + (folder / "d").string() + input + " --record " + same);
    EXPECT_EQ(run.exitCode, 2) << same << "\n" << run.output;
    EXPECT_NE(run.output.find("is the --input file"), std::string::npos) << run.output;
    EXPECT_EQ(ReadAll(folder / "input.txt"), script) << same;
  }
  // An empty folder would quietly mean the player's real data folder.
  const RunResult run = RunProgram(Common() + "--data-dir ''");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--data-dir needs a folder"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, AFileThatCannotBeWrittenInFullFailsTheRun) {
  // Starting a game gives the trace and the recording something to write.
  std::ofstream(folder / "input.txt") << "0.2 press @Canvas/NormalModeButton\n0.25 release @Canvas/NormalModeButton\n";
  struct Case {
    const char* option;
    const char* message;
  };
  for (const Case& c : {Case{"--screenshot /dev/full@10", "/dev/full: cannot write the screenshot"},
                        Case{"--trace /dev/full", "/dev/full: cannot write the trace file"},
                        Case{"--record /dev/full", "/dev/full: cannot write the recording"}}) {
    const RunResult run = RunProgram(Common() + "--frames 30 --size 320x180 --data-dir " + (folder / "d").string() +
                                     " --input " + (folder / "input.txt").string() + " " + c.option);
    EXPECT_EQ(run.exitCode, 1) << c.option << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.option << "\n" << run.output;
  }
}

TEST_F(ProgramTest, ABrokenSceneFileStopsWithItsFileAndPlace) {
  const fs::path assets = folder / "assets";
  fs::copy(EATERY_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
  std::ofstream(assets / "scenes" / "home.json") << "{\"objects\": [{\"name\": \"A\", \"GameManager\": {\"MaxLife\": \"three\"}}]}";
  const RunResult run = RunProgram("--headless --frames 5 --assets " + assets.string() + " --data-dir " +
                             (folder / "d").string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("scenes/home.json: /objects/0/GameManager/MaxLife"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, AScreenshotIsWrittenAtTheAskedFrame) {
  const fs::path shot = folder / "home.png";
  const RunResult run = RunProgram(Common() + "--frames 20 --size 640x360 --data-dir " + (folder / "d").string() +
                             " --screenshot " + shot.string() + "@10");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 10000u);  // a drawn screen, not an empty picture
}

// The real window, on a virtual X display: it opens, draws, takes a screenshot of what it shows
// and remembers its size for the next launch. Leak checking is off for this one run: the X and
// OpenGL libraries keep allocations past exit from modules already unloaded, which cannot be
// suppressed by name (the headless runs check our own code for leaks).
TEST_F(ProgramTest, TheWindowOpensDrawsAndRemembersItsSize) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path shot = folder / "window.png";
  const fs::path data = folder / "d";
  const std::string command = std::string(platform::test::kWindowTestEnvironment) + "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(EATERY_PROGRAM) +
                              " --frames 30 --size 800x450 --assets " EATERY_SOURCE_DIR "/assets --data-dir " +
                              data.string() + " --screenshot " + shot.string() + "@20 > " + (folder / "out.txt").string() +
                              " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << ReadAll(folder / "out.txt");
  ASSERT_TRUE(fs::exists(shot)) << ReadAll(folder / "out.txt");
  EXPECT_GT(fs::file_size(shot), 10000u);
  EXPECT_NE(ReadAll(folder / "out.txt").find("first frame shown"), std::string::npos);
  EXPECT_EQ(ReadAll(data / "window.json"), "{\"height\":450,\"width\":800}\n");
}

TEST_F(ProgramTest, WithNoDisplayAndNoHeadlessItStopsAndPointsToHeadless) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(EATERY_PROGRAM) + " --frames 2 --assets " EATERY_SOURCE_DIR
                              "/assets --data-dir " + (folder / "d").string() + " > " +
                              (folder / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = ReadAll(folder / "out.txt");
  if (status == 0) GTEST_SKIP() << "a display was found without X11 or Wayland (a console's KMSDRM)";
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("run with --headless"), std::string::npos) << output;
  EXPECT_EQ(output.find("frame shown"), std::string::npos) << output;
}

TEST_F(ProgramTest, AMachineWithoutASoundCardSaysSoInOneLine) {
  // A window that shows nothing, asked for by name, and SDL left to find the sound device (muted,
  // in case there is one).
  fs::create_directories(folder / "d");
  std::ofstream(folder / "d/save.json") << R"({"version": 1, "values": {"AudioMute": {"bool": true}}})" "\n";
  const std::string command = "env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(EATERY_PROGRAM) +
                              " --frames 2 --assets " EATERY_SOURCE_DIR "/assets --data-dir " +
                              (folder / "d").string() + " > " + (folder / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = ReadAll(folder / "out.txt");
  ASSERT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
  std::istringstream lines(output);
  int audioLines = 0;
  for (std::string line; std::getline(lines, line);) audioLines += line.rfind("audio:", 0) == 0 ? 1 : 0;
  EXPECT_LE(audioLines, 1) << output;
}

// A game played in the real window on a virtual display, recorded, replays headless at the same
// size and seed to the same trace byte for byte: the window steps the game on the headless fixed
// step from the real clock, whatever the display's rate and however long a frame takes, and
// records each event with the step that took it. Two games of about 15 s each (the window runs in
// real time; the test runner runs them side by side): through the home screen's panels, a Normal
// game paused by its button and restarted; and a Normal game paused by Escape and left for home,
// then an Extreme game.
class WindowReplayTest : public ProgramTest {
 protected:
  void ExpectTheWindowGameReplays(const std::string& input, int frames) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string save =
        "{\"version\": 1, \"values\": {\"AudioMute\": {\"bool\": true}, \"TutDone3\": {\"bool\": true}}}";
    for (const char* data : {"window-data", "replay-data"}) {
      fs::create_directories(folder / data);
      std::ofstream(folder / data / "save.json") << save;
    }
    std::ofstream(folder / "input.txt") << input;
    const std::string common =
        " --frames " + std::to_string(frames) + " --seed 11 --size 800x450 --assets " EATERY_SOURCE_DIR "/assets ";
    const std::string window = std::string(platform::test::kWindowTestEnvironment) + "xvfb-run -a -s "
                               "'-screen 0 1280x720x24' " + std::string(EATERY_PROGRAM) + common + "--input " +
                               (folder / "input.txt").string() + " --record " + (folder / "played.txt").string() +
                               " --trace " + (folder / "window.jsonl").string() + " --data-dir " +
                               (folder / "window-data").string() + " > " + (folder / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(window.c_str()), 0) << ReadAll(folder / "out.txt");
    const RunResult replay = RunProgram("--headless" + common + "--input " + (folder / "played.txt").string() +
                                        " --trace " + (folder / "replay.jsonl").string() + " --data-dir " +
                                        (folder / "replay-data").string());
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const std::string trace = ReadAll(folder / "window.jsonl");
    for (const char* seen : {"\"detail\":\"Pause\"", "OnApplicationFocus", "OnQueueReady"})
      EXPECT_NE(trace.find(seen), std::string::npos) << seen << "\n" << trace;
    EXPECT_EQ(ReadAll(folder / "replay.jsonl"), trace) << ReadAll(folder / "played.txt");
  }
  static std::string Tap(double at, const std::string& object) {
    return std::to_string(at) + " press @" + object + "\n" + std::to_string(at + 0.05) + " release @" + object + "\n";
  }
};

// The queue opens about 10.5 s after a game starts; only then can the game be paused.
TEST_F(WindowReplayTest, AGamePausedAndRestartedInTheWindowReplaysHeadlessToTheSameTrace) {
  ExpectTheWindowGameReplays(Tap(0.3, "Canvas/CreditButton") + Tap(0.9, "Canvas/CreditPage/CloseButton") +
                                 "1.20 keydown Escape\n1.25 keyup Escape\n" + Tap(1.5, "Canvas/NormalModeButton") +
                                 "3.00 press 120 380\n3.10 move 300 300\n3.20 move 420 260\n3.30 release 420 260\n" +
                                 Tap(13.0, "Canvas/TopRightHUD/PauseButton") + Tap(13.8, "Canvas/PauseWindow/RestartButton"),
                             900);
}

TEST_F(WindowReplayTest, AGameLeftForHomeAndTheOtherModeInTheWindowReplayHeadlessToTheSameTrace) {
  ExpectTheWindowGameReplays(Tap(0.5, "Canvas/NormalModeButton") + "12.50 keydown Escape\n12.55 keyup Escape\n" +
                                 Tap(13.3, "Canvas/PauseWindow/HomeButton") + Tap(14.5, "Canvas/ExtremeModeButton"),
                             960);
}

// A game in the window resized mid-game (a scripted resize asks the real window for the size, as
// a player's drag would) and then paused and resumed by its buttons, found by path in the new
// layout: the recording has the resize at the step that first saw it, so a headless replay at the
// size and seed the recording names sees the same layout, lands the recorded presses on the same
// buttons, and traces the same byte for byte.
TEST_F(ProgramTest, AGameInAWindowResizedMidGameReplaysHeadlessToTheSameTrace) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string save =
      "{\"version\": 1, \"values\": {\"AudioMute\": {\"bool\": true}, \"TutDone3\": {\"bool\": true}}}";
  for (const char* data : {"window-data", "replay-data"}) {
    fs::create_directories(folder / data);
    std::ofstream(folder / data / "save.json") << save;
  }
  auto tap = [](double at, const std::string& object) {
    return std::to_string(at) + " press @" + object + "\n" + std::to_string(at + 0.05) + " release @" + object + "\n";
  };
  // The queue opens about 10.5 s after a game starts; only then can the game be paused.
  std::ofstream(folder / "input.txt") << tap(0.5, "Canvas/NormalModeButton") << "4.00 resize 1024 600\n"
                                      << "5.00 press 300 420\n5.10 move 500 380\n5.20 release 500 380\n"
                                      << tap(12.0, "Canvas/TopRightHUD/PauseButton")
                                      << tap(12.8, "Canvas/PauseWindow/UnPauseButton");
  const std::string common = " --frames 840 --assets " EATERY_SOURCE_DIR "/assets ";
  const std::string window = std::string(platform::test::kWindowTestEnvironment) + "xvfb-run -a -s "
                             "'-screen 0 1280x720x24' " + std::string(EATERY_PROGRAM) + common +
                             "--size 800x450 --seed 5 --input " + (folder / "input.txt").string() + " --record " +
                             (folder / "played.txt").string() + " --trace " + (folder / "window.jsonl").string() +
                             " --data-dir " + (folder / "window-data").string() + " > " +
                             (folder / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(window.c_str()), 0) << ReadAll(folder / "out.txt");
  const std::string recording = ReadAll(folder / "played.txt");
  EXPECT_NE(recording.find(" resize 1024 600\n"), std::string::npos) << recording;
  EXPECT_EQ(recording.find('@'), std::string::npos) << recording;
  // The replay takes its size and seed from what the recording says.
  const std::string marker = "replay with --headless ";
  const auto said = recording.find(marker);
  ASSERT_NE(said, std::string::npos) << recording;
  const auto from = said + marker.size();
  const auto replayOptions = recording.substr(from, recording.find(" --input", from) - from);
  EXPECT_EQ(replayOptions, "--size 800x450 --seed 5");
  const RunResult replay = RunProgram("--headless " + replayOptions + common + "--input " +
                                      (folder / "played.txt").string() + " --trace " +
                                      (folder / "replay.jsonl").string() + " --data-dir " +
                                      (folder / "replay-data").string());
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  const std::string trace = ReadAll(folder / "window.jsonl");
  for (const char* seen : {"\"detail\":\"Pause\"", "OnQueueReady"})
    EXPECT_NE(trace.find(seen), std::string::npos) << seen << "\n" << trace;
  EXPECT_EQ(ReadAll(folder / "replay.jsonl"), trace) << recording;
}

}  // namespace
