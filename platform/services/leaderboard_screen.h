// The leaderboard screen: the component at the root of the template
// resources/Prefabs/UI/LeaderboardScreen.json. Show fills it from a page (leaderboard_page.h):
// the title object gets the leaderboard's name; each row object used gets its entry in three
// columns, and the rows the page does not use are deactivated; a page with no rows shows the
// empty state instead of the column heads. Close (bound to the screen's close button) destroys
// the screen at the end of the frame; a second Close before then does nothing.
//
// Fields (template names):
//   Title        object whose text shows the leaderboard's name
//   Rows         row objects, top row first (10 in the template); a page with more rows than
//                there are row objects shows only the first ones
//   ColumnHeads  object shown above the rows while there are any (optional)
//   EmptyState   object shown instead while the page has no rows and RowsKnown (optional)
//   StatusLine   object whose text shows the page's status line, deactivated while it is empty
//                (optional)
//   NameButton   the button that opens the name screen (ChooseName raises OnChooseName), shown
//                only on pages with CanChooseName (optional)
// A row object's children, by name: "Rank", "Name" and "Score" get the text ("1", the player's
// name, "120"), drawn bold on the player's own row; "You" (the marks of the player's own row: a
// band and a "YOU" tag, so the row stands out without colour) is active on that row only. A
// missing child is skipped.
//
// Text is written into the "Text" field of the component on each object that describes one (the
// UI text widget), through that component's field description, so this layer needs no UI types.
// An object without such a component is reported on the log.
#pragma once

#include <string>
#include <vector>

#include "platform/events/event.h"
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
  SceneObject* ColumnHeads = nullptr;
  SceneObject* EmptyState = nullptr;
  SceneObject* StatusLine = nullptr;
  SceneObject* NameButton = nullptr;

  static void Describe(FieldList<LeaderboardScreen>& f) {
    f.Field("Title", &LeaderboardScreen::Title)
        .Field("Rows", &LeaderboardScreen::Rows)
        .Field("ColumnHeads", &LeaderboardScreen::ColumnHeads)
        .Field("EmptyState", &LeaderboardScreen::EmptyState)
        .Field("StatusLine", &LeaderboardScreen::StatusLine)
        .Field("NameButton", &LeaderboardScreen::NameButton)
        .Operation("Close", &LeaderboardScreen::Close)
        .Operation("ChooseName", &LeaderboardScreen::ChooseName);
  }

  void Show(const LeaderboardPage& page);
  void Close();
  void ChooseName();

  Event<> OnChooseName{"OnChooseName"};

  const LeaderboardPage& Page() const { return page; }

 private:
  void ShowRow(SceneObject& row, const LeaderboardRow& entry);

  LeaderboardPage page;
};

// Sets the field `field` of the first component on `object` whose registered type describes one,
// to `value` as a scene file would write it. False (with `error` saying why) when none does or
// the value is refused.
bool SetDescribedField(SceneObject& object, const std::string& field, const Json& value, std::string* error = nullptr);
// SetDescribedField(object, "Text", text).
bool SetDescribedText(SceneObject& object, const std::string& text, std::string* error = nullptr);

}  // namespace platform
