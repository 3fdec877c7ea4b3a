// The project's names for the scene objects' layers (SceneObject::Layer, the bit that physics
// queries test against their layer mask), read from assets/config/layers.json:
//
//   {"layers": ["Default", "NPC"]}
//
// The index in the list is the layer: "NPC" above is layer 1, mask 1 << 1. At most 32 layers;
// "" leaves an index unnamed; a name may appear once. A scene or template object's "layer" key
// takes a name from this list or a number.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/load_context.h"

namespace platform {

class LayerNames {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr const char* kConfigAsset = "config/layers.json";

  // The names in `text`; a bad file throws SceneLoadError naming `fileName` and the JSON path
  // ("config/layers.json: /layers/2: ...") or the line and column of broken JSON.
  static LayerNames Parse(std::string_view text, const std::string& fileName);
  // The project's names: kConfigAsset under the asset root, read on first use and again when
  // the asset root changes, and kept in the engine context current on this thread. A missing or bad file throws SceneLoadError naming it.
  static const LayerNames& Project();

  // The layer of a name, or nothing. "" is no layer's name.
  std::optional<int> IndexOf(std::string_view name) const;
  // "Default, NPC", for messages.
  std::string List() const;

 private:
  std::array<std::string, kLayerCount> names;
};

// An object's "layer" value: a number, or a name from LayerNames::Project(); anything else,
// and a missing or bad project file, fails the load at `where`.
int ReadObjectLayer(const Json& value, LoadContext& context, const JsonPointer& where);

}  // namespace platform
