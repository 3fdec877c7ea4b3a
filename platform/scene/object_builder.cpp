/*
 * Builds live objects from JSON nodes, depth first. BuildObject makes an empty object or a
 * template copy, ApplyKeys then lays the node's own keys and components over it, and the children
 * follow. Component checks are queued on the context instead of being run on the spot.
 * BuildTemplateCopy runs the queue of its own context before it returns, while a caller that
 * passes its own context to BuildObject has to run that context's fixups afterwards.
 */
#include "platform/scene/object_builder.h"

#include <cctype>

#include "platform/scene/component_registry.h"
#include "platform/scene/layer_names.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

template <class T>
T ReadValue(const OrderedJson& value, LoadContext& context, const JsonPointer& where) {
  // The field readers take plain Json, so the ordered value is copied into one; keys nested inside
  // it are then sorted by name, no longer in file order.
  T out{};
  FieldCodec<T>::Read(Json(value), out, context, where);
  return out;
}

// A number for a uniform scale, [x, y] (z stays 1) or [x, y, z].
Vec3 ReadScale(const OrderedJson& value, LoadContext& context, const JsonPointer& where) {
  if (value.is_number()) {
    const float s = ReadValue<float>(value, context, where);
    return {s, s, 1.0f};
  }
  if (!value.is_array() || value.size() < 2 || value.size() > 3)
    context.Fail(where, "expected a number, [x, y] or [x, y, z]");
  Vec3 scale = ReadValue<Vec3>(value, context, where);
  // Overwrites whatever the vector reader left in z: [2, 3] gives (2, 3, 1), as the single number
  // 2 gives (2, 2, 1).
  if (value.size() == 2) scale.z = 1.0f;
  return scale;
}

void ReadComponent(SceneObject& object, const std::string& typeName, const OrderedJson& fields,
                   const JsonPointer& where, FileLoadContext& context) {
  const ComponentType* type = ComponentRegistry::Shared().Find(typeName);
  if (!type) {
    // The first letter picks the message: "postion" is answered with the list of object keys,
    // "Movr" as an unknown component type. The cast matters because islower is undefined for a
    // negative char.
    if (!typeName.empty() && std::islower(static_cast<unsigned char>(typeName[0])))
      context.Fail(where, "unknown key \"" + typeName +
                              "\" (object keys: name, tag, layer, active, position, rotation, scale, children, "
                              "template; anything else is a component type)");
    context.Fail(where, "unknown component type \"" + typeName + "\"");
  }
  if (!fields.is_object()) context.Fail(where, "expected an object of " + typeName + " fields");
  // A component already there came from the object's template: the file's fields override it.
  Component* component = object.GetComponentByName(typeName);
  if (!component) component = &object.Attach(type->Create(), /*callCreate=*/false);
  // The field readers cast to the registered type; that is the most derived one.
  void* self = dynamic_cast<void*>(component);
  // Raw references read below must stay inside this object's subtree.
  struct HolderScope {
    LoadContext& context;
    SceneObject* previous;
    // Restores the earlier holder on every way out, including a throw from Fail.
    ~HolderScope() { context.SetHolder(previous); }
  } holderScope{context, context.Holder()};
  context.SetHolder(&object);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const JsonPointer at = where / it.key();
    const FieldInfo* field = type->FindField(it.key());
    if (!field) context.Fail(at, "unknown field \"" + it.key() + "\"");
    try {
      field->Read(self, Json(it.value()), context, at);
    } catch (const SceneLoadError&) {
      // SceneLoadError is a std::exception too; without this handler the next one would catch it
      // and put the file and path in front a second time.
      throw;
    } catch (const std::exception& error) {
      // A reader that let a library error through (a missed type check): still a bad file.
      context.Fail(at, error.what());
    }
  }
  // The closure copies `where`, since the caller's pointer is gone when it runs, but may refer to
  // context, which owns the queue it sits in. A component from a template that is overridden here
  // is checked twice: in the copy's own fixups, then here with the final values.
  if (type->Check) {
    // After the file's references are resolved; the component lives until the load ends.
    context.Later([type, component, &context, where] {
      CheckContext check(context, where);
      type->Check(*component, check);
    });
  }
}

// Goes through the keys in file order, which is therefore the order components are attached in. On
// a template node it runs after the copy is finished, so these values win over the template's.
void ApplyKeys(SceneObject& object, const OrderedJson& node, const JsonPointer& where, FileLoadContext& context) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const OrderedJson& value = it.value();
    const JsonPointer at = where / key;
    if (key == "name") object.Name = ReadValue<std::string>(value, context, at);
    else if (key == "tag") object.Tag = ReadValue<std::string>(value, context, at);
    else if (key == "layer") object.Layer = ReadObjectLayer(Json(value), context, at);
    else if (key == "position") object.LocalPosition = ReadValue<Vec3>(value, context, at);
    else if (key == "rotation") object.LocalRotationDegrees = ReadValue<float>(value, context, at);
    else if (key == "scale") object.LocalScale = ReadScale(value, context, at);
    else if (key == "active" || key == "template" || key == "children") continue;  // handled by BuildObject
    else ReadComponent(object, key, value, at, context);
  }
}

std::string NameOf(const OrderedJson& node, FileLoadContext& context, const JsonPointer& where) {
  const auto it = node.find("name");
  return it == node.end() ? std::string() : ReadValue<std::string>(*it, context, where / "name");
}

}  // namespace

SceneObject& BuildObject(const OrderedJson& node, const JsonPointer& where, FileLoadContext& context,
                         SceneObject* parent, LoadRecord* record, std::optional<bool> activeOverride) {
  if (!node.is_object()) context.Fail(where, "expected an object");
  if (const auto it = node.find("active"); it != node.end()) {
    const bool own = ReadValue<bool>(*it, context, where / "active");
    // The caller's value wins, but the node's own is read first so that a wrong type still fails.
    // A scene node with "active": true over a template root with false passes true down, and the
    // copy stays active.
    if (!activeOverride) activeOverride = own;
  }
  const auto children = node.find("children");
  if (children != node.end() && !children->is_array())
    context.Fail(where / "children", "expected an array of objects");

  SceneObject* object = nullptr;
  if (const auto it = node.find("template"); it != node.end()) {
    if (!it->is_string()) context.Fail(where / "template", "expected the path of a template file");
    std::string error;
    const Template* source = Templates::LoadReference(it->get<std::string>(), &error);
    if (!source) context.Fail(where / "template", "cannot load template: " + error);
    // Refused before copying, because building the copy would come back here for the inner
    // reference without end.
    if (!source->IsChecked())
      context.Fail(where / "template", "template \"" + source->Path() + "\" includes itself");
    object = &BuildTemplateCopy(*source, context.GetWorld(), parent, record, activeOverride);
  } else {
    object = &context.GetWorld().CreateObject(NameOf(node, context, where), parent);
    // Recorded before any key is read, so a failure further down still leaves the object in the
    // record. A template copy is added by the nested call that creates it, and children pass no
    // record because they go with their parent.
    if (record) record->Add(*object);
    if (activeOverride && !*activeOverride) object->SetActive(false);
  }

  ApplyKeys(*object, node, where, context);
  // On a template node these children are added to the ones the copy already has.
  if (children != node.end()) {
    for (std::size_t i = 0; i < children->size(); ++i)
      BuildObject((*children)[i], where / "children" / i, context, object, nullptr);
  }
  return *object;
}

SceneObject& BuildTemplateCopy(const Template& source, World& world, SceneObject* parent, LoadRecord* record,
                               std::optional<bool> activeOverride) {
  FileLoadContext context(world, source.Path());
  SceneObject& root = BuildObject(source.Root(), JsonPointer(), context, parent, record, activeOverride);
  // Replaces the empty name from NameOf or, when the root itself refers to a template, the inner
  // copy's name. A "name" on the node that uses this copy is applied later and wins.
  if (!source.Root().contains("name")) root.Name = source.Name();
  // Must come before RunFixups, as the queued references are resolved from this root.
  context.SetTemplateRoot(root);
  context.RunFixups();
  return root;
}

}  // namespace platform
