// The world services a component type cannot work without (the managers it reaches through
// Unique<T>()), declared on the type next to Describe:
//
//   using Needs = platform::Needs<TableManager, OrderManager>;
//
// A scene file or template copy is checked once every object of it exists and has run OnCreate
// (so a manager that claims itself in OnCreate counts wherever it stands in the file, and so does
// one kept from an earlier scene), before anything starts. A component whose need is missing
// refuses the load, naming the file, the object and the missing service:
//   scenes/game.json: object "Tables/Table-3": TableBehavior needs a TableManager, and no object of
//   this file or kept from an earlier scene has one
// A component may then use what it needs without asking whether it is there, except from
// OnDisable and OnDestroy: when the world itself goes, every object is destroyed, its services too.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace platform {

// The name a need is reported by: a component's scene-file name, or an engine service's own.
template <class T>
constexpr std::string_view NeedName() {
  if constexpr (requires { T::StaticTypeName; })
    return T::StaticTypeName;
  else
    return T::ServiceName;
}

template <class... Services>
struct Needs {
  // The first of the services `world` lacks, or "" when it has them all.
  static std::string_view Missing(const World& world) {
    std::string_view missing;
    ((missing = missing.empty() && world.Service<Services>() == nullptr ? NeedName<Services>() : missing), ...);
    return missing;
  }
};

}  // namespace platform
