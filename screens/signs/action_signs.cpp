/*
 * Plays short visual signs: rising score texts, shaking objects, dishes that drop away and hearts
 * that break. Each request adds a record with a handle and an age to one of four lists, and
 * OnUpdate ages the records, computes the pose from the age, destroys the objects made here when
 * their time is up and then drops the records. Shaken objects belong to others, so they are put
 * back and not destroyed. Other code finds the component through Of, while lost lives arrive
 * through an event.
 */
#include "screens/signs/action_signs.h"

#include <algorithm>

#include "game_state/game_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace eatery {
namespace {

// Where the scene's signs are, per world.
struct SignsLink {
  // The handle is kept beside the raw pointer because it can tell when the object is gone, which
  // the pointer alone cannot.
  platform::ObjectHandle Object;
  ActionSigns* Signs = nullptr;
};

constexpr float kRiseUnits = 150.0f;      // reference units a score text rises
constexpr float kFadeFrom = 0.6f;         // share of its time before a sign starts to fade
constexpr float kShakeUnits = 0.18f;      // world units either side
constexpr float kShakeWaves = 4.0f;       // full wobbles over the shake
constexpr float kFlashSeconds = 0.2f;
constexpr platform::Color kGrey = {0.55f, 0.55f, 0.55f, 1.0f};
constexpr platform::Color kGood = {0.36f, 0.83f, 0.25f, 1.0f};
constexpr platform::Color kBad = {0.95f, 0.3f, 0.22f, 1.0f};
constexpr platform::Color kInk = {0.29f, 0.16f, 0.1f, 1.0f};
constexpr float kLeaveDrop = 0.7f;        // world units a replaced dish drops

// -1..1..-1 over one wave: a wobble from our own arithmetic.
float Triangle(float waves) {
  // Drops the whole waves and keeps the fraction, for inputs of 0 or more. The result starts at 0,
  // reaches 1 at a quarter, -1 at three quarters and returns to 0: 2.25 waves give 0.25 and so 1.
  const float t = waves - static_cast<float>(static_cast<int>(waves));
  return t < 0.25f ? 4.0f * t : t < 0.75f ? 2.0f - 4.0f * t : 4.0f * t - 4.0f;
}

// Full until 0.6 of the time, then linear to 0: a share of 0.8 gives 1 - 0.2 / 0.4 = 0.5.
float FadeAlpha(float share) { return share < kFadeFrom ? 1.0f : std::max(0.0f, 1.0f - (share - kFadeFrom) / (1.0f - kFadeFrom)); }

}  // namespace

void ActionSigns::Describe(platform::FieldList<ActionSigns>& f) {
  f.Field("Hearts", &ActionSigns::Hearts).Field("BrokenHeart", &ActionSigns::BrokenHeart);
}

ActionSigns* ActionSigns::Of(platform::World& world) {
  const SignsLink& link = world.State<SignsLink>();
  // Checking the handle first keeps a stale Signs pointer from reaching the caller after the
  // object is destroyed.
  return link.Object.IsAlive() ? link.Signs : nullptr;
}

void ActionSigns::OnCreate() {
  SignsLink& link = GetWorld().State<SignsLink>();
  link.Object = platform::ObjectHandle(&Object());
  link.Signs = this;
  Listen(GameManager::OnLifeReduced, &ActionSigns::LifeLost);
}

void ActionSigns::RisingText(platform::Vec3 worldPoint, const std::string& text, bool good) {
  const platform::Camera* camera = platform::Camera::Main(GetWorld());
  const platform::Canvas* canvas = nullptr;
  // Takes the nearest canvas, starting with this object and going up through its parents; its
  // scale turns pixels into the units the sign is placed in.
  for (platform::SceneObject* o = &Object(); o && !canvas; o = o->Parent()) canvas = o->GetComponent<platform::Canvas>();
  if (!camera || !canvas) return;
  const platform::Screen& screen = platform::Screen::Of(GetWorld());
  const platform::Vec2 pixels = camera->WorldToScreen(worldPoint);
  const float perUnit = canvas->PixelsPerUnit(screen.WidthPixels(), screen.HeightPixels());
  if (perUnit <= 0.0f) return;

  platform::SceneObject& sign = GetWorld().CreateObject(good ? "ScoreUp" : "ScoreDown", &Object());
  auto& rect = sign.AddComponent<platform::UIRect>();
  rect.AnchorMin = rect.AnchorMax = {0.0f, 0.0f};
  // Screen pixels count down from the top while the anchored position counts up from the bottom,
  // hence the flip. On a screen 1080 high at 2 pixels a unit, pixel row 270 becomes (1080 - 270) /
  // 2 = 405.
  rect.AnchoredPosition = {pixels.x / perUnit, (static_cast<float>(screen.HeightPixels()) - pixels.y) / perUnit};
  rect.Size = {320.0f, 130.0f};
  auto& label = sign.AddComponent<platform::UIText>();
  label.Text = text;
  label.FontSize = 96.0f;
  label.Bold = true;
  label.Color = good ? kGood : kBad;
  label.OutlineWidth = 6.0f;
  label.OutlineColor = kInk;
  rising.push_back({platform::ObjectHandle(&sign), 0.0f});
}

void ActionSigns::Shake(platform::SceneObject& target, bool greyFlash) {
  if (greyFlash) ++refusals;
  // One record per object: two would each write its position and colour. A repeated shake restarts
  // the age but keeps Base and Tint, since reading them again now could take a wobbling position
  // or the grey flash for the object's own.
  for (Shaking& s : shakes)
    if (s.Object.Get() == &target) {
      s.Age = 0.0f;
      s.Flash = s.Flash || greyFlash;
      return;
    }
  Shaking s{platform::ObjectHandle(&target), target.LocalPosition.x, target.LocalPosition.x, platform::Color::White(),
            greyFlash, 0.0f};
  if (auto* sprite = target.GetComponent<platform::SpriteRenderer>()) s.Tint = sprite->Color;
  shakes.push_back(s);
}

void ActionSigns::Leave(const platform::Sprite* sprite, platform::Vec3 worldPoint, platform::Vec3 scale, int sortingOrder) {
  if (!sprite) return;
  platform::SceneObject& ghost = GetWorld().CreateObject("LeavingDish");
  ghost.SetWorldPosition(worldPoint);
  ghost.LocalScale = scale;
  auto& picture = ghost.AddComponent<platform::SpriteRenderer>();
  picture.Sprite = sprite;
  picture.SortingOrder = sortingOrder;
  leaving.push_back({platform::ObjectHandle(&ghost), worldPoint, 0.0f});
}

void ActionSigns::LifeLost() {
  if (!BrokenHeart) return;
  // The remaining life count serves as the index, so 2 picks the third heart. Raising negatives to
  // 0 first matters, as the cast to an unsigned type would turn them into huge numbers.
  const std::size_t lost = static_cast<std::size_t>(std::max<std::int32_t>(Needed<GameManager>().CurrentLife, 0));
  if (lost >= Hearts.size() || !Hearts[lost]) return;
  platform::SceneObject& heart = Hearts[lost]->Object();
  const auto* heartRect = heart.GetComponent<platform::UIRect>();
  if (!heartRect || !heart.Parent()) return;
  // The broken heart is a separate sibling with the same layout, so it can swell and fall without
  // disturbing the original.
  platform::SceneObject& broken = GetWorld().CreateObject("BrokenHeart", heart.Parent());
  auto& rect = broken.AddComponent<platform::UIRect>();
  rect.AnchorMin = heartRect->AnchorMin;
  rect.AnchorMax = heartRect->AnchorMax;
  rect.Pivot = heartRect->Pivot;
  rect.AnchoredPosition = heartRect->AnchoredPosition;
  rect.Size = heartRect->Size;
  auto& picture = broken.AddComponent<platform::UIImage>();
  picture.Sprite = BrokenHeart;
  picture.BlocksPointer = false;
  hearts.push_back({platform::ObjectHandle(&broken), heart.LocalPosition, 0.0f});
}

void ActionSigns::OnUpdate() {
  // Unscaled time keeps the signs moving while the game clock is slowed or stopped.
  const float dt = GetWorld().Clock().UnscaledDeltaTime;
  platform::World& world = GetWorld();

  for (Rising& r : rising) {
    r.Age += dt;
    platform::SceneObject* sign = r.Object.Get();
    if (!sign) continue;
    const float share = std::min(r.Age / kRiseSeconds, 1.0f);
    // Pops in (1.3 at 0.1 s, 1 from 0.2 s), rises easing out, fades over its last 40 %.
    const float pop = r.Age < 0.1f ? 0.6f + 7.0f * r.Age : r.Age < 0.2f ? 1.3f - 3.0f * (r.Age - 0.1f) : 1.0f;
    sign->LocalScale = {pop, pop, 1.0f};
    // Computed afresh from the share, so errors do not build up over frames: halfway through, 150
    // * (1 - 0.25) = 112.5 units. AnchoredPosition still marks the starting point.
    sign->LocalPosition.y = kRiseUnits * (1.0f - (1.0f - share) * (1.0f - share));
    if (auto* label = sign->GetComponent<platform::UIText>()) {
      label->Color.a = FadeAlpha(share);
      label->OutlineColor.a = label->Color.a;
    }
    if (r.Age >= kRiseSeconds) world.Destroy(*sign);
  }
  // Removal waits until the loop is over, because erasing inside it would invalidate the
  // iteration. Testing the age as well as the handle drops finished records whether or not Destroy
  // takes effect at once.
  std::erase_if(rising, [](const Rising& r) { return r.Age >= kRiseSeconds || !r.Object.IsAlive(); });

  for (Shaking& s : shakes) {
    s.Age += dt;
    platform::SceneObject* target = s.Object.Get();
    if (!target) continue;
    const float share = std::min(s.Age / kShakeSeconds, 1.0f);
    const bool done = s.Age >= kShakeSeconds;
    // The swing shrinks as the share grows: at 1/16 of the time the wave is at its first peak and
    // the offset is 0.18 * 0.9375, about 0.169. The last frame uses exactly 0, which leaves the
    // object on its base.
    const float offset = done ? 0.0f : kShakeUnits * (1.0f - share) * Triangle(kShakeWaves * share);
    float& x = target->LocalPosition.x;
    if (x != s.Written) s.Base = x;  // moved meanwhile (a walk): the wobble rides on where it is
    x = s.Base + offset;
    s.Written = x;
    // Grey multiplies the remembered tint instead of the current colour, which would darken
    // further every frame. After kFlashSeconds the tint itself is written back.
    if (auto* sprite = target->GetComponent<platform::SpriteRenderer>(); sprite && s.Flash)
      sprite->Color = s.Age < kFlashSeconds ? platform::Color{kGrey.r * s.Tint.r, kGrey.g * s.Tint.g, kGrey.b * s.Tint.b, s.Tint.a}
                                             : s.Tint;
  }
  std::erase_if(shakes, [](const Shaking& s) { return s.Age >= kShakeSeconds || !s.Object.IsAlive(); });

  for (Fading& f : leaving) {
    f.Age += dt;
    platform::SceneObject* ghost = f.Object.Get();
    if (!ghost) continue;
    const float share = std::min(f.Age / kLeaveSeconds, 1.0f);
    // Measured from the stored start with the share squared, so the fall speeds up: 0.175 units at
    // half time, 0.7 at the end.
    ghost->SetWorldPosition(f.Start + platform::Vec3{0.0f, -kLeaveDrop * share * share, 0.0f});
    if (auto* picture = ghost->GetComponent<platform::SpriteRenderer>()) picture->Color.a = 1.0f - share;
    if (f.Age >= kLeaveSeconds) world.Destroy(*ghost);
  }
  std::erase_if(leaving, [](const Fading& f) { return f.Age >= kLeaveSeconds || !f.Object.IsAlive(); });

  for (Fading& h : hearts) {
    h.Age += dt;
    platform::SceneObject* heart = h.Object.Get();
    if (!heart) continue;
    const float share = std::min(h.Age / kHeartSeconds, 1.0f);
    // Swells, then drops out of its place as it fades.
    const float swell = h.Age < 0.15f ? 1.0f + 2.0f * h.Age : 1.3f;
    heart->LocalScale = {swell, swell, 1.0f};
    // Falls from the original heart's height, 22.5 units down at half time and 90 at the end.
    heart->LocalPosition.y = h.Start.y - 90.0f * share * share;
    if (auto* picture = heart->GetComponent<platform::UIImage>()) picture->Color.a = FadeAlpha(share);
    if (h.Age >= kHeartSeconds) world.Destroy(*heart);
  }
  std::erase_if(hearts, [](const Fading& h) { return h.Age >= kHeartSeconds || !h.Object.IsAlive(); });
}

}  // namespace eatery
