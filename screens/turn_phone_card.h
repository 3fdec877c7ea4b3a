// The "turn your phone" card of the game scene: on an upright screen (narrower than it is tall)
// the room is too small for a thumb, so the card covers it and play stands still (time scale 0)
// until the screen is landscape again and the player taps the card. While the screen stays
// upright a tap does nothing; once it is turned the caption asks for the tap.
//
// Checked every frame (OnUpdate, unscaled); while it shows, the time scale is held at 0. On the
// tap, play goes on at time scale 1, unless the game was paused behind it (then it stays 0 for
// the pause window's resume). Shown and hidden by scaling
// its object (1 / 0), like the HUD's windows, so it takes presses only while it shows.
//
// Fields: "Caption" (UIText: the line under the picture), "TurnText" and "TapText" (its two
// texts).
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/field_list.h"
#include "platform/ui/ui_text.h"

namespace eatery {

class GameManager;

class TurnPhoneCard : public platform::Component {
  PLATFORM_COMPONENT(TurnPhoneCard)
 public:
  using Needs = platform::Needs<GameManager>;

  platform::UIText* Caption = nullptr;
  std::string TurnText = "Turn your phone to play";
  std::string TapText = "Tap to play";

  static void Describe(platform::FieldList<TurnPhoneCard>& f);

  void OnStart() override;
  void OnUpdate() override;

  // Bound to the card's tap: closes the card and lets play go on once the screen is landscape.
  void Resume();

  bool IsShowing() const { return showing; }

 private:
  bool Upright() const;
  void Show();

  bool showing = false;
};

}  // namespace eatery
