/*
 * Turns object paths into live objects, and checks or destroys the objects a load created. With a
 * LoadRecord, a path begins at a root name, sought among the file's own roots and then the world's
 * others; without one, it begins below the template root. Walk then descends one child name at a
 * time. Lookups rely on Fail not returning, because the code after it uses the result directly.
 */
#include "platform/scene/file_load_context.h"

#include <unordered_set>

#include "platform/scene/component.h"
#include "platform/scene/json_document.h"
#include "platform/scene/load_context.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// The live objects among `candidates` with this name.
std::vector<SceneObject*> Named(const std::vector<SceneObject*>& candidates, std::string_view name) {
  std::vector<SceneObject*> found;
  for (auto* object : candidates)
    if (!object->IsDestroyed() && object->Name == name) found.push_back(object);
  return found;
}

}  // namespace

void LoadRecord::DestroyAll(World& world, bool flush) {
  for (auto* object : topLevel)
    if (!object->IsDestroyed()) world.Destroy(*object);
  // Emptied before the flush frees the objects, so the record keeps no dangling pointers and a
  // second call has nothing to destroy.
  topLevel.clear();
  if (flush) world.FlushDestroyed();
}

void LoadRecord::CheckNeeds(const std::string& fileName) const {
  // Both the roots and the children are pushed in reverse, so they pop in their listed order. With
  // roots A and B and a child C under A, the visit goes A, C, B, and the first missing need in
  // that order is the one reported.
  std::vector<const SceneObject*> stack(topLevel.rbegin(), topLevel.rend());
  while (!stack.empty()) {
    const SceneObject* object = stack.back();
    stack.pop_back();
    if (object->IsDestroyed()) continue;  // a copy of a manager that gave way to the kept one
    for (const auto& component : object->Components()) {
      const std::string_view missing = component->MissingNeed();
      if (missing.empty()) continue;
      throw SceneLoadError(fileName + ": object \"" + object->Path() + "\": " + std::string(component->TypeName()) +
                           " needs a " + std::string(missing) +
                           ", and no object of this file or kept from an earlier scene has one");
    }
    const auto& children = object->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

// Only the address of the record is kept, so it must outlive this context.
FileLoadContext::FileLoadContext(World& world_, std::string fileName_, const LoadRecord& roots)
    : world(world_), fileName(std::move(fileName_)), fileRoots(&roots) {}

FileLoadContext::FileLoadContext(World& world_, std::string fileName_)
    : world(world_), fileName(std::move(fileName_)) {}

SceneObject& FileLoadContext::ResolveObject(const std::string& path, const JsonPointer& where) {
  if (!fileRoots) {
    if (!templateRoot) Fail(where, "object references are resolved only once the template copy exists");
    // The copy's root is not named in its own paths: "Icon/Glow" starts at the root's child
    // "Icon".
    if (path.empty() || path == ".") return *templateRoot;
    return Walk(*templateRoot, path, path, where);
  }
  if (path.empty()) Fail(where, "empty object path");
  // "Tables/Table-3" splits into root "Tables" and rest "Table-3". Without a slash, substr takes
  // the whole path as the root name. A trailing slash leaves an empty rest, which Walk rejects.
  const auto slash = path.find('/');
  SceneObject& root = FindRoot(path.substr(0, slash), path, where);
  return slash == std::string::npos ? root : Walk(root, path.substr(slash + 1), path, where);
}

void FileLoadContext::IndexRoots() {
  // Saves scanning all roots for every reference; a changed number of file roots triggers a
  // rebuild.
  if (indexed && indexedRoots == fileRoots->TopLevel().size()) return;
  fileRootsByName.clear();
  otherRootsByName.clear();
  // The world's roots can include this file's own, which must not be listed again as roots from
  // elsewhere.
  const std::unordered_set<const SceneObject*> mine(fileRoots->TopLevel().begin(), fileRoots->TopLevel().end());
  for (auto* root : fileRoots->TopLevel()) fileRootsByName[root->Name].push_back(root);
  for (auto* root : world.Roots())
    if (!mine.count(root)) otherRootsByName[root->Name].push_back(root);
  indexed = true;
  indexedRoots = fileRoots->TopLevel().size();
}

SceneObject& FileLoadContext::FindRoot(const std::string& name, const std::string& path, const JsonPointer& where) {
  if (name.empty()) Fail(where, "object path \"" + path + "\" has an empty name");
  IndexRoots();
  const auto named = [&name](const std::unordered_map<std::string, std::vector<SceneObject*>>& index) {
    const auto it = index.find(name);
    // The index holds names as they were when it was built, so Named compares the current name
    // again and drops roots destroyed since.
    return it == index.end() ? std::vector<SceneObject*>() : Named(it->second, name);
  };
  // A match in the file wins outright, so a kept root of the same name does not make the path
  // ambiguous.
  auto found = named(fileRootsByName);
  // Not in this file: perhaps an object kept from an earlier scene.
  if (found.empty()) found = named(otherRootsByName);
  if (found.empty()) {
    if (name == path) Fail(where, "no object \"" + path + "\"");
    Fail(where, "no object \"" + path + "\" (no root object named \"" + name + "\")");
  }
  if (found.size() > 1)
    Fail(where, "object path \"" + path + "\" is ambiguous: " + std::to_string(found.size()) +
                    " root objects are named \"" + name + "\"");
  return *found.front();
}

SceneObject& FileLoadContext::Walk(SceneObject& from, const std::string& relative, const std::string& path,
                                   const JsonPointer& where) {
  SceneObject* node = &from;
  // A view into `relative`, which has to live until the walk returns; the temporary passed by
  // ResolveObject does.
  std::string_view rest = relative;
  while (true) {
    // For "A/B" the first pass finds A and leaves "B"; the second finds no slash and returns B.
    // "A//B" fails on the empty middle name.
    const auto slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    if (name.empty()) Fail(where, "object path \"" + path + "\" has an empty name");
    auto found = Named(node->Children(), name);
    if (found.empty())
      Fail(where, "no object \"" + path + "\" (\"" + node->Path() + "\" has no child \"" + std::string(name) + "\")");
    if (found.size() > 1)
      Fail(where, "object path \"" + path + "\" is ambiguous: \"" + node->Path() + "\" has " +
                      std::to_string(found.size()) + " children named \"" + std::string(name) + "\"");
    node = found.front();
    if (slash == std::string_view::npos) return *node;
    rest = rest.substr(slash + 1);
  }
}

}  // namespace platform
