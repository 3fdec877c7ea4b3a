// What the page's tests read from the running game (tests/web): an object by its path, as JSON:
//   {"name", "active", "x", "y" (where it shows, in the canvas's pixels), "picture" (the sprite
//    its renderer shows, "" for none), "text" (its label's text, where it has one),
//    "children": [names]}
// "" is the scene's root: its "children" are the root objects. null when no object has the path.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/screen_locator.h"
#include "platform/app/web_running_engine.h"
#include "platform/picture/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"

namespace platform {
namespace {

nlohmann::json Describe(const World& world, const std::string& path) {
  nlohmann::json out;
  if (path.empty()) {
    out["name"] = "";
    out["children"] = nlohmann::json::array();
    for (const SceneObject* root : world.Roots()) out["children"].push_back(root->Name);
    return out;
  }
  const SceneObject* object = world.FindByPath(path);
  if (!object) return nullptr;
  out["name"] = object->Name;
  out["active"] = object->ActiveInHierarchy();
  const Vec2 centre = ScreenCentreOf(*object);
  out["x"] = centre.x;
  out["y"] = centre.y;
  const auto* sprite = object->GetComponent<SpriteRenderer>();
  out["picture"] = sprite && sprite->Sprite && sprite->IsDrawn() ? sprite->Sprite->Path : std::string();
  if (const auto* label = object->GetComponent<UIText>()) out["text"] = label->Text;
  out["children"] = nlohmann::json::array();
  for (const SceneObject* child : object->Children()) out["children"].push_back(child->Name);
  return out;
}

}  // namespace
}  // namespace platform

extern "C" {

// The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* eatery_describe(const char* path) {
  static std::string answer;
  platform::Engine* engine = platform::RunningEngine();
  answer = engine && path ? platform::Describe(engine->GetWorld(), path).dump() : "null";
  return answer.c_str();
}

}
