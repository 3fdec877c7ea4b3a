/*
 * Reads colours and object references from scene JSON. A colour is converted on the spot. A
 * reference is cleared, then queued through Later and written by pointer once its target can be
 * resolved, so the field must keep its address until then. Raw object pointers must also pass
 * RequireInsideHolder; an ObjectHandle skips that check because it can tell when its object is
 * gone.
 */
#include "platform/scene/field_codec.h"

#include <cstdio>

#include "platform/scene/scene_object.h"

namespace platform {
namespace {

bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  unsigned channels[4] = {0, 0, 0, 255};
  // Channel i starts at character 1 + 2i: "#ff8000" gives 255, 128, 0 and stops at i = 3, leaving
  // alpha at 255. The length check above keeps i within the four channels.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    for (std::size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
      const char ch = text[k];
      value *= 16;
      if (ch >= '0' && ch <= '9') value += static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f') value += static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F') value += static_cast<unsigned>(ch - 'A' + 10);
      else return false;
    }
    channels[i] = value;
  }
  out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  return true;
}

}  // namespace

void FieldCodec<Color>::Read(const Json& v, Color& out, LoadContext& c, const JsonPointer& w) {
  if (v.is_string()) {
    if (!ParseHexColor(v.get<std::string>(), out)) c.Fail(w, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return;
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) c.Fail(w, "expected [r, g, b], [r, g, b, a] or \"#rrggbb\"");
  float rgba[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < v.size(); ++i) {
    FieldCodec<float>::Read(v[i], rgba[i], c, w / i);
    if (rgba[i] < 0.0f || rgba[i] > 1.0f) c.Fail(w / i, "colour channels go from 0 to 1");
  }
  out = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void FieldCodec<SceneObject*>::Read(const Json& v, SceneObject*& out, LoadContext& c, const JsonPointer& w) {
  out = nullptr;
  if (v.is_null()) return;
  if (!v.is_string()) c.Fail(w, "expected the path of an object");
  const std::string path = v.get<std::string>();
  SceneObject** target = &out;
  // Taken while the field is being read, since the queued step runs after reading has moved on.
  SceneObject* holder = c.Holder();
  c.Later([target, path, holder, &c, w] {
    SceneObject& object = c.ResolveObject(path, w);
    RequireInsideHolder(c, holder, object, path, w);
    *target = &object;
  });
}

void RequireInsideHolder(const LoadContext& c, const SceneObject* holder, const SceneObject& target,
                         const std::string& path, const JsonPointer& where) {
  if (!holder) return;
  // Climbs from the target towards its root, and the holder itself counts as inside. For holder
  // "A", target "A/B" passes on the second step, while an unrelated "D" runs out of parents and
  // fails.
  for (const SceneObject* node = &target; node; node = node->Parent())
    if (node == holder) return;
  c.Fail(where, "object \"" + path + "\" is outside \"" + holder->Path() +
                    "\" and its children: a reference there must be an ObjectHandle or a ComponentRef");
}

void FieldCodec<ObjectHandle>::Read(const Json& v, ObjectHandle& out, LoadContext& c, const JsonPointer& w) {
  out = ObjectHandle();
  if (v.is_null()) return;
  if (!v.is_string()) c.Fail(w, "expected the path of an object");
  const std::string path = v.get<std::string>();
  ObjectHandle* target = &out;
  c.Later([target, path, &c, w] { *target = ObjectHandle(&c.ResolveObject(path, w)); });
}

}  // namespace platform
