// The component types a scene file may name, with their field and operation descriptions and
// their load-time check (check_context.h), found on the type as Describe and Check.
// The game registers its types at start-up: ComponentRegistry::Shared().Register<GameManager>().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

struct ComponentType {
  std::string Name;
  std::function<std::unique_ptr<Component>()> Create;
  std::vector<FieldInfo> Fields;
  std::vector<OperationInfo> Operations;
  // The type's Check on a component of this type, or empty when it has none.
  std::function<void(const Component& component, CheckContext& context)> Check;

  const FieldInfo* FindField(std::string_view name) const {
    for (const auto& f : Fields)
      if (f.Name == name) return &f;
    return nullptr;
  }
  const OperationInfo* FindOperation(std::string_view name) const {
    for (const auto& o : Operations)
      if (o.Name == name) return &o;
    return nullptr;
  }
};

class ComponentRegistry {
 public:
  template <class T>
  void Register() {
    ComponentType type;
    type.Name = std::string(T::StaticTypeName);
    type.Create = []() -> std::unique_ptr<Component> { return Component::Make<T>(); };
    if constexpr (requires(FieldList<T>& f) { T::Describe(f); }) {
      FieldList<T> list(type.Fields, type.Operations);
      T::Describe(list);
    }
    if constexpr (Checked<T>)
      type.Check = [](const Component& component, CheckContext& context) {
        T::Check(static_cast<const T&>(component), context);
      };
    types[type.Name] = std::move(type);
  }

  const ComponentType* Find(std::string_view name) const {
    auto it = types.find(std::string(name));
    return it == types.end() ? nullptr : &it->second;
  }

  static ComponentRegistry& Shared() {
    static ComponentRegistry registry;
    return registry;
  }

 private:
  std::map<std::string, ComponentType> types;
};

}  // namespace platform
