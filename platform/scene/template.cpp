#include "platform/scene/template.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/file_system.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// One per engine context; keyed by the full file path, so tests that move the asset root do not
// see each other's files.
struct TemplateCache {
  std::map<std::string, std::unique_ptr<Template>> byFile;
};

std::map<std::string, std::unique_ptr<Template>>& Cache() { return EngineContext::Current().Get<TemplateCache>().byFile; }

const Template* Failed(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return nullptr;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

const Template* Templates::Load(const std::string& assetPath, std::string* error) {
  auto& cache = Cache();
  const std::string key = FileSystem::AssetPath(assetPath).lexically_normal().generic_string();
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();

  std::string readError;
  const auto text = FileSystem::ReadAsset(assetPath, &readError);
  if (!text) return Failed(error, readError);

  auto made = std::make_unique<Template>();
  made->path = assetPath;
  try {
    made->root = ParseJsonDocument(*text, assetPath);
  } catch (const SceneLoadError& e) {
    return Failed(error, e.what());
  }
  if (!made->root.is_object()) return Failed(error, assetPath + ": expected one object (the template's root)");
  const auto name = made->root.find("name");
  made->name = name != made->root.end() && name->is_string() ? name->get<std::string>()
                                                             : std::filesystem::path(assetPath).stem().string();

  // In the cache while it is checked, so a reference to itself finds it (unchecked).
  Template* result = made.get();
  cache[key] = std::move(made);
  try {
    // A trial copy in a world of its own reads every field and resolves every reference; no
    // component hook runs, and the world takes the copy with it.
    World trial;
    BuildTemplateCopy(*result, trial, nullptr, nullptr);
  } catch (const SceneLoadError& e) {
    cache.erase(key);
    return Failed(error, e.what());
  } catch (...) {
    cache.erase(key);
    throw;
  }
  result->checked = true;
  return result;
}

const Template* Templates::LoadResource(const std::string& resourcePath, std::string* error) {
  return Load(ResourceFile(resourcePath), error);
}

namespace {

// The template a root starts from ("template" key), or nullptr; a chain that comes back to
// `self` stops (loading refuses such a file, but a template under check is not refused yet).
const Template* BaseOf(const Template& self, const OrderedJson& root) {
  if (!root.is_object() || !root.contains("template") || !root["template"].is_string()) return nullptr;
  const Template* base = Templates::LoadReference(root["template"].get<std::string>());
  return base == &self ? nullptr : base;
}

}  // namespace

bool Template::HasRootComponent(std::string_view type) const { return RootComponentFields(type).has_value(); }

std::optional<OrderedJson> Template::RootComponentFields(std::string_view type) const {
  const std::string key(type);
  std::vector<const Template*> chain;
  for (const Template* t = this; t && chain.size() < 64; t = BaseOf(*this, t->Root())) {
    if (std::find(chain.begin(), chain.end(), t) != chain.end()) break;
    chain.push_back(t);
  }
  std::optional<OrderedJson> fields;
  // Base first, so the nearer template's fields override it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const OrderedJson& tree = (*it)->Root();
    if (!tree.is_object() || !tree.contains(key) || !tree[key].is_object()) continue;
    if (!fields) fields = OrderedJson::object();
    for (const auto& [field, value] : tree[key].items()) (*fields)[field] = value;
  }
  return fields;
}

const Template* Templates::LoadReference(const std::string& reference, std::string* error) {
  if (reference.empty()) return Failed(error, "empty template path");
  return EndsWith(reference, ".json") ? Load(reference, error) : LoadResource(reference, error);
}

std::string Templates::ResourceFile(std::string_view resourcePath) {
  return "resources/" + std::string(resourcePath) + ".json";
}

void Templates::Clear() { Cache().clear(); }

SceneObject& Instantiate(World& world, const Template& source, Vec3 position, float rotationDegrees,
                         SceneObject* parent) {
  const EngineContext::Scope loading(world.Context());
  LoadRecord record;
  SceneObject* root = nullptr;
  try {
    root = &BuildTemplateCopy(source, world, parent, &record);
  } catch (...) {
    // Possibly mid-frame: the half-made copy goes at the end of the frame like any destroyed object.
    record.DestroyAll(world, /*flush=*/false);
    throw;
  }
  if (parent) {
    root->SetWorldPosition(position);
    root->LocalRotationDegrees = rotationDegrees - parent->WorldRotationDegrees();
  } else {
    root->LocalPosition = position;
    root->LocalRotationDegrees = rotationDegrees;
  }
  world.CreatePendingComponents();
  try {
    record.CheckNeeds(source.Path());
  } catch (...) {
    record.DestroyAll(world, /*flush=*/false);
    throw;
  }
  return *root;
}

void FieldCodec<const Template*>::Read(const Json& value, const Template*& out, LoadContext& context,
                                       const JsonPointer& where) {
  out = nullptr;
  if (value.is_null()) return;
  if (!value.is_string()) context.Fail(where, "expected the path of a template");
  std::string error;
  out = Templates::LoadReference(value.get<std::string>(), &error);
  if (!out) context.Fail(where, "cannot load template: " + error);
}

}  // namespace platform
