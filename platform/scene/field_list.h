// How a component type (or a record inside one) states its configured fields and its operations,
// once: the scene loader fills fields from this description, and buttons call the operations.
//
//   static void Describe(FieldList<GameManager>& f) {
//     f.Field("MemorizeTime", &GameManager::MemorizeTime)
//      .Field("MaxLife", &GameManager::MaxLife)
//      .Operation("StartPlay", &GameManager::StartPlay);
//   }
//
// Field types are read by FieldCodec<T> (field_codec.h); modules add codecs for their own types.
// Data the type relies on is checked at load beside the fields: see check_context.h (Check).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/check_context.h"
#include "platform/scene/field_codec.h"

namespace platform {

struct FieldInfo {
  std::string Name;
  std::function<void(void* object, const Json& value, LoadContext& context, const JsonPointer& where)> Read;
  // A record's file must give it (FieldList::Required); component fields always have defaults.
  bool Required = false;
};

struct OperationInfo {
  std::string Name;
  // Called with the bound argument (null for operations without one). Throws SceneLoadError-free
  // std::invalid_argument when the argument does not fit; the loader checks bindings at load time
  // through CheckArgument.
  std::function<void(void* object, const Json& argument)> Invoke;
  std::function<bool(const Json& argument)> CheckArgument;
};

template <class C>
class FieldList {
 public:
  FieldList(std::vector<FieldInfo>& fieldsOut, std::vector<OperationInfo>& operationsOut)
      : fields(fieldsOut), operations(operationsOut) {}

  template <class T>
  FieldList& Field(std::string name, T C::*member) {
    fields.push_back({std::move(name), [member](void* object, const Json& value, LoadContext& context,
                                               const JsonPointer& where) {
                        FieldCodec<T>::Read(value, static_cast<C*>(object)->*member, context, where);
                      }});
    return *this;
  }
  // The field just described must be in the file (records only): `.Field("Image", &Def::Image).Required()`.
  FieldList& Required() {
    fields.back().Required = true;
    return *this;
  }

  FieldList& Operation(std::string name, void (C::*method)()) {
    operations.push_back({std::move(name), [method](void* object, const Json&) { (static_cast<C*>(object)->*method)(); },
                          [](const Json& argument) { return argument.is_null(); }});
    return *this;
  }

  template <class A>
  FieldList& Operation(std::string name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    operations.push_back({std::move(name),
                          [method](void* object, const Json& argument) {
                            (static_cast<C*>(object)->*method)(argument.get<Arg>());
                          },
                          [](const Json& argument) { return OperationArgumentFits<Arg>(argument); }});
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields;
  std::vector<OperationInfo>& operations;
};

// A record type (a plain struct edited as part of a component, such as a wave of the wave table,
// or the whole of a data file) states its fields with the same FieldList: give it
// `static void Describe(FieldList<Self>&)`, and a `static void Check(const Self&, CheckContext&)`
// if it has data to check. An object's keys are its fields; a field left out keeps its value
// unless it is Required.
template <class T>
concept DescribedRecord = requires(FieldList<T>& f) { T::Describe(f); } && !std::is_polymorphic_v<T>;

// The fields of a record type, described once.
template <DescribedRecord T>
const std::vector<FieldInfo>& RecordFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> described;
    std::vector<OperationInfo> operations;
    FieldList<T> list(described, operations);
    T::Describe(list);
    return described;
  }();
  return fields;
}

template <DescribedRecord T>
struct FieldCodec<T> {
  static void Read(const Json& value, T& out, LoadContext& context, const JsonPointer& where) {
    const auto& fields = RecordFields<T>();
    if (!value.is_object()) context.Fail(where, "expected an object");
    for (auto it = value.begin(); it != value.end(); ++it) {
      const FieldInfo* field = nullptr;
      for (const auto& f : fields)
        if (f.Name == it.key()) field = &f;
      if (!field) context.Fail(where / it.key(), "unknown field \"" + it.key() + "\"");
      field->Read(&out, it.value(), context, where / it.key());
    }
    for (const auto& f : fields)
      if (f.Required && !value.contains(f.Name)) context.Fail(where / f.Name, "missing");
    CheckLater(out, context, where);
  }
};

}  // namespace platform
