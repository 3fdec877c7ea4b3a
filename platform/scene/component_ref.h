// A checked reference to a component this one does not own: it reads empty (Get() == nullptr)
// from the moment the component's object is destroyed, even before the end-of-frame flush frees
// it, and never points at a component of a reused object slot. Hold one wherever a component can
// outlive what it points at (a manager kept across scene loads pointing at a scene's actor, one
// actor pointing at another); a raw pointer to a component of the same object tree may stay.
//
//   ComponentRef<TableBehavior> ReservedTable;        // a field; set from a scene file like T*
//   ReservedTable = &table;
//   if (TableBehavior* table = ReservedTable.Get()) table->Reserve();   // or: if (ReservedTable)
//
// operator-> and operator* stop the program on an empty reference: check first where the target
// may be gone. A ComponentRef must not outlive the World its component lives in.
//
// Scene files: a field of type ComponentRef<T> reads the path of an object with a T, exactly as a
// T* field does ("Canvas/CreditPage", or null); it is resolved once every object of the file exists.
#pragma once

#include <string>

#include "platform/core/assert.h"
#include "platform/scene/component.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/object_handle.h"

namespace platform {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  // Implicit, so a component pointer (or nullptr) can be handed where a reference is wanted.
  ComponentRef(T* component)  // NOLINT(google-explicit-constructor)
      : object(component ? &Attached(*component) : nullptr), pointer(component) {}
  ComponentRef& operator=(T* component) { return *this = ComponentRef(component); }

  // The component, or nullptr when the reference is empty or its object is destroyed.
  T* Get() const { return object.IsAlive() ? pointer : nullptr; }
  T* operator->() const {
    T* component = Get();
    PLATFORM_ASSERT(component != nullptr,
                    "ComponentRef is empty or its component's object is destroyed: check it (if (ref) or "
                    "ref.Get()) before using it where the target may be gone");
    return component;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = ComponentRef(); }

  // By what they read now: two references to destroyed components are both empty, so equal.
  friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.Get() == b.Get(); }
  friend bool operator==(const ComponentRef& a, const T* b) { return a.Get() == b; }

 private:
  static const SceneObject& Attached(const T& component) {
    const Component& base = component;
    PLATFORM_ASSERT(base.HasObject(), "a ComponentRef can only refer to a component attached to an object");
    return base.Object();
  }

  ObjectHandle object;
  T* pointer = nullptr;
};

// A component reference field: the path of an object holding a T, or null (see FieldCodec<T*>).
template <class T>
struct FieldCodec<ComponentRef<T>> {
  static void Read(const Json& v, ComponentRef<T>& out, LoadContext& c, const JsonPointer& w) {
    out.Reset();
    if (v.is_null()) return;
    if (!v.is_string()) c.Fail(w, "expected the path of an object with a " + std::string(T::StaticTypeName));
    const std::string path = v.get<std::string>();
    ComponentRef<T>* target = &out;
    c.Later([target, path, &c, w] {
      SceneObject& object = c.ResolveObject(path, w);
      T* component = object.template GetComponent<T>();
      if (!component) c.Fail(w, "object \"" + path + "\" has no " + std::string(T::StaticTypeName));
      *target = component;
    });
  }
};

}  // namespace platform
