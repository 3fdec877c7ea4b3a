/*
 * Turns a path string in a scene file into a sprite owned by the current context's library; null
 * gives a null pointer, and a value of another type or a failed load is reported at the field's
 * place.
 */
#include "platform/picture/sprite.h"

#include "platform/core/engine_context.h"
#include "platform/picture/sprite_library.h"

namespace platform {

void FieldCodec<const Sprite*>::Read(const Json& value, const Sprite*& out, LoadContext& context,
                                     const JsonPointer& where) {
  out = nullptr;
  if (value.is_null()) return;
  if (!value.is_string()) context.Fail(where, "expected the path of a picture (.svg, .png or .sprite)");
  std::string error;
  out = SpriteLibrary::Of(EngineContext::Current()).Get(value.get<std::string>(), &error);
  if (!out) context.Fail(where, error);
}

}  // namespace platform
