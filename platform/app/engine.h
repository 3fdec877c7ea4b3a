// The program's engine: reads the options, sets up the asset root, the data folder (save store,
// device leaderboards), the audio mixer, the game services, the engine systems and the backend,
// loads the first scene, and runs frames. RunFrame runs exactly one frame and returns, so a
// browser can call it from its own frame callback; nothing in it blocks or sleeps (the window
// backend's vsync, or its stand-in where the display does not wait, aside).
//
// The game moves in fixed steps of 1/60 s in both backends: headless takes one step a frame; the
// window takes as many as the real clock has made due (fixed_step_clock.h), so a game played in
// the window and recorded replays headless step for step. --frames and screenshots at a frame
// count steps.
//
// The engine owns its engine context (engine_context.h): the asset root, the asset caches, the
// log and trace sinks and the application's notifications are its own, so several engines can
// run in one process, each driven by one thread (Start, RunFrame and the destructor make the
// context current on the calling thread while they run).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/fixed_step_clock.h"
#include "platform/app/program_description.h"
#include "platform/app/program_options.h"
#include "platform/app/state_hash_writer.h"
#include "platform/app/trace_writer.h"
#include "platform/core/engine_context.h"
#include "platform/services/http_client.h"

namespace platform {

class Backend;
class InputFeed;
class World;
class DataFolderLock;
class SaveStore;
class AudioMixer;
class AudioClipLibrary;
class LocalGameServices;
class SessionRecording;

class Engine {
 public:
  Engine(ProgramDescription program, ProgramOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // false with `error` when the run cannot start (no window, a broken first scene...).
  bool Start(std::string* error);
  // The window's real clock (tests hand in one they step); SDL's performance counter by
  // default. Set it before Start.
  void SetRealClock(RealClock clock) { realClock = std::move(clock); }
  // How the online game services' HTTP client is made (tests make one that works inside the
  // frame, Delivery::InPump); MakeHttpClient by default. Set it before Start.
  using HttpClientFactory = std::function<std::unique_ptr<HttpClient>(const HttpClientSettings&)>;
  void SetHttpClientFactory(HttpClientFactory factory) { httpClientFactory = std::move(factory); }
  // One frame. false when the run is over: the window closed, the game quit (Application::Quit),
  // --frames reached, a scene failed to load or the input script named no object (see
  // ExitCode). The last frame closes the recording and the trace; a file that could not be
  // written in full (a full disk) is reported and makes ExitCode non-zero.
  bool RunFrame();
  int ExitCode() const { return exitCode; }
  // Whether this run has no window (--headless).
  bool IsHeadless() const { return options.Headless; }

  World& GetWorld() { return *world; }
  // This engine's context (a caller adding a log sink before Start makes it current first).
  EngineContext& Context() { return context; }

 private:
  // The screenshot files due after this frame (all that are left at the end of the run).
  std::vector<std::string> TakeDueScreenshots(bool atEnd);
  // One fixed step: the script's due input, then the world. false when the run must end.
  bool RunStep();
  static double StepTime(std::int64_t step);
  void Fail(const std::string& error);
  void FinishRun();

  EngineContext context;  // first, so it goes last: everything below may use it as it goes
  ProgramDescription program;
  ProgramOptions options;
  std::unique_ptr<World> world;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<InputFeed> feed;
  std::unique_ptr<DataFolderLock> dataFolderLock;
  std::unique_ptr<SaveStore> saveStore;
  std::unique_ptr<AudioClipLibrary> clips;
  std::unique_ptr<AudioMixer> mixer;
  std::unique_ptr<LocalGameServices> services;
  std::unique_ptr<SessionRecording> recording;  // with an online score service: sent with scores
  RealClock realClock;
  HttpClientFactory httpClientFactory;
  TraceWriter trace;
  StateHashWriter stateHash;
  std::vector<ScreenshotRequest> pendingScreenshots;
  std::int64_t framesRun = 0;
  std::int64_t frameLimit = -1;
  double mixerSecondsDue = 0.0;  // game time the mixer has not been advanced by yet
  int exitCode = 0;
  bool started = false;
};

// Registers the engine's own component types with the component registry.
void RegisterPlatformComponents();

}  // namespace platform
