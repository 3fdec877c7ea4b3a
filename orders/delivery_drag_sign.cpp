/*
 * Decides each frame whether a dish is being dragged and draws the drag as a copy of the tray's
 * picture above the pointer and an indicator over an occupied table. OnUpdate either hides both
 * and forgets the press point, or keeps the press point, finds the table, moves the copy and
 * updates the indicator. The marker handle and the marked table carry the state between frames, so
 * Hide can run on every idle frame.
 */
#include "orders/delivery_drag_sign.h"

#include "customers/table_behavior.h"
#include "customers/table_manager.h"
#include "game_state/game_manager.h"
#include "orders/delivery_tray.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/physics_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace eatery {
namespace {

constexpr int kMarkerOrder = 30;  // over the customers, the dishes and the bubbles
constexpr float kMarkerScale = 0.9f;
constexpr float kMarkerAlpha = 0.85f;
constexpr float kMarkerAboveFinger = 0.9f;  // so the finger does not hide it

bool DraggingPhase(const GameManager& game) {
  return game.CurrentGamePhase == GameManager::GamePhase::Guess ||
         game.CurrentGamePhase == GameManager::GamePhase::Hint;
}

const platform::SpriteRenderer* TrayPicture(const platform::World& world) {
  const DeliveryTray* tray = DeliveryTray::Of(world);
  const platform::SpriteRenderer* dish = tray ? tray->Picture() : nullptr;
  // A renderer without a sprite counts as no dish, since the copy would have nothing to show.
  return dish && dish->Sprite ? dish : nullptr;
}

}  // namespace

void DeliveryDragSign::OnUpdate() {
  const platform::Input* input = GetWorld().GetSystem<platform::Input>();
  platform::PhysicsSystem* physics = GetWorld().GetSystem<platform::PhysicsSystem>();
  const platform::SpriteRenderer* dish = TrayPicture(GetWorld());
  if (!input || !physics || !input->PointerHeld() || input->IsPointerClaimed() || !DraggingPhase(Needed<GameManager>()) ||
      !dish) {
    tracking = false;
    Hide();
    return;
  }
  const platform::Vec3 pointer = input->PointerWorldPosition();
  if (!tracking) {
    // The press point is the pointer's position in the first frame that passes the tests above; it
    // stays fixed until one of them fails.
    tracking = true;
    pressedAt = pointer;
  }

  TableBehavior* over = nullptr;
  // Where occupied tables overlap, the last one listed wins.
  for (platform::BoxCollider* under : platform::OverlapPoint(*physics, {.Point = pointer}))
    if (auto* table = under->Object().GetComponent<TableBehavior>(); table && table->IsOccupied) over = table;
  const float dx = pointer.x - pressedAt.x;
  const float dy = pointer.y - pressedAt.y;
  // Squared lengths are compared, so no root is needed: a move of (0.3, 0.4) gives 0.25, within
  // 0.36, and draws nothing. Once the copy exists, moving back near the press point does not end
  // the drag.
  if (!over && dx * dx + dy * dy <= kStartUnits * kStartUnits && !marker.IsAlive()) return;

  platform::SceneObject* copy = marker.Get();
  if (!copy) {
    copy = &GetWorld().CreateObject("DragMarker", &Object());
    copy->AddComponent<platform::SpriteRenderer>();
    marker = platform::ObjectHandle(copy);
  }
  copy->SetWorldPosition({pointer.x, pointer.y + kMarkerAboveFinger, 0.0f});
  copy->LocalScale = {kMarkerScale, kMarkerScale, 1.0f};
  if (auto* picture = copy->GetComponent<platform::SpriteRenderer>()) {
    picture->Sprite = dish->Sprite;
    picture->SortingOrder = kMarkerOrder;
    picture->Color = {1.0f, 1.0f, 1.0f, kMarkerAlpha};
  }

  // The table manager is called only when the table under the pointer changes, not on each frame
  // of the drag.
  if (over != marked.Get()) {
    TableManager& tables = Needed<TableManager>();
    if (over)
      tables.ShowSelectIndicator(*over);
    else
      tables.HideSelectIndicator();
    marked = over;
  }
}

void DeliveryDragSign::Hide() {
  if (platform::SceneObject* copy = marker.Get()) GetWorld().Destroy(*copy);
  marker = platform::ObjectHandle();
  // The indicator is hidden only if this component marked a table, so idle frames leave the table
  // manager alone.
  if (marked) {
    Needed<TableManager>().HideSelectIndicator();
    marked = nullptr;
  }
}

}  // namespace eatery
