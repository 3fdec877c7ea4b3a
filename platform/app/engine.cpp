#include "platform/app/engine.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/app/allocator_policy.h"
#include "platform/app/backend.h"
#include "platform/app/fixed_step_clock.h"
#include "platform/app/headless_backend.h"
#include "platform/app/input_feed.h"
#include "platform/app/input_script.h"
#include "platform/app/sdl_window_backend.h"
#include "platform/app/session_recording.h"
#include "platform/app/window_platform.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/null_audio_mixer.h"
#include "platform/audio/sdl_audio_mixer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/ui_system.h"
#include "platform/save/data_folder_lock.h"
#include "platform/save/save_store.h"
#include "platform/scene/application.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/services/local_game_services.h"
#include "platform/services/online_game_services.h"
#include "platform/tween/tween_system.h"

namespace platform {
namespace {

constexpr std::int64_t kDefaultHeadlessFrames = 600;
// The most input kept in memory to send with a score (the score service takes as much).
constexpr std::size_t kRecordingKeptBytes = 4 << 20;

SignInAnswer ToAnswer(SignInMode mode) {
  switch (mode) {
    case SignInMode::Fail: return SignInAnswer::Fail;
    case SignInMode::Slow: return SignInAnswer::SucceedSlowly;
    case SignInMode::Ok: break;
  }
  return SignInAnswer::Succeed;
}

// A new game each launch of the window: the operating system's entropy, not a clock, so two
// launches in the same second still differ.
std::uint64_t FreshSeed() {
  std::random_device entropy;
  return (static_cast<std::uint64_t>(entropy()) << 32) ^ static_cast<std::uint64_t>(entropy());
}

}  // namespace

Engine::Engine(ProgramDescription description, ProgramOptions programOptions)
    : program(std::move(description)), options(std::move(programOptions)) {}

Engine::~Engine() {
  const EngineContext::Scope running(context);
  // Scene objects go first (their sources stop their voices), then the mixer, then the clips.
  world.reset();
  mixer.reset();
  clips.reset();
  if (backend) backend->Close();
  // The rest too while the context is current (what they log or unhook is this engine's), in the
  // order the members would go.
  trace.Close();
  recording.reset();
  services.reset();
  saveStore.reset();
  dataFolderLock.reset();
  feed.reset();
  backend.reset();
}

bool Engine::Start(std::string* error) {
  const EngineContext::Scope running(context);
  if (!options.Headless) UseWindowedAllocatorPolicy();  // before any thread of the window's starts
  context.SetAssetRoot(options.AssetsDir.empty() ? FileSystem::FindDefaultAssetRoot(program.CommandName)
                                                 : std::filesystem::path(options.AssetsDir));
  if (!options.Seed) options.Seed = options.Headless ? ProgramOptions::kDefaultSeed : FreshSeed();

  const std::filesystem::path dataFolder =
      options.DataDir.empty() ? SdlWindowBackend::UserDataFolder(program) : std::filesystem::path(options.DataDir);
  // Held before anything is read or written there: it clears what a killed copy left behind.
  dataFolderLock = std::make_unique<DataFolderLock>(dataFolder);
  // The save as the run found it: a score's replay starts from it (tutorial seen or not).
  std::string startingSave;
  if (!options.ScoresUrl.empty() && std::filesystem::exists(dataFolder / "save.json"))
    startingSave = FileSystem::ReadFile(dataFolder / "save.json").value_or("");
  saveStore = std::make_unique<SaveStore>(dataFolder / "save.json");

  world = std::make_unique<World>(context);
  world->SetService<SaveStore>(saveStore.get());
  world->RandomSource().Seed(*options.Seed);
  if (!options.TraceFile.empty() && !trace.Open(options.TraceFile, world->Clock(), error)) return false;
  if (!options.StateHashFile.empty() && !stateHash.Open(options.StateHashFile, options.StateHashEvery, error))
    return false;

  auto& input = world->AddSystem(std::make_unique<Input>());
  world->AddSystem(std::make_unique<UISystem>());
  world->AddSystem(std::make_unique<PhysicsSystem>());
  world->AddSystem(std::make_unique<TweenSystem>(*world));

  if (options.ScoresUrl.empty()) {
    LocalGameServicesDef servicesDef;
    servicesDef.DataFolder = dataFolder;
    servicesDef.SignIn = ToAnswer(options.SignIn);
    servicesDef.Windowed = !options.Headless;
    servicesDef.ScreenWorld = world.get();
    servicesDef.OnlineGameSeeds = options.OnlineGameSeeds;
    auto& gameServices = world->AddSystem(std::make_unique<LocalGameServices>(std::move(servicesDef)));
    world->SetService<GameServices>(&gameServices);
  } else {
    recording = std::make_unique<SessionRecording>(feed, framesRun, *options.Seed, std::move(startingSave));
    HttpClientSettings http;
    http.BaseAddress = options.ScoresUrl;
    OnlineGameServicesDef servicesDef;
    servicesDef.DataFolder = dataFolder;
    servicesDef.Client = httpClientFactory ? httpClientFactory(http) : MakeHttpClient(http);
    servicesDef.Recording = recording.get();
    servicesDef.GameVersion = program.Version;
    servicesDef.PlayerName = options.PlayerName;
    servicesDef.Windowed = !options.Headless;
    servicesDef.ScreenWorld = world.get();
    auto& gameServices = world->AddSystem(std::make_unique<OnlineGameServices>(std::move(servicesDef)));
    world->SetService<GameServices>(&gameServices);
  }

  feed = std::make_unique<InputFeed>(input, context);
  if (recording) feed->KeepInMemory(kRecordingKeptBytes);
  if (!options.RecordFile.empty() && !feed->OpenRecording(options.RecordFile, error)) return false;
  if (!options.InputFile.empty()) {
    auto text = FileSystem::ReadFile(options.InputFile, error);
    if (!text) return false;
    auto events = ParseInputScript(*text, options.InputFile, error);
    if (!events) return false;
    feed->SetScript(std::move(*events), options.InputFile);
  }

  if (options.Headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    auto window = std::make_unique<SdlWindowBackend>(dataFolder, program.WindowTitle, realClock);
    // A scripted resize resizes the window; the game sees the size the window then has. (The
    // feed goes before the backend.)
    feed->SetResizeHandler([to = window.get()](int width, int height) { to->RequestSize(width, height); });
    backend = std::move(window);
  }
  if (!backend->Open(options, *world, error)) return false;

  clips = std::make_unique<AudioClipLibrary>();
  clips->SetDeferredSynthesis(true);  // a scene's sounds are made when first played
  // In the window, the menu music's synthesis waits for the sound device (see below).
  if (!options.Headless) clips->SetSynthesisHeld(true);
  world->SetService<AudioClipLibrary>(clips.get());

  pendingScreenshots = options.Screenshots;
  frameLimit = options.Frames ? *options.Frames : (options.Headless ? kDefaultHeadlessFrames : -1);

  world->SetSceneLoader(MakeSceneLoader());
  try {
    if (const auto from = program.EnteredFrom.find(options.Scene); from != program.EnteredFrom.end())
      world->LoadSceneNow(from->second);
    world->LoadSceneNow(options.Scene);
  } catch (const SceneLoadError& e) {
    if (error) *error = e.what();
    exitCode = 1;
    return false;
  }
  // The window opens after the first scene has loaded, so that what its first frame draws is
  // made while it opens.
  if (!backend->Show(*world, error)) return false;
  // A replay is exact only at the recorded pixel size and seed: the recording says both.
  const Screen& screen = Screen::Of(*world);
  if (recording) recording->SetStartingSize(screen.WidthPixels(), screen.HeightPixels());
  const std::string size = std::to_string(screen.WidthPixels()) + "x" + std::to_string(screen.HeightPixels());
  const std::string seed = std::to_string(*options.Seed);
  feed->NoteInRecording("recorded at " + size + " pixels with seed " + seed + "; replay with --headless --size " + size +
                        " --seed " + seed +
                        " --input " + options.RecordFile);
  // Sound starts after the video driver (SDL's start-up is not to be raced from two threads); a
  // scene plays nothing while it loads. The device probe is kept off the path to the first
  // picture: the music starts once the device is open.
  if (options.Headless) {
    mixer = std::make_unique<NullAudioMixer>();
  } else {
    auto window = std::make_unique<SdlAudioMixer>(WindowPlatform::SoundDeviceOpening());
    window->SetSynthesisSecondsPerAdvance(WindowPlatform::SynthesisSecondsPerFrame());
    mixer = std::move(window);
  }
  mixer->UseClipLibrary(clips.get());
  world->SetService<AudioMixer>(mixer.get());
  started = true;
  return true;
}

bool Engine::RunFrame() {
  if (!started) return false;
  const EngineContext::Scope running(context);
  // The window's input counts from the next step, and is recorded with that step's time.
  feed->SetTime(StepTime(framesRun + 1));
  int steps = 0;
  {
    const TraceWriter::MachineLines machine(trace);
    steps = backend->BeginFrame(*world, *feed);
  }
  bool last = false;
  int stepsRun = 0;
  for (; stepsRun < steps && !last; ++stepsRun) {
    if (!RunStep()) {
      FinishRun();
      return false;
    }
    last = (frameLimit > 0 && framesRun >= frameLimit) || Application::Of(context).QuitRequested();
  }
  last = last || backend->CloseRequested();

  std::string error;
  const auto screenshots = TakeDueScreenshots(last);
  bool presented = false;
  {
    const TraceWriter::MachineLines machine(trace);
    const bool pictureShownBefore = backend->PictureShown();
    presented = backend->Present(*world, stepsRun > 0, screenshots, &error);
    // Music and sounds follow unscaled time, so they go on while the game is paused. After the
    // picture, and not before the first is shown, nor in its frame: a sound device that has just
    // opened makes its music on this thread, which would hold the first picture back (a page
    // shows a frame's picture only once the frame has returned).
    mixerSecondsDue += static_cast<double>(stepsRun) * FixedStepClock::kStepSeconds;
    if (pictureShownBefore) mixer->Advance(std::exchange(mixerSecondsDue, 0.0));
  }
  trace.Flush();
  feed->FlushRecording();
  if (!presented) {
    Fail(error);
  } else {
    for (const auto& path : screenshots) Log::Info("screenshot: " + path);
  }
  if (last) FinishRun();
  return !last;
}

bool Engine::RunStep() {
  feed->SetTime(StepTime(framesRun + 1));
  std::string error;
  if (!feed->PlayScript(*world, &error)) {
    Fail(error);
    return false;
  }
  try {
    world->Step(FixedStepClock::kStepSeconds);
  } catch (const SceneLoadError& e) {
    Fail(e.what());
    return false;
  }
  ++framesRun;
  stateHash.AfterFrame(framesRun, *world);
  return true;
}

double Engine::StepTime(std::int64_t step) { return static_cast<double>(step) * FixedStepClock::kStepSeconds; }

void Engine::Fail(const std::string& error) {
  Log::Error(error);
  exitCode = 1;
}

void Engine::FinishRun() {
  started = false;
  std::string error;
  // The recording first, so its failure still reaches the trace.
  if (!feed->CloseRecording(&error)) Fail(error);
  if (!stateHash.Close(framesRun, world.get(), &error)) Fail(error);
  if (!trace.Close(&error)) Fail(error);
}

std::vector<std::string> Engine::TakeDueScreenshots(bool atEnd) {
  std::vector<std::string> due;
  for (auto it = pendingScreenshots.begin(); it != pendingScreenshots.end();) {
    const bool now = atEnd || (it->Frame && framesRun >= *it->Frame) ||
                     (it->GameSeconds && world->Clock().Time + 1e-9 >= *it->GameSeconds);
    if (now) {
      due.push_back(it->File);
      it = pendingScreenshots.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

}  // namespace platform
