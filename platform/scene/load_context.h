// What a field reader may ask of the file being loaded. Errors stop the load: Fail throws a
// SceneLoadError whose message names the file and the JSON path of the value, e.g.
//   scenes/game.json: /objects/12/QueueManager/QueueSpot/3: expected [x, y] or [x, y, z]
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class SceneObject;

using Json = nlohmann::json;
using JsonPointer = nlohmann::json::json_pointer;

class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;

  // The file being read, relative to the asset root (or the data file's path).
  virtual const std::string& FileName() const = 0;
  // Stops the load: "file: /path: message" (json_document.h, FormatLoadError).
  [[noreturn]] void Fail(const JsonPointer& where, const std::string& message) const;

  // Runs `fixup` once every value of the file is read (references are resolved there, then the
  // load-time checks run, in the order they were asked for).
  void Later(std::function<void()> fixup) { fixups.push_back(std::move(fixup)); }
  // Runs the queued fixups in order (a fixup may queue more).
  void RunFixups();

  // An object of this file (or, failing that, a surviving object) by path of names
  // ("Canvas/HomePanel/PlayButton"); fails the load when there is none. Only valid inside Later.
  virtual SceneObject& ResolveObject(const std::string& path, const JsonPointer& where) = 0;

  // The object whose component fields are being read (null outside a component's fields). A raw
  // object or component pointer read from a file must point into this object's own subtree, where
  // it cannot outlive its target; anything else is held through ObjectHandle or ComponentRef.
  SceneObject* Holder() const { return holder; }
  void SetHolder(SceneObject* object) { holder = object; }

 private:
  std::vector<std::function<void()>> fixups;
  SceneObject* holder = nullptr;
};

// The context of a file that holds no scene objects (saved data, an asset's description) or of a
// value set from code, named by `fileName` in errors. An object reference in it fails the load.
class DataLoadContext final : public LoadContext {
 public:
  explicit DataLoadContext(std::string fileName) : name(std::move(fileName)) {}
  const std::string& FileName() const override { return name; }
  [[noreturn]] SceneObject& ResolveObject(const std::string& path, const JsonPointer& where) override;

 private:
  std::string name;
};

}  // namespace platform
