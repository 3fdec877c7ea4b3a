// Two engines in one process: each reads its own asset root, keeps its own caches, log, trace and
// application state, and two run on two threads at once as they run one after the other.
#include "platform/core/engine_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/picture/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/application.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

// Every frame: a draw of the world's random source, a log line, an event raised; every tenth frame
// a copy of its template (a picture from the engine's own asset root) and a line saying how wide
// that picture is. What it sees of its engine ends up in the trace.
class ContextWitness : public Component {
  PLATFORM_COMPONENT(ContextWitness)
 public:
  // The keys are those MakeAssets writes under ContextWitness in the scene; a key renamed here has
  // to be renamed there.
  static void Describe(FieldList<ContextWitness>& f) {
    f.Field("Spawn", &ContextWitness::Spawn).Field("Name", &ContextWitness::Name);
  }
  void OnUpdate() override {
    ++frames;
    // Drawn once a frame from the world's own source, so the seed fixes the whole series; a source
    // shared by two engines would shift the numbers, and the traces with them.
    const int draw = GetWorld().RandomSource().Range(0, 1000);
    Log::Info(Name + " frame " + std::to_string(frames) + " drew " + std::to_string(draw));
    Ticked.Raise();
    // Over a run of 90 frames copies are made at frames 10, 20 and so on to 90, nine in all; those
    // of frames 20, 40, 60 and 80 are destroyed at once and five stay.
    if (frames % 10 != 0 || !Spawn) return;
    SceneObject& copy = Instantiate(GetWorld(), *Spawn, {static_cast<float>(draw) / 100.0f, 0.0f, 0.0f}, 0.0f);
    const Sprite* picture = copy.GetComponent<SpriteRenderer>()->Sprite;
    // std::to_string writes six decimals, so a width of 1 appears as 1.000000, the form the test
    // searches the trace for.
    Trace::Emit("witness", Name + " made " + copy.Name + " " + std::to_string(picture->WorldSize.x) + " wide");
    if (frames % 20 == 0) GetWorld().Destroy(copy);
  }

  const Template* Spawn = nullptr;
  std::string Name;
  Event<> Ticked{"OnWitnessTick"};
  int frames = 0;
};

ProgramDescription Program() {
  ProgramDescription d;
  d.CommandName = "contexttest";
  d.WindowTitle = "Context test";
  d.DataFolderOrganisation = "Tests";
  d.DataFolderName = "contexttest";
  d.Version = "0.0.1";
  return d;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  // An ofstream creates no folders, so they are made first. The stream is a temporary that closes
  // at the end of its statement, so the text is written out before an engine reads the file.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// An asset root whose picture "art/box.svg" is `boxPixels` wide and whose template is named
// `crate`; the scene's witness is called `name`.
std::filesystem::path MakeAssets(const std::filesystem::path& root, const std::string& name, int boxPixels,
                                 const std::string& crate) {
  Write(root / "scenes/scenes.json", R"(["scenes/one.json"])");
  // The name serves as the witness's layer and as the Name in its log and trace lines, so the
  // other engine's name in an output shows that something leaked.
  Write(root / "scenes/one.json", R"({"objects": [{"name": "Main Camera", "Camera": {}},
      {"name": "Witness", "layer": ")" + name + R"(", "ContextWitness": {"Spawn": "templates/crate.json", "Name": ")" +
                                       name + R"("}}]})");
  // The name comes second, after Default, so it has layer index 1 in either project although the
  // layer names differ.
  Write(root / "config/layers.json", R"({"layers": ["Default", ")" + name + R"("]})");
  Write(root / "templates/crate.json", R"({"name": ")" + crate + R"(", "SpriteRenderer": {"Sprite": "art/box.svg"}})");
  // The width sets the picture's world size at 100 pixels a unit: 100 gives 1 and 300 gives 3, so
  // the two boxes can be told apart by size.
  Write(root / "art/box.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(boxPixels) +
                                  "\" height=\"100\"><rect width=\"10\" height=\"10\"/></svg>");
  return root;
}

class EngineContextTest : public ::testing::Test {
 protected:
  // The component registry is shared, so the registration is done once, before an engine loads a
  // scene that names ContextWitness and before a second thread starts.
  static void SetUpTestSuite() {
    RegisterPlatformComponents();
    ComponentRegistry::Shared().Register<ContextWitness>();
  }

  // Both folders come from the name given: "north" reads north-assets, which the test must have
  // filled with MakeAssets before the engine starts. The frame limit is what ends a run that
  // nobody quits.
  ProgramOptions Options(const std::string& name, std::uint64_t seed) const {
    ProgramOptions options;
    options.Headless = true;
    options.Frames = 90;
    options.Seed = seed;
    options.Width = 320;
    options.Height = 180;
    options.AssetsDir = (folder.Path() / (name + "-assets")).string();
    options.DataDir = (folder.Path() / (name + "-data")).string();
    return options;
  }

  test::TestFolder folder{"engine-context"};
};

TEST_F(EngineContextTest, TwoEnginesReadTheirOwnAssetRootsAndShareNoCacheLogOrApplication) {
  MakeAssets(folder.Path() / "north-assets", "North", 100, "NorthCrate");
  MakeAssets(folder.Path() / "south-assets", "South", 300, "SouthCrate");
  // The seeds are equal here, so a difference between the two engines has to come from their
  // assets and not from the random draws.
  ProgramOptions northOptions = Options("north", 1);
  ProgramOptions southOptions = Options("south", 1);
  northOptions.TraceFile = (folder.Path() / "north.trace").string();
  southOptions.TraceFile = (folder.Path() / "south.trace").string();
  Engine north(Program(), northOptions);
  Engine south(Program(), southOptions);
  // One capture per engine and a third for this thread's own context, all in place before Start,
  // so that lines logged while loading are caught too.
  test::LogCapture northLog(north.Context());
  test::LogCapture southLog(south.Context());
  test::LogCapture thisThreadsLog;
  std::string error;
  ASSERT_TRUE(north.Start(&error)) << error;
  ASSERT_TRUE(south.Start(&error)) << error;
  // Frame by frame, in turn, on this one thread.
  for (int frame = 0; frame < 30; ++frame) {
    ASSERT_TRUE(north.RunFrame());
    ASSERT_TRUE(south.RunFrame());
  }

  EXPECT_EQ(north.GetWorld().Context().AssetRoot(), northOptions.AssetsDir);
  EXPECT_EQ(south.GetWorld().Context().AssetRoot(), southOptions.AssetsDir);
  const Sprite* northBox = SpriteLibrary::Of(north.Context()).Get("art/box.svg");
  const Sprite* southBox = SpriteLibrary::Of(south.Context()).Get("art/box.svg");
  ASSERT_TRUE(northBox && southBox);
  EXPECT_NE(northBox, southBox);
  EXPECT_FLOAT_EQ(northBox->WorldSize.x, 1.0f);
  EXPECT_FLOAT_EQ(southBox->WorldSize.x, 3.0f);
  EXPECT_EQ(SpriteLibrary::Of(EngineContext::Current()).Count(), 0u) << "this thread's own context read nothing";
  const Template* northCrate = nullptr;
  {
    // Templates::Load is given no context and uses the current one, so the scope decides whose
    // assets are read.
    const EngineContext::Scope inNorth(north.Context());
    northCrate = Templates::Load("templates/crate.json");
    ASSERT_NE(northCrate, nullptr);
    EXPECT_EQ(northCrate->Name(), "NorthCrate");
  }
  {
    // Another context on the same files reads them again: nothing is cached outside a context.
    EngineContext another;
    another.SetAssetRoot(northOptions.AssetsDir);
    const EngineContext::Scope inAnother(another);
    const Template* again = Templates::Load("templates/crate.json");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, northCrate);
    EXPECT_NE(SpriteLibrary::Of(another).Get("art/box.svg"), northBox);
  }
  {
    const EngineContext::Scope inSouth(south.Context());
    const Template* crate = Templates::Load("templates/crate.json");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "SouthCrate");
  }
  // The layer names too: each scene's witness is on the layer its own project names.
  EXPECT_EQ(north.GetWorld().FindByPath("Witness")->Layer, 1);
  EXPECT_EQ(south.GetWorld().FindByPath("Witness")->Layer, 1);

  const auto mentions = [](const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions(northLog.Lines, "North frame 30 drew"));
  EXPECT_FALSE(mentions(northLog.Lines, "South"));
  EXPECT_TRUE(mentions(southLog.Lines, "South frame 30 drew"));
  EXPECT_FALSE(mentions(southLog.Lines, "North"));
  // The message calls front, but it is built only when the check fails, and then Lines is not
  // empty.
  EXPECT_TRUE(thisThreadsLog.Lines.empty()) << thisThreadsLog.Lines.front();

  // A quit asked in one engine ends that one only.
  Application::Of(north.GetWorld()).Quit();
  EXPECT_FALSE(north.RunFrame());
  EXPECT_TRUE(south.RunFrame());
  while (south.RunFrame()) {
  }
  EXPECT_EQ(north.ExitCode(), 0);
  EXPECT_EQ(south.ExitCode(), 0);
  const std::string northTrace = test::ReadText(northOptions.TraceFile);
  const std::string southTrace = test::ReadText(southOptions.TraceFile);
  EXPECT_NE(northTrace.find("North made NorthCrate 1.000000 wide"), std::string::npos) << northTrace;
  EXPECT_NE(southTrace.find("South made SouthCrate 3.000000 wide"), std::string::npos) << southTrace;
  EXPECT_EQ(northTrace.find("South"), std::string::npos);
  EXPECT_EQ(southTrace.find("North"), std::string::npos);
  EXPECT_NE(northTrace.find("OnWitnessTick"), std::string::npos) << "each engine traces its own events";
}

// Runs the engine to its end; its trace file.
std::string RunToEnd(const ProgramOptions& options) {
  Engine engine(Program(), options);
  const test::LogCapture quiet(engine.Context());
  std::string error;
  // Failures come back as text and not as an assertion, since the function returns a value and
  // also runs on other threads; the caller's comparison then shows the text.
  if (!engine.Start(&error)) return "could not start: " + error;
  while (engine.RunFrame()) {
  }
  return engine.ExitCode() == 0 ? test::ReadText(options.TraceFile) : "exit code " + std::to_string(engine.ExitCode());
}

TEST_F(EngineContextTest, TwoEnginesOnTwoThreadsAtOnceTraceAsTheyDoOneAfterTheOther) {
  MakeAssets(folder.Path() / "north-assets", "North", 100, "NorthCrate");
  MakeAssets(folder.Path() / "south-assets", "South", 300, "SouthCrate");
  ProgramOptions north = Options("north", 7);
  ProgramOptions south = Options("south", 8);
  // The options are taken by value, so north and south stay as they are, and a run differs from
  // its partner in nothing but the trace file.
  const auto traced = [this](ProgramOptions options, const std::string& file) {
    options.TraceFile = (folder.Path() / file).string();
    return options;
  };

  const std::string northAlone = RunToEnd(traced(north, "north-alone.trace"));
  const std::string southAlone = RunToEnd(traced(south, "south-alone.trace"));
  // Without this check two runs that fail with the same text would count as equal.
  ASSERT_NE(northAlone.find("North made NorthCrate"), std::string::npos) << northAlone;
  ASSERT_NE(southAlone.find("South made SouthCrate"), std::string::npos) << southAlone;

  std::string northTogether;
  std::string southTogether;
  {
    // Each thread writes its own string, which must not be read before the joins. The joins also
    // have to come before the scope ends, because destroying a thread that is still joinable
    // terminates the program.
    std::thread northThread([&] { northTogether = RunToEnd(traced(north, "north-together.trace")); });
    std::thread southThread([&] { southTogether = RunToEnd(traced(south, "south-together.trace")); });
    northThread.join();
    southThread.join();
  }
  // The whole text has to match, not just the witness lines: one draw or event taken from the
  // other engine while both run would break the equality.
  EXPECT_EQ(northTogether, northAlone);
  EXPECT_EQ(southTogether, southAlone);
}

}  // namespace
}  // namespace platform
