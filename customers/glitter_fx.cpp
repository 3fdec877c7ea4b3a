/*
 * Destroys the whole object that carries the component, not the component alone.
 */
#include "customers/glitter_fx.h"

#include "platform/scene/world.h"

namespace eatery {

void GlitterFX::DestroyMe() { GetWorld().Destroy(Object()); }

}  // namespace eatery
