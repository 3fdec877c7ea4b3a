/*
 * Covers the game with a card while the screen is upright and holds the clock at 0 until a tap in
 * landscape. OnStart and OnUpdate call Show when they find the screen upright, and Resume is the
 * only way back. The showing flag decides whether OnUpdate watches the screen or holds the clock.
 */
#include "screens/turn_phone_card.h"

#include "game_state/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace eatery {

void TurnPhoneCard::Describe(platform::FieldList<TurnPhoneCard>& f) {
  f.Field("Caption", &TurnPhoneCard::Caption)
      .Field("TurnText", &TurnPhoneCard::TurnText)
      .Field("TapText", &TurnPhoneCard::TapText)
      .Operation("Resume", &TurnPhoneCard::Resume);
}

void TurnPhoneCard::OnStart() {
  Object().LocalScale = {0.0f, 0.0f, 0.0f};
  if (Upright()) Show();
}

void TurnPhoneCard::OnUpdate() {
  if (!showing) {
    if (Upright()) Show();
    return;
  }
  // Nothing behind the card may start play again (a key that resumes the paused game).
  GetWorld().Clock().TimeScale = 0.0f;
  if (Caption) Caption->Text = Upright() ? TurnText : TapText;
}

bool TurnPhoneCard::Upright() const {
  const platform::Screen& screen = platform::Screen::Of(GetWorld());
  // A square screen, such as 1000 by 1000, does not count as upright.
  return screen.WidthPixels() < screen.HeightPixels();
}

void TurnPhoneCard::Show() {
  showing = true;
  GetWorld().Clock().TimeScale = 0.0f;
  Object().LocalScale = {1.0f, 1.0f, 1.0f};
  if (Caption) Caption->Text = TurnText;
  platform::Log::Info("Turn your phone");
}

void TurnPhoneCard::Resume() {
  if (!showing || Upright()) return;
  // Cleared along with releasing the clock, since OnUpdate would otherwise set the time scale back
  // to 0 on the next frame.
  showing = false;
  const bool pausedBehind = Needed<GameManager>().CurrentGamePhase == GameManager::GamePhase::Pause;
  GetWorld().Clock().TimeScale = pausedBehind ? 0.0f : 1.0f;
  Object().LocalScale = {0.0f, 0.0f, 0.0f};
  platform::Log::Info("Phone turned");
}

}  // namespace eatery
