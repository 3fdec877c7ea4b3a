/*
 * Turns a target, component name, operation name and argument into a checked call on a component.
 * Make (from code) and the codec's Read (from a data file) both end in Bind, which stores the
 * handle, component pointer and callable that Invoke uses only after its last check has passed.
 * Make binds at once, while Read fills in the strings and leaves Bind to a later step, because the
 * target object may not be built yet.
 */
#include "platform/scene/operation_binding.h"

#include "platform/scene/component_registry.h"

namespace platform {

std::optional<OperationBinding> OperationBinding::Make(SceneObject& target, std::string_view componentName,
                                                       std::string_view operation, Json argument, std::string* error) {
  OperationBinding binding;
  binding.Target = target.Path();
  binding.ComponentName = std::string(componentName);
  binding.Operation = std::string(operation);
  binding.Argument = std::move(argument);
  std::string reason;
  // Bind writes its reason without testing the pointer, so it gets a local string and the caller's
  // optional one is filled only on failure.
  if (binding.Bind(target, &reason) != Problem::None) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  }
  return binding;
}

OperationBinding::Problem OperationBinding::Bind(SceneObject& target, std::string* error) {
  const ComponentType* type = ComponentRegistry::Shared().Find(ComponentName);
  if (!type) {
    *error = "unknown component type \"" + ComponentName + "\"";
    return Problem::Component;
  }
  Component* found = target.GetComponentByName(ComponentName);
  if (!found) {
    *error = "object \"" + target.Path() + "\" has no " + ComponentName;
    return Problem::Component;
  }
  const OperationInfo* info = type->FindOperation(Operation);
  if (!info) {
    *error = ComponentName + " has no operation \"" + Operation + "\"";
    return Problem::Operation;
  }
  // A null Argument stands for none given. When a given value does not fit, a second check with
  // null picks the message: if null fits, the operation is reported as taking no argument,
  // otherwise the value itself is blamed.
  if (!info->CheckArgument(Argument)) {
    if (Argument.is_null()) {
      *error = ComponentName + "." + Operation + " needs an argument";
      return Problem::MissingArgument;
    }
    *error = info->CheckArgument(Json()) ? ComponentName + "." + Operation + " takes no argument"
                                         : "argument " + Argument.dump() + " does not fit " + ComponentName + "." + Operation;
    return Problem::Argument;
  }
  targetHandle = ObjectHandle(&target);
  component = found;
  // A copy: the registry's description may be replaced while this binding lives.
  invoke = info->Invoke;
  return Problem::None;
}

bool OperationBinding::Invoke() const {
  // A binding that was never bound holds an empty std::function, and calling that would throw. The
  // cast below yields the address of the most derived object, which can differ from the Component
  // address under multiple inheritance.
  if (!invoke || !targetHandle.IsAlive()) return false;
  // Components stay with their object until it goes, so the pointer is good while the handle is.
  invoke(dynamic_cast<void*>(component), Argument);
  return true;
}

void FieldCodec<OperationBinding>::Read(const Json& value, OperationBinding& out, LoadContext& context,
                                        const JsonPointer& where) {
  // Clears leftovers first: "argument" is optional, so without this an old argument could survive
  // a second read into the same binding.
  out = OperationBinding();
  if (!value.is_object())
    context.Fail(where, R"(expected {"target": ..., "component": ..., "operation": ..., "argument": ...})");
  auto readString = [&](const char* key, std::string& into, bool mayBeEmpty) {
    const auto it = value.find(key);
    if (it == value.end()) context.Fail(where, std::string("missing \"") + key + "\"");
    FieldCodec<std::string>::Read(*it, into, context, where / key);
    if (into.empty() && !mayBeEmpty) context.Fail(where / key, "must not be empty");
  };
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    if (key != "target" && key != "component" && key != "operation" && key != "argument")
      context.Fail(where / key, "unknown key \"" + key + "\" (a binding has target, component, operation, argument)");
  }
  readString("target", out.Target, /*mayBeEmpty=*/true);  // "" is a template's root
  readString("component", out.ComponentName, false);
  readString("operation", out.Operation, false);
  if (const auto it = value.find("argument"); it != value.end()) out.Argument = *it;

  OperationBinding* binding = &out;
  // The lambda keeps the address of out and a reference to context, so both must stay in place
  // until it has run.
  context.Later([binding, &context, where] {
    SceneObject& target = context.ResolveObject(binding->Target, where / "target");
    std::string error;
    const auto problem = binding->Bind(target, &error);
    if (problem == OperationBinding::Problem::None) return;
    // MissingArgument maps to no key, so its error points at the whole binding rather than at a
    // key that may not be in the file.
    const char* key = problem == OperationBinding::Problem::Component   ? "component"
                      : problem == OperationBinding::Problem::Operation ? "operation"
                      : problem == OperationBinding::Problem::Argument  ? "argument"
                                                                        : nullptr;
    context.Fail(key ? where / key : where, error);
  });
}

}  // namespace platform
