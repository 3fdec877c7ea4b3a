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
#include "tests/support/test_folder.h"

namespace platform {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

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
  Deliver({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 400, 112, SDL_TOUCH_MOUSEID),
           // A second finger while the first is down does not take the pointer.
           Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
           Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), Mouse(SDL_MOUSEMOTION, 200, 225, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(input.PointerHeld());
  Deliver({Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)});
  EXPECT_TRUE(input.PointerHeld()) << "the second finger lifting is not the pointer's release";
  Deliver({Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 200, 225, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(input.PointerHeld());
  // Fingers are fractions of the window: scaled to its pixels, not again by the point scale.
  EXPECT_EQ(Fed(), (std::vector<std::string>{"press 800.0 225.0", "move 400.0 450.0", "release 400.0 450.0"}));
}

TEST_F(SdlEventTranslatorTest, MousePointsAreScaledToPixelsOnAHighDpiScreen) {
  Deliver({Mouse(SDL_MOUSEMOTION, 10, 20), Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)});
  EXPECT_EQ(input.PointerScreenPosition().x, 200.0f);
  EXPECT_EQ(input.PointerScreenPosition().y, 100.0f);
  window = {800, 450, 800, 450, false};  // moved to a screen of one pixel a point
  Deliver({Mouse(SDL_MOUSEBUTTONUP, 100, 50)});
  EXPECT_EQ(Fed(), (std::vector<std::string>{"move 20.0 40.0", "press 200.0 100.0", "release 100.0 50.0"}));
}

TEST_F(SdlEventTranslatorTest, LosingFocusReleasesThePointerAndKeysAndTellsTheGame) {
  struct Listener {
    std::vector<bool> seen;
    void OnFocus(bool focused) { seen.push_back(focused); }
  } listener;
  Connection heard = Application::OnFocusChanged.Connect([&listener](bool focused) { listener.OnFocus(focused); });
  Deliver({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Key(SDL_KEYDOWN, SDLK_LEFT)});
  ASSERT_TRUE(input.PointerHeld());
  ASSERT_TRUE(input.KeyHeld("Left"));

  Deliver({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(input.KeyHeld("Left"));
  EXPECT_FALSE(translator.Focused);
  // The finger lifting after the focus came back is not a second release; a new touch presses.
  Deliver({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
           Finger(SDL_FINGERDOWN, 4, 0.1f, 0.1f)});
  EXPECT_TRUE(input.PointerHeld());
  heard.Disconnect();
  EXPECT_EQ(listener.seen, (std::vector<bool>{false, true}));
  // The release is where the finger was, and the focus changes are recorded, so a replay does the same.
  EXPECT_EQ(Fed(), (std::vector<std::string>{"press 800.0 450.0", "keydown Left", "keyup Left", "release 800.0 450.0",
                                             "focus off", "focus on", "press 160.0 90.0"}));
}

TEST_F(SdlEventTranslatorTest, AHiddenWindowIsAwayAsAMinimisedOneIsAndTheGameHearsItOnce) {
  std::vector<bool> seen;
  Connection heard = Application::OnPauseChanged.Connect([&seen](bool away) { seen.push_back(away); });
  // A browser tab hidden and shown again.
  Deliver({Window(SDL_WINDOWEVENT_HIDDEN)});
  EXPECT_TRUE(translator.Away());
  Deliver({Window(SDL_WINDOWEVENT_SHOWN)});
  EXPECT_FALSE(translator.Away());
  EXPECT_TRUE(translator.RedrawRequested);
  // A desktop that hides the window it minimises: away until it is both restored and shown.
  Deliver({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN)});
  Deliver({Window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_TRUE(translator.Away());
  Deliver({Window(SDL_WINDOWEVENT_SHOWN)});
  EXPECT_FALSE(translator.Away());
  // A window shown when it opens was never away.
  Deliver({Window(SDL_WINDOWEVENT_SHOWN)});
  heard.Disconnect();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(Fed(), (std::vector<std::string>{"background on", "background off", "background on", "background off"}));
}

TEST_F(SdlEventTranslatorTest, WindowRequestsAreLeftForTheBackend) {
  SDL_Event resized = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
  resized.window.data1 = 1024;
  resized.window.data2 = 600;
  SDL_Event altEnter = Key(SDL_KEYDOWN, SDLK_RETURN);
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
