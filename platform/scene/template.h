// Templates: an object tree kept in a file, copied into the world as often as needed.
//
// A template file holds one object in the scene object format (scene_loader.h), children
// included: {"name": "Customer", "Customer": {...}, "children": [...]}. Its root is named by its
// "name", or else after the file ("SmellyFX" for .../SmellyFX.json). Object paths inside a
// template are relative to its root ("" or "." the root, "Bubble/Icon" a descendant).
//
// A template is read and checked completely the first time it is asked for (every component
// type, field, reference and load-time check, by building a trial copy in a private world; no
// component hook runs), then cached for the rest of the run (in the engine context current on
// this thread: engine_context.h). A template that names itself through "template"
// (directly or through others) is refused; a field referring to its own template is fine.
//
// Files are named by asset path ("templates/customer.json") or by resource path
// ("Prefabs/FX/SmellyFX", meaning assets/resources/Prefabs/FX/SmellyFX.json); a reference ending
// in ".json" is an asset path, anything else a resource path.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/vec.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/json_document.h"

namespace platform {

class SceneObject;
class World;

class Template {
 public:
  // Asset path of the file, as asked for ("templates/customer.json").
  const std::string& Path() const { return path; }
  // The root object's name in every copy (before a scene renames its instance).
  const std::string& Name() const { return name; }
  // The object tree as read.
  const OrderedJson& Root() const { return root; }
  // False only while the template is being checked (seen by references to itself).
  bool IsChecked() const { return checked; }

  // Whether a copy carries a component of this type on its root: the root's own keys, or those of
  // the template it starts from (followed through any depth).
  bool HasRootComponent(std::string_view type) const;
  // The fields a copy's root component of this type is given in files, the inherited template's
  // first and the root's own over them; nullopt when the root has no such component.
  std::optional<OrderedJson> RootComponentFields(std::string_view type) const;

 private:
  friend class Templates;
  std::string path;
  std::string name;
  OrderedJson root;
  bool checked = false;
};

class Templates {
 public:
  // The checked template at an asset path, or nullptr with `error` naming the file and the JSON
  // path of the problem ("templates/customer.json: /children/0/Bubble/Speed: unknown field \"Speed\"").
  static const Template* Load(const std::string& assetPath, std::string* error = nullptr);
  // By resource path: "Prefabs/FX/SmellyFX" is resources/Prefabs/FX/SmellyFX.json.
  static const Template* LoadResource(const std::string& resourcePath, std::string* error = nullptr);
  // By either kind of reference (the rule in the header comment).
  static const Template* LoadReference(const std::string& reference, std::string* error = nullptr);
  static std::string ResourceFile(std::string_view resourcePath);

  // Forgets every cached template. Pointers handed out before dangle: tests only, between runs
  // that change the asset root's files.
  static void Clear();
};

// A copy of the template with its root at `position` and `rotationDegrees` (both in world space;
// they replace the root's own "position" and "rotation"), under `parent` when given. References
// inside the copy are resolved, then its components get OnCreate (when active). Throws
// SceneLoadError only if a field reader fails on something the trial copy could not see; the
// half-made copy is destroyed then.
SceneObject& Instantiate(World& world, const Template& source, Vec3 position, float rotationDegrees,
                         SceneObject* parent = nullptr);

// A template field: a template reference string (asset or resource path), or null.
template <>
struct FieldCodec<const Template*> {
  static void Read(const Json& value, const Template*& out, LoadContext& context, const JsonPointer& where);
};

}  // namespace platform
