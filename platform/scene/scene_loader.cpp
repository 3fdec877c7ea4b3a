/*
 * Turns a scene index or an asset path into live objects: the index file yields a path, the path
 * yields text, and the parsed text is built object by object. One LoadRecord per load collects
 * what is made, so the failure handlers can destroy that alone and leave the rest of the world as
 * it was. References are fixed up only after the last object is built, and components are created
 * only after that.
 */
#include "platform/scene/scene_loader.h"

#include "platform/core/file_system.h"
#include "platform/scene/file_load_context.h"
#include "platform/scene/json_document.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// A path that fails the check is reported with the error alone; for an accepted path that could
// not be read, the message adds the location searched.
std::string ReadText(const std::string& assetPath) {
  std::string error;
  auto text = FileSystem::ReadAsset(assetPath, &error);
  if (!text) {
    if (!FileSystem::CheckAssetPath(assetPath)) throw SceneLoadError(error);
    throw SceneLoadError(error + " (looked in " + FileSystem::AssetPath(assetPath).string() + ")");
  }
  return std::move(*text);
}

}  // namespace

std::vector<SceneObject*> LoadSceneFile(World& world, const std::string& assetPath) {
  const EngineContext::Scope loading(world.Context());
  return LoadSceneText(world, ReadText(assetPath), assetPath);
}

std::vector<SceneObject*> LoadSceneText(World& world, std::string_view text, const std::string& fileName) {
  // Opened here too because callers may arrive with text directly; from LoadSceneFile it nests
  // inside a scope for the same context.
  const EngineContext::Scope loading(world.Context());
  // Parsed outside the try block: a syntax error comes before anything is made, so there is
  // nothing to undo.
  const OrderedJson document = ParseJsonDocument(text, fileName);
  LoadRecord record;
  FileLoadContext context(world, fileName, record);
  try {
    if (!document.is_object()) context.Fail(JsonPointer(), "expected {\"objects\": [...]}");
    // Checked before the lookup below, so a misspelt "object" is reported by its own name and not
    // as a missing list.
    for (auto it = document.begin(); it != document.end(); ++it)
      if (it.key() != "objects") context.Fail(JsonPointer() / it.key(), "unknown key \"" + it.key() + "\"");
    const auto objects = document.find("objects");
    if (objects == document.end()) context.Fail(JsonPointer(), "expected {\"objects\": [...]}");
    if (!objects->is_array()) context.Fail(JsonPointer("/objects"), "expected an array of objects");
    for (std::size_t i = 0; i < objects->size(); ++i)
      BuildObject((*objects)[i], JsonPointer("/objects") / i, context, nullptr, &record);
    context.RunFixups();
  } catch (...) {
    // Nothing half-made stays; no component of the file has had a hook called yet.
    record.DestroyAll(world, /*flush=*/true);
    throw;
  }
  world.CreatePendingComponents();
  try {
    record.CheckNeeds(fileName);
  } catch (...) {
    record.DestroyAll(world, /*flush=*/true);
    throw;
  }
  return record.TopLevel();
}

std::string SceneLoader::SceneFile(int sceneIndex) const {
  const OrderedJson list = ParseJsonDocument(ReadText(indexFile), indexFile);
  if (!list.is_array()) throw SceneLoadError(indexFile + ": expected an array of scene file paths");
  // With two entries, indexes 0 and 1 pass, while -1 and 2 are refused.
  if (sceneIndex < 0 || static_cast<std::size_t>(sceneIndex) >= list.size())
    throw SceneLoadError(indexFile + ": no scene with index " + std::to_string(sceneIndex) + " (the list has " +
                         std::to_string(list.size()) + ")");
  const OrderedJson& entry = list[static_cast<std::size_t>(sceneIndex)];
  if (!entry.is_string())
    throw SceneLoadError(FormatLoadError(indexFile, JsonPointer() / static_cast<std::size_t>(sceneIndex),
                                         "expected the path of a scene file"));
  // Checked here so that the error points at the entry in the index file, such as /1.
  std::string refused;
  if (!FileSystem::CheckAssetPath(entry.get<std::string>(), &refused))
    throw SceneLoadError(FormatLoadError(indexFile, JsonPointer() / static_cast<std::size_t>(sceneIndex), refused));
  return entry.get<std::string>();
}

void SceneLoader::operator()(World& world, int sceneIndex) const { LoadSceneFile(world, SceneFile(sceneIndex)); }

// Only SceneLoadError becomes text; any other exception still reaches the caller.
std::string TryLoadSceneNow(World& world, int sceneIndex) {
  try {
    world.LoadSceneNow(sceneIndex);
  } catch (const SceneLoadError& error) {
    return error.what();
  }
  return {};
}

}  // namespace platform
