/*
 * Reads the project's layer list and turns an object's "layer" value into an index.
 * ReadObjectLayer sends a number through the ordinary int reader; for a name it asks Project for
 * the table, which is parsed on demand and kept in the current engine context, and then IndexOf
 * for the slot. A failure in the project file is caught there and raised again at the value that
 * needed the name.
 */
#include "platform/scene/layer_names.h"

#include <filesystem>
#include <utility>

#include "platform/core/engine_context.h"
#include "platform/core/file_system.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/json_document.h"

namespace platform {

LayerNames LayerNames::Parse(std::string_view text, const std::string& fileName) {
  const OrderedJson root = ParseJsonDocument(text, fileName);
  // Always throws, so the code after each call can rely on the condition just tested.
  auto fail = [&fileName](const JsonPointer& where, const std::string& message) {
    throw SceneLoadError(FormatLoadError(fileName, where, message));
  };
  const JsonPointer top;
  if (!root.is_object()) fail(top, "expected {\"layers\": [\"Default\", ...]}");
  // Runs before the look-up of "layers", so a misspelt {"layer": [...]} is reported as an unknown
  // key and not as a missing list.
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "layers") fail(top / it.key(), "unknown key (expected \"layers\")");
  const JsonPointer at = top / "layers";
  const auto list = root.find("layers");
  if (list == root.end()) fail(at, "missing: list the layer names, the index is the layer");
  if (!list->is_array()) fail(at, "expected an array of layer names, the index is the layer");
  // Keeps i inside the fixed array below: 32 names fill slots 0 to 31.
  if (list->size() > static_cast<std::size_t>(kLayerCount)) fail(at, "at most 32 layers");

  LayerNames layers;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const OrderedJson& name = (*list)[i];
    if (!name.is_string()) fail(at / i, "expected a layer name (\"\" leaves the layer unnamed)");
    const auto& layerName = name.get_ref<const std::string&>();
    // Slots from i on are still empty, so this finds earlier entries only: ["A", "B", "A"] fails
    // at /layers/2 as already layer 0. IndexOf gives nothing for "", so several layers may stay
    // unnamed.
    if (const auto earlier = layers.IndexOf(layerName))
      fail(at / i, "\"" + layerName + "\" is already layer " + std::to_string(*earlier));
    layers.names[i] = layerName;
  }
  return layers;
}

namespace {
// One per engine context.
struct ProjectLayers {
  std::optional<std::filesystem::path> readFrom;
  LayerNames names;
};
}  // namespace

const LayerNames& LayerNames::Project() {
  ProjectLayers& layers = EngineContext::Current().Get<ProjectLayers>();
  std::optional<std::filesystem::path>& readFrom = layers.readFrom;
  LayerNames& project = layers.names;
  if (readFrom != FileSystem::AssetRoot()) {
    std::string error;
    const auto text = FileSystem::ReadAsset(kConfigAsset, &error);
    if (!text) throw SceneLoadError(error + " (the project's layer names)");
    project = Parse(*text, kConfigAsset);
    // Set last: when the read or Parse throws, readFrom keeps its old value and the next call
    // tries again.
    readFrom = FileSystem::AssetRoot();
  }
  return project;
}

std::optional<int> LayerNames::IndexOf(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return std::nullopt;
}

std::string LayerNames::List() const {
  std::string list;
  for (const std::string& name : names)
    if (!name.empty()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

int ReadObjectLayer(const Json& value, LoadContext& context, const JsonPointer& where) {
  int layer = 0;
  // A number never needs the project file, so such a value loads even without one.
  if (value.is_number()) {
    FieldCodec<int>::Read(value, layer, context, where);
    return layer;
  }
  if (!value.is_string()) context.Fail(where, "expected a layer name or number");
  const auto& name = value.get_ref<const std::string&>();
  const LayerNames* project = nullptr;
  try {
    project = &LayerNames::Project();
  } catch (const SceneLoadError& error) {
    // Named at the value that needed it, so the message starts with the scene file as all do.
    context.Fail(where, "cannot look up layer \"" + name + "\": " + error.what());
  }
  const LayerNames& layers = *project;
  const auto index = layers.IndexOf(name);
  if (!index) {
    context.Fail(where, "unknown layer \"" + name + "\" (" + LayerNames::kConfigAsset + " names: " + layers.List() + ")");
  }
  return *index;
}

}  // namespace platform
