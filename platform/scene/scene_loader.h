// Scenes from data files.
//
// scenes/scenes.json lists the scene files by index: ["scenes/home.json", "scenes/game.json", ...]
// (asset paths). A scene file is {"objects": [object, ...]}; an object (the same in template
// files) is a JSON object whose keys are
//   "name"      string, default ""            "tag"    string, default ""
//   "layer"     integer or a name from config/layers.json (layer_names.h), default 0
//   "active"    true/false, default true
//   "position"  [x, y] or [x, y, z], local to the parent, default [0, 0, 0]
//   "rotation"  degrees, default 0            "scale"  number, [x, y] (z 1) or [x, y, z], default 1
//   "children"  array of objects, built after the object's own keys
//   "template"  a template reference (template.h): the object is a copy of that template
//   anything else: a component type name (ComponentRegistry) whose value is an object of that
//   type's described fields, {"Mover": {"Speed": 2}}; fields left out keep the constructor's value
// Keys are read in file order, so components are attached in the order listed.
//
// An object with "template" starts as a copy of the template (its references resolved inside
// the copy), then its own keys are applied to the copy's root:
//   - "name", "tag", "layer", "position", "rotation", "scale" replace the root's values;
//   - "active" replaces the root's, before any component exists;
//   - a component type the root has: each field given is read again over the template's value
//     (a whole value per field: an array is replaced, a record is read field by field over the
//     template's record); fields not given keep the template's value;
//   - a component type the root lacks is added to the root;
//   - "children" are added after the template's children.
// Only the copy's root can be overridden this way, and the overriding values belong to the file
// that names the template: object paths in them are that file's paths.
//
// References to objects are path strings resolved once every object of the file exists (see
// file_load_context.h for the scopes). Loading a file: every object and component is made
// (components without OnCreate), fields are read, reference fixups run, the load-time checks
// run (check_context.h), then World::CreatePendingComponents, so OnCreate sees the complete,
// checked scene. The time taken grows linearly with the number of objects.
//
// Errors stop the load with a SceneLoadError naming the file and the JSON path of the value
// ("scenes/game.json: /objects/12/QueueManager/Speed: unknown field \"Speed\""; syntax errors give
// "line L, column C"). Whatever the failed load had made is destroyed; objects kept across loads
// stay.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/load_context.h"

namespace platform {

class SceneObject;
class World;

// Builds a scene file's objects into the world (beside whatever is there; call between frames).
// Returns the file's root objects. Throws SceneLoadError.
std::vector<SceneObject*> LoadSceneFile(World& world, const std::string& assetPath);
// The same from text already read; `fileName` names it in errors.
std::vector<SceneObject*> LoadSceneText(World& world, std::string_view text, const std::string& fileName);

// The loader the world calls for LoadScene / LoadSceneNow: world.SetSceneLoader(SceneLoader()).
// The index file is read at every load. Throws SceneLoadError (out of World::Step for a load
// requested with LoadScene).
class SceneLoader {
 public:
  explicit SceneLoader(std::string indexAssetPath = "scenes/scenes.json") : indexFile(std::move(indexAssetPath)) {}

  void operator()(World& world, int sceneIndex) const;
  // The asset path of a scene by index. Throws SceneLoadError.
  std::string SceneFile(int sceneIndex) const;

 private:
  std::string indexFile;
};

// The loader over the default index, for world.SetSceneLoader(MakeSceneLoader()).
inline SceneLoader MakeSceneLoader(std::string indexAssetPath = "scenes/scenes.json") {
  return SceneLoader(std::move(indexAssetPath));
}

// World::LoadSceneNow, with the error text returned instead of thrown ("" when the scene loaded).
std::string TryLoadSceneNow(World& world, int sceneIndex);

}  // namespace platform
