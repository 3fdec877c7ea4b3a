// What a field reader may ask of the file being loaded. Errors stop the load: Fail throws a
// SceneLoadError whose message names the file and the JSON path of the value, e.g.
//   scenes/game.json: /objects/12/QueueManager/QueueSpot/3: expected [x, y] or [x, y, z]
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class World;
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

  [[noreturn]] virtual void Fail(const JsonPointer& where, const std::string& message) = 0;
  virtual World& GetWorld() = 0;
  // The file being read, relative to the asset root.
  virtual const std::string& FileName() const = 0;

  // Runs `fixup` once every object of the file exists (references are resolved there).
  virtual void Later(std::function<void()> fixup) = 0;
  // An object of this file (or, failing that, a surviving object) by path of names
  // ("Canvas/HomePanel/PlayButton"); fails the load when there is none. Only valid inside Later.
  virtual SceneObject& ResolveObject(const std::string& path, const JsonPointer& where) = 0;
};

}  // namespace platform
