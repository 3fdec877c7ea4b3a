/*
 * Runs a CameraAdapter at a range of screen sizes and checks the orthographic size it gives the
 * main camera and the one line it logs. The screen size and the main camera are set up before the
 * step that starts the adapter, since it acts once and ignores later resizes. The logged aspect is
 * a float in short decimal form, and the second test checks FloatToText for that form directly.
 */
#include "screens/camera_adapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "screens/float_text.h"
#include "tests/game_state/game_state_fixture.h"

namespace eatery {
namespace {

using CameraAdapterTest = test::GameStateTest;

TEST_F(CameraAdapterTest, TheOrthographicSizeFollowsTheAspectOnceAndTheAspectIsLogged) {
  struct Case {
    int width;
    int height;
    float size;
    const char* logged;
  };
  // An aspect on a threshold belongs to the wider side: 2150 x 1000 gets 12.2 like 2340 x 1080,
  // not the 12.5 of 2000 x 1000.
  const Case cases[] = {
      {1920, 1080, 12.5f, "Screen : 1.777778"}, {2340, 1080, 12.2f, "Screen : 2.166667"},
      {2400, 1080, 12.0f, "Screen : 2.222222"}, {2560, 1080, 11.42f, "Screen : 2.37037"},
      {2048, 1536, 17.0f, "Screen : 1.333333"}, {1080, 1920, 12.0f, "Screen : 0.5625"},
      // On the thresholds: compared as floats (2.3f is below the decimal 2.3).
      {2150, 1000, 12.2f, "Screen : 2.15"},     {2200, 1000, 12.0f, "Screen : 2.2"},
      {2000, 1000, 12.5f, "Screen : 2"},        {2300, 1000, 11.42f, "Screen : 2.3"},
      {1300, 1000, 17.0f, "Screen : 1.3"},      {1770, 1000, 12.5f, "Screen : 1.77"},
  };
  for (const Case& c : cases) {
    platform::Screen::Of(*world).SetSize(c.width, c.height);
    auto& camera = world->CreateObject("Main Camera").AddComponent<platform::Camera>();
    camera.MakeMain();
    logLines.clear();
    world->CreateObject("Adapter").AddComponent<CameraAdapter>();
    world->Step(0.1);  // starts it
    EXPECT_FLOAT_EQ(camera.OrthographicSize, c.size) << c.width << "x" << c.height;
    EXPECT_EQ(logLines, std::vector<std::string>{c.logged});

    platform::Screen::Of(*world).SetSize(1000, 1000);  // not followed
    world->Step(0.1);
    EXPECT_FLOAT_EQ(camera.OrthographicSize, c.size);
    // Loops over a copy of the roots, so destroying objects can't disturb the iteration. The flush
    // then removes the old camera and adapter before the next case.
    for (auto* root : std::vector<platform::SceneObject*>(world->Roots())) world->Destroy(*root);
    world->FlushDestroyed();
  }
}

TEST(FloatTextTest, FloatsAreWrittenInTheirShortDecimalForm) {
  struct Case {
    float value;
    const char* text;
  };
  // Seven significant digits are kept: 1234567 is written whole, while 12345678 rounds to
  // 1.234568E+07. On the small side 0.0001 is still plain and 0.00001 takes an exponent.
  const Case cases[] = {
      {1920.0f / 1080.0f, "1.777778"},
      {0.5f, "0.5"},
      {12.0f, "12"},
      {11.42f, "11.42"},
      {0.1f, "0.1"},
      {-2.25f, "-2.25"},
      {0.0f, "0"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1.0f / 0.0f, "Infinity"},
      {-1.0f / 0.0f, "-Infinity"},
      {0.0f / 0.0f, "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace eatery
