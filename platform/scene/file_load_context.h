// The LoadContext of one scene file or one template copy being built, and the record of the
// objects a load made so a failed load can take them away again.
//
// Object paths (ResolveObject) are slash-separated object names:
//   scene scope     the first name is a root object of this file; when the file has none of that
//                   name, another root object of the world (after a scene load: the objects kept
//                   across loads). "Canvas/Home/PlayButton".
//   template scope  relative to the copy's root: "" or "." is the root itself, "Bubble/Icon" a
//                   descendant. A template cannot reach outside itself.
// A name that matches two live siblings is an error (the path would be ambiguous), as are empty
// names ("A//B") and a path that leads nowhere; each error names the file and the JSON path of
// the value holding the reference.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/load_context.h"

namespace platform {

class SceneObject;
class World;

// The objects a load made at its top (roots of a scene file, or a template copy); their
// descendants go with them.
class LoadRecord {
 public:
  void Add(SceneObject& object) { topLevel.push_back(&object); }
  const std::vector<SceneObject*>& TopLevel() const { return topLevel; }
  // Destroys everything recorded; `flush` removes it at once (between frames only).
  void DestroyAll(World& world, bool flush);
  // Throws a SceneLoadError naming `fileName` for the first recorded component whose declared
  // needs (component_needs.h) the world lacks. Run once every recorded object has run OnCreate.
  void CheckNeeds(const std::string& fileName) const;

 private:
  std::vector<SceneObject*> topLevel;
};

class FileLoadContext : public LoadContext {
 public:
  // Scene scope: paths start at `fileRoots` (the scene file's top-level objects).
  FileLoadContext(World& world, std::string fileName, const LoadRecord& fileRoots);
  // Template scope: paths start at the copy's root, given once it exists (SetTemplateRoot).
  FileLoadContext(World& world, std::string fileName);

  void SetTemplateRoot(SceneObject& root) { templateRoot = &root; }

  World& GetWorld() { return world; }
  const std::string& FileName() const override { return fileName; }
  SceneObject& ResolveObject(const std::string& path, const JsonPointer& where) override;

 private:
  SceneObject& FindRoot(const std::string& name, const std::string& path, const JsonPointer& where);
  // Root objects by name, this file's and the world's others, indexed once the file's roots are
  // all made (a look-up per reference must not walk every root).
  void IndexRoots();
  SceneObject& Walk(SceneObject& from, const std::string& relative, const std::string& path, const JsonPointer& where);

  World& world;
  std::string fileName;
  const LoadRecord* fileRoots = nullptr;
  SceneObject* templateRoot = nullptr;
  std::size_t indexedRoots = 0;
  bool indexed = false;
  std::unordered_map<std::string, std::vector<SceneObject*>> fileRootsByName;
  std::unordered_map<std::string, std::vector<SceneObject*>> otherRootsByName;
};

}  // namespace platform
