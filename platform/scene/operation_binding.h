// A call to a component operation chosen in a data file (a button's action):
//   {"target": "Canvas/Home", "component": "HomeUI", "operation": "StartGame", "argument": 0}
// "argument" is optional (for operations with a parameter: a boolean, integer, number or string).
// The target is an object path of the file (file_load_context.h). The binding is checked when
// the file loads: the object exists, it has a component of that type, the type describes that
// operation (FieldList::Operation) and the argument fits it. A field of type OperationBinding (or
// std::vector<OperationBinding>) reads this form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/field_codec.h"
#include "platform/scene/object_handle.h"

namespace platform {

class Component;

class OperationBinding {
 public:
  // As written in the file.
  std::string Target;
  std::string ComponentName;  // the component type name
  std::string Operation;
  Json Argument;  // null: no argument

  // Binds in code; nullopt with `error` saying what does not fit.
  static std::optional<OperationBinding> Make(SceneObject& target, std::string_view componentName,
                                              std::string_view operation, Json argument = nullptr,
                                              std::string* error = nullptr);

  // Calls the operation if the target object still lives (active or not); false when it does
  // not, or when the binding is empty.
  bool Invoke() const;


 private:
  friend struct FieldCodec<OperationBinding>;
  // Which key of the binding a failed Bind is about, for the error's JSON path.
  enum class Problem { None, Component, Operation, Argument, MissingArgument };
  // Checks and binds to `target` (the object Target names); `error` says why not.
  Problem Bind(SceneObject& target, std::string* error);

  ObjectHandle targetHandle;
  Component* component = nullptr;
  std::function<void(void*, const Json&)> invoke;
};

template <>
struct FieldCodec<OperationBinding> {
  static void Read(const Json& value, OperationBinding& out, LoadContext& context, const JsonPointer& where);
};

}  // namespace platform
