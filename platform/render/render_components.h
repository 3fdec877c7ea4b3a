// Registers the drawing module's component types with the scene loader's registry:
// SpriteRenderer, Animator, Canvas, UIRect, UIImage, UIText, UIButton, UIScrollBar, UIMask.
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
