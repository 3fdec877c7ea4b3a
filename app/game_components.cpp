/*
 * Adds the eatery's own component types, then the adventure sample's, to the one registry the
 * process shares. Types are handed over purely as template arguments, with no object or name
 * string passed, and nothing is returned to the caller. The program's entry point runs this after
 * the platform's own components are registered and before the engine starts. A new component type
 * needs both its header in the includes and its line in the list: a misspelt type stops the build,
 * but a forgotten line still compiles.
 */
#include "app/game_components.h"

#include "app/sample_components.h"
#include "customers/customer_behavior.h"
#include "customers/glitter_fx.h"
#include "customers/queue_manager.h"
#include "customers/scanner_boy_behavior.h"
#include "customers/served_food.h"
#include "customers/table_behavior.h"
#include "customers/table_manager.h"
#include "game_state/game_manager.h"
#include "game_state/wave_manager.h"
#include "orders/beverages_manager.h"
#include "orders/delivery_tray.h"
#include "orders/dessert_manager.h"
#include "orders/food_behavior.h"
#include "orders/order_behavior.h"
#include "orders/order_manager.h"
#include "orders/rice_behavior.h"
#include "orders/sambal_behavior.h"
#include "orders/sambal_manager.h"
#include "orders/side_dish_manager.h"
#include "platform/scene/component_registry.h"
#include "orders/delivery_drag_sign.h"
#include "screens/signs/action_signs.h"
#include "screens/camera_adapter.h"
#include "screens/hud_column_fit.h"
#include "screens/turn_phone_card.h"
#include "screens/home_ui.h"
#include "screens/mute_button_picture.h"
#include "screens/sound/sound_manager.h"
#include "screens/tutorial_ui.h"
#include "screens/ui_controller.h"
#include "screens/ui_tap_effect.h"
#include "waitress/waitress_behavior.h"

namespace eatery {

void RegisterGameComponents() {
  // The reference matters: plain auto would ask for a copy, and types registered in a copy would
  // not reach the shared registry. The same reference is passed on at the end, so the sample's
  // types land beside these.
  auto& registry = platform::ComponentRegistry::Shared();
  // Each type appears once in this list; search it before adding a line, as a repeat would hand
  // the same type over twice.
  registry.Register<GameManager>();
  registry.Register<WaveManager>();
  registry.Register<SoundManager>();
  registry.Register<UITapEffect>();
  registry.Register<MuteButtonPicture>();
  registry.Register<CameraAdapter>();
  registry.Register<TurnPhoneCard>();
  registry.Register<ActionSigns>();
  registry.Register<HudColumnFit>();
  registry.Register<DeliveryDragSign>();
  registry.Register<HomeUI>();
  registry.Register<QueueManager>();
  registry.Register<ScannerBoyBehavior>();
  registry.Register<CustomerBehavior>();
  registry.Register<TableBehavior>();
  registry.Register<TableManager>();
  registry.Register<ServedFood>();
  registry.Register<GlitterFX>();
  registry.Register<OrderManager>();
  registry.Register<OrderBehavior>();
  registry.Register<FoodBehavior>();
  registry.Register<DeliveryTray>();
  registry.Register<RiceBehavior>();
  registry.Register<SambalBehavior>();
  registry.Register<SideDishManager>();
  registry.Register<DessertManager>();
  registry.Register<BeveragesManager>();
  registry.Register<SambalManager>();
  registry.Register<WaitressBehavior>();
  // The in-game HUD, pause and result windows.
  registry.Register<UIController>();
  // The first-run tutorial pages.
  registry.Register<TutorialUI>();

  // The adventure sample (scene 2): its own components, sharing nothing with the eatery.
  RegisterSampleComponents(registry);
}

}  // namespace eatery
