// The component types a scene file may name, with their field and operation descriptions and
// their load-time check (check_context.h), found on the type as Describe and Check.
// The game registers its types at start-up: ComponentRegistry::Shared().Register<GameManager>().
// Unlike the rest of an engine's state it is one table for the process (an engine context does not
// hold it): every engine has the same types, and the table is locked for reading and registering.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeinfo>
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
  // Tells two classes of the same name apart.
  const std::type_info* Identity = nullptr;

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
    type.Identity = &typeid(T);
    const std::unique_lock writing(mutex);
    auto it = types.find(type.Name);
    if (it == types.end()) {
      types.emplace(type.Name, std::move(type));
    } else if (*it->second.Identity != *type.Identity) {
      // Another class of the same name (test programs reuse short names): the latest wins, as
      // the scene files of that program expect. Never done while another thread reads.
      it->second = std::move(type);
    }
    // The same class again (each engine's start-up registers its own): nothing changes, so an
    // engine starting on one thread never disturbs one reading the table on another.
  }

  // Valid for the registry's lifetime: entries are never removed.
  const ComponentType* Find(std::string_view name) const {
    const std::shared_lock reading(mutex);
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
  }

  // The one table of the process: the component types do not change from one engine to another,
  // and it is safe to read and register on several threads at once.
  static ComponentRegistry& Shared() {
    static ComponentRegistry registry;
    return registry;
  }

 private:
  mutable std::shared_mutex mutex;
  std::map<std::string, ComponentType, std::less<>> types;
};

}  // namespace platform
