// The signs that tell the player what an action did, drawn over the room: a score change rising
// from where it happened ("+10", "-5"), a short shake with a grey flash on a thing that refused a
// press (wrong phase, waitress busy, tray empty), a shake without the flash (a bubble after a
// wrong dish), a dish that leaves the tray when another replaces it (drops and fades), and a lost
// life's heart breaking where it stood. None of them changes the game: they only draw.
//
// One per game scene, on a full-screen object under the Canvas (the texts are made there);
// ActionSigns::Of(world) finds it (nullptr without one, so every caller may skip the sign).
// Animated in OnUpdate on unscaled time, so the signs finish while the game stands still, and a
// sign whose object is gone is dropped. The shake's wobble is a triangle wave (no platform maths).
//
// Fields: "Hearts" (the lives' UIImages, in order; the one at the new CurrentLife breaks when a
// life is lost) and "BrokenHeart" (its picture).
#pragma once

#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/picture/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"
#include "platform/ui/ui_image.h"

namespace eatery {

class GameManager;

class ActionSigns : public platform::Component {
  PLATFORM_COMPONENT(ActionSigns)
 public:
  using Needs = platform::Needs<GameManager>;

  std::vector<platform::ComponentRef<platform::UIImage>> Hearts;
  const platform::Sprite* BrokenHeart = nullptr;

  static constexpr float kRiseSeconds = 1.0f;
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kLeaveSeconds = 0.4f;
  static constexpr float kHeartSeconds = 0.9f;

  static void Describe(platform::FieldList<ActionSigns>& f);
  static ActionSigns* Of(platform::World& world);

  void OnCreate() override;
  void OnUpdate() override;

  // A text rising from a world point for about a second ("+10" in green, "-5" in red).
  void RisingText(platform::Vec3 worldPoint, const std::string& text, bool good);
  // A press the rules refuse: the thing shakes and flashes grey.
  void Refuse(platform::SceneObject& target) { Shake(target, true); }
  void Shake(platform::SceneObject& target, bool greyFlash = false);
  // A dish picture leaving the world point it stood on: it drops a little and fades.
  void Leave(const platform::Sprite* sprite, platform::Vec3 worldPoint, platform::Vec3 scale, int sortingOrder);

  // How many signs of each kind are showing (for tests).
  int RisingCount() const { return static_cast<int>(rising.size()); }
  int ShakeCount() const { return static_cast<int>(shakes.size()); }
  int LeavingCount() const { return static_cast<int>(leaving.size()); }
  int BreakingCount() const { return static_cast<int>(hearts.size()); }
  // Refusals (shakes with the flash) since the scene started.
  int RefusalCount() const { return refusals; }

 private:
  struct Rising {
    platform::ObjectHandle Object;
    float Age = 0.0f;
  };
  struct Shaking {
    platform::ObjectHandle Object;
    float Base = 0.0f;     // its x without the wobble (followed when something else moves it)
    float Written = 0.0f;  // the x the shake wrote last
    platform::Color Tint;
    bool Flash = false;
    float Age = 0.0f;
  };
  struct Fading {
    platform::ObjectHandle Object;
    platform::Vec3 Start;
    float Age = 0.0f;
  };

  void LifeLost();

  std::vector<Rising> rising;
  std::vector<Shaking> shakes;
  std::vector<Fading> leaving;
  std::vector<Fading> hearts;
  int refusals = 0;
};

}  // namespace eatery
