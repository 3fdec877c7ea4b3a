// Registers the drawing module's component types with the scene loader's registry:
// SpriteRenderer, Animator, ParticleEffect, and the UI's Canvas, UIRect, UIPortraitRect, UIImage, UIText,
// UIButton, UIScrollBar, UIMask, UIPanel. The UI types are registered here because a UIImage reads its picture through the
// sprite library, which lives in this module.
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
