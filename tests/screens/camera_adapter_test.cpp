/*
 * Checks how the camera's orthographic size is derived from the screen's aspect, both at start and
 * after a resize, and how floats are turned into text. The camera tests set the screen size, make
 * a main camera, add the adapter and step the world; the adapter acts during that step, so size
 * and log are read only afterwards. The expected log lines carry the aspect in the short decimal
 * form that the last test pins down.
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

TEST_F(CameraAdapterTest, TheSizeComesFromTheAspectRowsWhereTheyShowTheRoomAndTheAspectIsLogged) {
  struct Case {
    int width;
    int height;
    float size;
    const char* logged;
  };
  // The rows stand from 4:3 to very wide; squarer and upright screens get the room's width.
  const float square = CameraAdapter::kPlayHalfWidth;
  const Case cases[] = {
      {1920, 1080, 12.5f, "Screen : 1.777778"}, {2340, 1080, 12.2f, "Screen : 2.166667"},
      {2400, 1080, 12.0f, "Screen : 2.222222"}, {2560, 1080, 11.42f, "Screen : 2.37037"},
      {2048, 1536, 17.0f, "Screen : 1.333333"}, {640, 360, 12.5f, "Screen : 1.777778"},
      // On the thresholds: compared as floats (2.3f is below the decimal 2.3).
      {2150, 1000, 12.2f, "Screen : 2.15"},     {2200, 1000, 12.0f, "Screen : 2.2"},
      {2000, 1000, 12.5f, "Screen : 2"},        {2300, 1000, 11.42f, "Screen : 2.3"},
      {1300, 1000, 17.0f, "Screen : 1.3"},      {1770, 1000, 12.5f, "Screen : 1.77"},
      // Below 4:3 the row's 12 would cut the door and the counter off.
      {1000, 1000, square, "Screen : 1"},       {1250, 1000, square / 1.25f, "Screen : 1.25"},
      {1080, 1920, square / 0.5625f, "Screen : 0.5625"},
  };
  for (const Case& c : cases) {
    platform::Screen::Of(*world).SetSize(c.width, c.height);
    auto& camera = world->CreateObject("Main Camera").AddComponent<platform::Camera>();
    camera.MakeMain();
    // Emptied just before the adapter exists, so the whole-list comparison below also proves that
    // it logs exactly one line.
    logLines.clear();
    world->CreateObject("Adapter").AddComponent<CameraAdapter>();
    world->Step(0.1);  // starts it
    EXPECT_NEAR(camera.OrthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
    EXPECT_EQ(logLines, std::vector<std::string>{c.logged});
    // Whatever the size, the play area shows.
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    // Half the height times the aspect is half the visible width. At 1250 x 1000 the size is the
    // half width / 1.25, and times 1.25 gives the half width back; the slack absorbs float
    // rounding.
    EXPECT_GE(camera.OrthographicSize * aspect, CameraAdapter::kPlayHalfWidth - 1e-3f) << c.width << "x" << c.height;
    EXPECT_GE(camera.OrthographicSize, CameraAdapter::kPlayHalfHeight) << c.width << "x" << c.height;
    // Loops over a copy of the root list, since objects are destroyed on the way. An adapter left
    // over from this case would follow the next size too and add its own log line.
    for (auto* root : std::vector<platform::SceneObject*>(world->Roots())) world->Destroy(*root);
    world->FlushDestroyed();
  }
}

TEST_F(CameraAdapterTest, AResizedScreenIsFollowedAtOnceAndLoggedOncePerNewSize) {
  platform::Screen::Of(*world).SetSize(1920, 1080);
  auto& camera = world->CreateObject("Main Camera").AddComponent<platform::Camera>();
  camera.MakeMain();
  world->CreateObject("Adapter").AddComponent<CameraAdapter>();
  world->Step(0.1);
  EXPECT_FLOAT_EQ(camera.OrthographicSize, 12.5f);

  // Drops the line logged at the start, leaving only those of the resizes.
  logLines.clear();
  platform::Screen::Of(*world).SetSize(2048, 1536);
  world->Step(0.1);
  EXPECT_FLOAT_EQ(camera.OrthographicSize, 17.0f) << "followed in the first frame of the new size";
  // A second step at an unchanged size must log nothing: four steps, two sizes, two lines.
  world->Step(0.1);
  platform::Screen::Of(*world).SetSize(1000, 1000);
  world->Step(0.1);
  EXPECT_FLOAT_EQ(camera.OrthographicSize, CameraAdapter::kPlayHalfWidth);
  world->Step(0.1);
  EXPECT_EQ(logLines, (std::vector<std::string>{"Screen : 1.333333", "Screen : 1"}));
}

TEST(FloatTextTest, FloatsAreWrittenInTheirShortDecimalForm) {
  struct Case {
    float value;
    const char* text;
  };
  // Seven significant digits are kept: 1234567 stays plain, while 12345678 has eight and is
  // rounded to 1.234568E+07. On the small side 0.0001 is still plain and 0.00001 takes an
  // exponent.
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
