// The leaderboard screen: the component at the root of the template
// resources/Prefabs/UI/LeaderboardScreen.json. Show fills it from a page (leaderboard_page.h):
// the title object gets the leaderboard's name, row objects get "1.  120" and so on, and rows the
// page does not use are deactivated. Close (bound to the screen's close button) destroys the
// screen at the end of the frame; a second Close before then does nothing.
//
// Fields (template names):
//   Title  object whose text shows the leaderboard's name
//   Rows   row objects, top row first (10 in the template); a page with more rows than there are
//          row objects shows only the first ones
//
// Text is written into the "Text" field of the component on each object that describes one (the
// UI text widget), through that component's field description, so this layer needs no UI types.
// An object without such a component is reported on the log.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/services/leaderboard_page.h"

namespace platform {

class SceneObject;

class LeaderboardScreen : public Component {
  PLATFORM_COMPONENT(LeaderboardScreen)
 public:
  SceneObject* Title = nullptr;
  std::vector<SceneObject*> Rows;

  static void Describe(FieldList<LeaderboardScreen>& f) {
    f.Field("Title", &LeaderboardScreen::Title)
        .Field("Rows", &LeaderboardScreen::Rows)
        .Operation("Close", &LeaderboardScreen::Close);
  }

  void Show(const LeaderboardPage& page);
  void Close();

  const LeaderboardPage& Page() const { return page; }

 private:
  LeaderboardPage page;
};

// Sets the "Text" field of the first component on `object` whose registered type describes one,
// as a scene file would. False (with `error` saying why) when none does or the value is refused.
bool SetDescribedText(SceneObject& object, const std::string& text, std::string* error = nullptr);

}  // namespace platform
