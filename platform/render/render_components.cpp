/*
 * Adds the sprite, animation, particle and UI component types to the registry it is given, in one
 * fixed list.
 */
#include "platform/render/render_components.h"

#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_mask.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_portrait_rect.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_scroll_bar.h"
#include "platform/ui/ui_text.h"
#include "platform/scene/component_registry.h"

namespace platform {

// Keeps no state of its own: what it adds lives in the caller's registry. Each type is named only
// by its template argument, so a new component needs both its include above and its line in this
// list.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<SpriteRenderer>();
  registry.Register<Animator>();
  registry.Register<ParticleEffect>();
  registry.Register<Canvas>();
  registry.Register<UIRect>();
  registry.Register<UIPortraitRect>();
  registry.Register<UIImage>();
  registry.Register<UIText>();
  registry.Register<UIButton>();
  registry.Register<UIScrollBar>();
  registry.Register<UIScrollView>();
  registry.Register<UIMask>();
  registry.Register<UIPanel>();
  registry.Register<UIGroup>();
}

}  // namespace platform
