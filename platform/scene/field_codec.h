// Readers for configured field values, one FieldCodec<T> per type:
//   bool, integers (range-checked), float, double, std::string
//   enums, by name, for types with an EnumNames<T> specialisation (listing name/value pairs)
//   Vec3 as [x, y] or [x, y, z]; Vec2 as [x, y]; Color as [r, g, b] / [r, g, b, a] (0..1) or "#rrggbb[aa]"
//   std::vector<T> as an array
//   std::map<std::string, T> as an object of name: value (names are not empty)
//   std::optional<T> as a T, or null (left out, it stays empty)
//   references to scene objects (SceneObject*) and to components (T* for a component type T) as an
//   object path string, or null; resolved once the whole file exists
//   records (see field_list.h)
// Other modules add codecs for their own types (sprites, sound clips, templates).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/load_context.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/scene_object.h"

namespace platform {

class Component;
class SceneObject;

template <class T, class Enable = void>
struct FieldCodec;  // no reader for this type: add a FieldCodec specialisation

// List an enum's names for the loader:
//   template <> struct EnumNames<GameManager::GamePhase> {
//     static constexpr std::pair<std::string_view, GameManager::GamePhase> Values[] = {{"FirstRun", ...}, ...};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::Values; };

template <>
struct FieldCodec<bool> {
  static void Read(const Json& v, bool& out, LoadContext& c, const JsonPointer& w) {
    if (!v.is_boolean()) c.Fail(w, "expected true or false");
    out = v.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& v, T& out, LoadContext& c, const JsonPointer& w) {
    using Limits = std::numeric_limits<T>;
    const auto outOfRange = [&] {
      c.Fail(w, v.dump() + " is out of range (" + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()) + ")");
    };
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(Limits::max())) outOfRange();
      out = static_cast<T>(u);
      return;
    }
    if (v.is_number_integer()) {
      const auto i = v.get<std::int64_t>();
      if (i < static_cast<std::int64_t>(Limits::min()) ||
          (i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max())))
        outOfRange();
      out = static_cast<T>(i);
      return;
    }
    // Whole numbers past 64 bits arrive as floating point: say what they really are.
    if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) outOfRange();
    c.Fail(w, v.is_number() ? "expected an integer, found " + v.dump() : "expected an integer");
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& v, T& out, LoadContext& c, const JsonPointer& w) {
    if (!v.is_number()) c.Fail(w, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      c.Fail(w, "number out of range");
    out = static_cast<T>(d);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& v, std::string& out, LoadContext& c, const JsonPointer& w) {
    if (!v.is_string()) c.Fail(w, "expected a string");
    out = v.get<std::string>();
  }
};

template <NamedEnum E>
struct FieldCodec<E> {
  static void Read(const Json& v, E& out, LoadContext& c, const JsonPointer& w) {
    if (!v.is_string()) c.Fail(w, "expected one of " + Choices());
    const auto& name = v.get_ref<const std::string&>();
    for (const auto& [n, value] : EnumNames<E>::Values) {
      if (n == name) {
        out = value;
        return;
      }
    }
    c.Fail(w, "unknown value \"" + name + "\", expected one of " + Choices());
  }
  static std::string Choices() {
    std::string list;
    for (const auto& [n, value] : EnumNames<E>::Values) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
  }
};

template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& v, Vec3& out, LoadContext& c, const JsonPointer& w) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) c.Fail(w, "expected [x, y] or [x, y, z]");
    float xyz[3] = {0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<float>::Read(v[i], xyz[i], c, w / i);
    out = {xyz[0], xyz[1], xyz[2]};
  }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& v, Vec2& out, LoadContext& c, const JsonPointer& w) {
    if (!v.is_array() || v.size() != 2) c.Fail(w, "expected [x, y]");
    FieldCodec<float>::Read(v[0], out.x, c, w / 0);
    FieldCodec<float>::Read(v[1], out.y, c, w / 1);
  }
};

template <>
struct FieldCodec<Color> {
  static void Read(const Json& v, Color& out, LoadContext& c, const JsonPointer& w);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& v, std::vector<T>& out, LoadContext& c, const JsonPointer& w) {
    if (!v.is_array()) c.Fail(w, "expected an array");
    out.clear();
    out.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(v[i], out[i], c, w / i);
  }
};

template <class T, class Compare>
struct FieldCodec<std::map<std::string, T, Compare>> {
  static void Read(const Json& v, std::map<std::string, T, Compare>& out, LoadContext& c, const JsonPointer& w) {
    if (!v.is_object()) c.Fail(w, "expected an object of name: value");
    out.clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key().empty()) c.Fail(w / it.key(), "empty name");
      // Map nodes stay put, so a reference or check queued on the value stays good.
      FieldCodec<T>::Read(it.value(), out[it.key()], c, w / it.key());
    }
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(const Json& v, std::optional<T>& out, LoadContext& c, const JsonPointer& w) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    FieldCodec<T>::Read(v, out.emplace(), c, w);
  }
};

// Fails the load unless `target` is `holder` or one of its descendants (a null holder: no rule).
// Plain pointers read from a file must stay inside their holder's subtree, where they cannot
// outlive what they point at.
void RequireInsideHolder(const LoadContext& c, const SceneObject* holder, const SceneObject& target,
                         const std::string& path, const JsonPointer& where);

// Object references; `out` is written once every object of the file exists. A raw pointer must
// name the holder or one of its children; an ObjectHandle may name any object of the file.
template <>
struct FieldCodec<SceneObject*> {
  static void Read(const Json& v, SceneObject*& out, LoadContext& c, const JsonPointer& w);
};

template <>
struct FieldCodec<ObjectHandle> {
  static void Read(const Json& v, ObjectHandle& out, LoadContext& c, const JsonPointer& w);
};

// A component of type T on the object at the path.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const Json& v, T*& out, LoadContext& c, const JsonPointer& w) {
    out = nullptr;
    if (v.is_null()) return;
    if (!v.is_string()) c.Fail(w, "expected the path of an object with a " + std::string(T::StaticTypeName));
    const std::string path = v.get<std::string>();
    T** target = &out;
    SceneObject* holder = c.Holder();
    c.Later([target, path, holder, &c, w] {
      SceneObject& object = c.ResolveObject(path, w);
      RequireInsideHolder(c, holder, object, path, w);
      T* component = object.template GetComponent<T>();
      if (!component) c.Fail(w, "object \"" + path + "\" has no " + std::string(T::StaticTypeName));
      *target = component;
    });
  }
};

// Whether a button binding's argument fits an operation's parameter.
template <class A>
bool OperationArgumentFits(const Json& argument) {
  if constexpr (std::is_same_v<A, bool>) return argument.is_boolean();
  else if constexpr (std::is_integral_v<A>) return argument.is_number_integer();
  else if constexpr (std::is_floating_point_v<A>) return argument.is_number();
  else if constexpr (std::is_same_v<A, std::string>) return argument.is_string();
  else return false;
}

}  // namespace platform
