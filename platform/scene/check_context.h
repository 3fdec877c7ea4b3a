// Load-time checks: data the engine or the game relies on, checked beside the fields that hold it.
//
// A component type (or a described record, field_list.h) may declare, next to Describe,
//
//   static void Check(const QueueManager& q, platform::CheckContext& c) {
//     if (q.QueueSpot.size() < 4)
//       c.Fail("QueueSpot", "needs at least 4 points, has " + std::to_string(q.QueueSpot.size()));
//     for (std::size_t i = 0; i < q.QueueSpot.size(); ++i)
//       if (q.QueueSpot[i].z != 0) c.At("QueueSpot").At(i).Fail("must lie on the floor (z 0)");
//   }
//
// The loader runs it once the object's fields are filled and the file's references resolved, and
// before any OnCreate: for every object of a scene file, every copy of a template (those made
// while the game runs too) and every record read. A failure stops the load exactly like a bad
// field, naming the file and the JSON path:
//   scenes/game.json: /objects/12/QueueManager/QueueSpot: needs at least 4 points, has 2
//   scenes/game.json: /objects/12/QueueManager/QueueSpot/3: must lie on the floor (z 0)
// A check only reads: it must not change the value or reach other objects' components.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/scene/load_context.h"

namespace platform {

class CheckContext {
 public:
  // Checks the value at `where` in the file `context` is reading.
  CheckContext(const LoadContext& context, JsonPointer where) : file(context), at(std::move(where)) {}

  // Stops the load, naming a field of the checked value ("QueueSpot") or a JSON pointer below it
  // ("/QueueSpot/3"); "" names the value itself.
  [[noreturn]] void Fail(std::string_view field, const std::string& message) const;
  // Stops the load, naming the checked value itself.
  [[noreturn]] void Fail(const std::string& message) const { file.Fail(at, message); }

  // The context of a nested element: At("QueueSpot").At(3) names /QueueSpot/3.
  CheckContext At(std::string_view field) const { return {file, at / std::string(field)}; }
  CheckContext At(std::size_t index) const { return {file, at / index}; }

  // The checked value's JSON path in the file, and the file.
  const JsonPointer& Where() const { return at; }
  const std::string& FileName() const { return file.FileName(); }

 private:
  const LoadContext& file;
  JsonPointer at;
};

// A type with a load-time check.
template <class T>
concept Checked = requires(const T& value, CheckContext& context) { T::Check(value, context); };

// Runs T's check on `value` once the file's references are resolved (see the header comment).
template <class T>
void CheckLater(const T& value, LoadContext& context, const JsonPointer& where) {
  if constexpr (Checked<T>) {
    context.Later([&value, &context, where] {
      CheckContext check(context, where);
      T::Check(value, check);
    });
  }
}

}  // namespace platform
