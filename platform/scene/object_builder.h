// Makes scene objects from their JSON description: the one object format shared by scene files
// and template files (see scene_loader.h for the format).
//
// Components are attached without OnCreate (the caller runs the fixups, then
// World::CreatePendingComponents). An object's components are attached, and their fields read, in
// the order the file lists them; its children are built after its own keys. The active flag is
// set before any component is attached, so no component is created early.
#pragma once

#include <optional>

#include "platform/scene/file_load_context.h"
#include "platform/scene/json_document.h"

namespace platform {

class SceneObject;
class Template;

// Builds `node` under `parent`. `record` (when given) receives the object as a top-level object
// of the load. `activeOverride` replaces the file's "active" (an instance's own key beats its
// template's). Fails through `context` on bad data.
SceneObject& BuildObject(const OrderedJson& node, const JsonPointer& where, FileLoadContext& context,
                         SceneObject* parent, LoadRecord* record, std::optional<bool> activeOverride = std::nullopt);

// A copy of a template's tree under `parent`, its own references resolved (in template scope)
// before this returns. Its components still wait for CreatePendingComponents.
SceneObject& BuildTemplateCopy(const Template& source, World& world, SceneObject* parent, LoadRecord* record,
                               std::optional<bool> activeOverride = std::nullopt);

}  // namespace platform
