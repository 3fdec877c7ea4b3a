// SDL's events through SDL's own queue (SDL_PushEvent, the dummy video driver), as the window
// backend reads them, into the feed: what reaches the game is read back from the recording.
#include "platform/app/sdl_event_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/input_feed.h"
#include "platform/input/input.h"
#include "platform/scene/application.h"
#include "platform/scene/world.h"
#include "tests/support/sdl_events.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

using platform::test::MouseEvent;
using platform::test::FingerEvent;
using platform::test::WindowEvent;
using platform::test::KeyEvent;

class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::string error;
    ASSERT_TRUE(feed.OpenRecording((folder.Path() / "rec.txt").string(), &error)) << error;
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

  // Pushes the events, then reads SDL's queue as the backend does, and runs a frame.
  void Deliver(const std::vector<SDL_Event>& events) {
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event e;
    while (SDL_PollEvent(&e)) translator.Translate(e, window, feed);
    world.Step(1.0 / 60.0);
  }
  // What the game was fed, one "kind x y" or "kind key" a line, without the times.
  std::vector<std::string> Fed() {
    std::string error;
    EXPECT_TRUE(feed.CloseRecording(&error)) << error;
    std::ifstream in(folder.Path() / "rec.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
  }

  test::TestFolder folder{"sdl_events"};
  World world;
  Input& input = world.AddSystem(std::make_unique<Input>());
  InputFeed feed{input};
  SdlEventTranslator translator;
  // A high-DPI window: 800x450 points, 1600x900 pixels.
  SdlWindowMetrics window{800, 450, 1600, 900, false};
};

TEST_F(SdlEventTranslatorTest, ATouchAndItsSynthesisedMouseEventsGiveOnePressOneMoveOneRelease) {
  Deliver({FingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.25f), MouseEvent(SDL_MOUSEBUTTONDOWN, 400, 112, SDL_TOUCH_MOUSEID),
           // A second finger while the first is down does not take the pointer.
           FingerEvent(SDL_FINGERDOWN, 8, 0.9f, 0.9f), FingerEvent(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
           FingerEvent(SDL_FINGERMOTION, 7, 0.25f, 0.5f), MouseEvent(SDL_MOUSEMOTION, 200, 225, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(input.PointerHeld());
  Deliver({FingerEvent(SDL_FINGERUP, 8, 0.8f, 0.8f)});
  EXPECT_TRUE(input.PointerHeld()) << "the second finger lifting is not the pointer's release";
  Deliver({FingerEvent(SDL_FINGERUP, 7, 0.25f, 0.5f), MouseEvent(SDL_MOUSEBUTTONUP, 200, 225, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(input.PointerHeld());
  // Fingers are fractions of the window: scaled to its pixels, not again by the point scale.
  EXPECT_EQ(Fed(), (std::vector<std::string>{"press 800.0 225.0", "move 400.0 450.0", "release 400.0 450.0"}));
}

TEST_F(SdlEventTranslatorTest, MousePointsAreScaledToPixelsOnAHighDpiScreen) {
  Deliver({MouseEvent(SDL_MOUSEMOTION, 10, 20), MouseEvent(SDL_MOUSEBUTTONDOWN, 100, 50)});
  EXPECT_EQ(input.PointerScreenPosition().x, 200.0f);
  EXPECT_EQ(input.PointerScreenPosition().y, 100.0f);
  window = {800, 450, 800, 450, false};  // moved to a screen of one pixel a point
  Deliver({MouseEvent(SDL_MOUSEBUTTONUP, 100, 50)});
  EXPECT_EQ(Fed(), (std::vector<std::string>{"move 20.0 40.0", "press 200.0 100.0", "release 100.0 50.0"}));
}

TEST_F(SdlEventTranslatorTest, LosingFocusReleasesThePointerAndKeysAndTellsTheGame) {
  struct Listener {
    std::vector<bool> seen;
    void OnFocus(bool focused) { seen.push_back(focused); }
  } listener;
  Connection heard = Application::Of(EngineContext::Current()).OnFocusChanged.Connect([&listener](bool focused) { listener.OnFocus(focused); });
  Deliver({FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f), KeyEvent(SDL_KEYDOWN, SDLK_LEFT)});
  ASSERT_TRUE(input.PointerHeld());
  ASSERT_TRUE(input.KeyHeld("Left"));

  Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(input.KeyHeld("Left"));
  EXPECT_FALSE(translator.Focused);
  // The finger lifting after the focus came back is not a second release; a new touch presses.
  Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), FingerEvent(SDL_FINGERUP, 3, 0.5f, 0.5f),
           FingerEvent(SDL_FINGERDOWN, 4, 0.1f, 0.1f)});
  EXPECT_TRUE(input.PointerHeld());
  heard.Disconnect();
  EXPECT_EQ(listener.seen, (std::vector<bool>{false, true}));
  // The release is where the finger was, and the focus changes are recorded, so a replay does the same.
  EXPECT_EQ(Fed(), (std::vector<std::string>{"press 800.0 450.0", "keydown Left", "keyup Left", "release 800.0 450.0",
                                             "focus off", "focus on", "press 160.0 90.0"}));
}

TEST_F(SdlEventTranslatorTest, AHiddenWindowIsAwayAsAMinimisedOneIsAndTheGameHearsItOnce) {
  std::vector<bool> seen;
  Connection heard = Application::Of(EngineContext::Current()).OnPauseChanged.Connect([&seen](bool away) { seen.push_back(away); });
  // A browser tab hidden and shown again.
  Deliver({WindowEvent(SDL_WINDOWEVENT_HIDDEN)});
  EXPECT_TRUE(translator.Away());
  Deliver({WindowEvent(SDL_WINDOWEVENT_SHOWN)});
  EXPECT_FALSE(translator.Away());
  EXPECT_TRUE(translator.RedrawRequested);
  // A desktop that hides the window it minimises: away until it is both restored and shown.
  Deliver({WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_HIDDEN)});
  Deliver({WindowEvent(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_TRUE(translator.Away());
  Deliver({WindowEvent(SDL_WINDOWEVENT_SHOWN)});
  EXPECT_FALSE(translator.Away());
  // A window shown when it opens was never away.
  Deliver({WindowEvent(SDL_WINDOWEVENT_SHOWN)});
  heard.Disconnect();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(Fed(), (std::vector<std::string>{"background on", "background off", "background on", "background off"}));
}

TEST_F(SdlEventTranslatorTest, WindowRequestsAreLeftForTheBackend) {
  SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  resized.window.data1 = 1024;
  resized.window.data2 = 600;
  SDL_Event altEnter = KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
  altEnter.key.keysym.mod = KMOD_LALT;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Deliver({resized, altEnter, quit});
  EXPECT_EQ(translator.WindowedWidth, 1024);
  EXPECT_EQ(translator.WindowedHeight, 600);
  EXPECT_TRUE(translator.FullscreenToggleRequested);
  EXPECT_TRUE(translator.CloseRequested);
  window.Fullscreen = true;  // a full-screen size is not the one to remember
  resized.window.data1 = 1920;
  Deliver({resized});
  EXPECT_EQ(translator.WindowedWidth, 1024);
  EXPECT_TRUE(Fed().empty()) << "Alt+Enter is not a key press for the game";
}

}  // namespace
}  // namespace platform
