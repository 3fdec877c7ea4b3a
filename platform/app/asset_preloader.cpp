/*
 * Walks the graph of asset references breadth-first, in time slices. ReadFor takes paths from the
 * front of pending and Read loads each one by kind; for scene documents and templates, Discover
 * scans the JSON and queues what it names at the back. The seen set keeps a path from being queued
 * twice, so the walk ends even if templates refer to each other.
 */
#include "platform/app/asset_preloader.h"

#include <chrono>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/file_system.h"
#include "platform/picture/sprite_library.h"
#include "platform/render/animation_controller.h"
#include "platform/scene/json_document.h"
#include "platform/scene/load_context.h"
#include "platform/scene/template.h"

namespace platform {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Gathers string values at any depth, whatever key they stand under; the keys themselves are not
// collected.
void CollectStrings(const OrderedJson& node, std::vector<std::string>& out) {
  if (node.is_string()) {
    out.push_back(node.get<std::string>());
  } else if (node.is_structured()) {
    for (const auto& child : node) CollectStrings(child, out);
  }
}

}  // namespace

bool AssetPreloader::ReadFor(double seconds) {
  if (!started) {
    started = true;
    Queue(Asset::Kind::Document, "scenes/scenes.json");
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The clock is read between assets, so even 0 seconds reads one, and a slow asset can overrun
  // the budget.
  do {
    if (pending.empty()) return false;
    // Copied and removed before reading, since Read may add to pending; an asset that throws is
    // therefore not tried again.
    const Asset asset = pending.front();
    pending.pop_front();
    try {
      Read(asset);
    } catch (const std::exception&) {
      // Whatever is wrong with it is the scene load's to report, when it reads the same file.
    }
  } while (std::chrono::steady_clock::now() < end);
  return !pending.empty();
}

void AssetPreloader::Read(const Asset& asset) {
  switch (asset.Of) {
    case Asset::Kind::Document: Discover(asset.Path); break;
    case Asset::Kind::Template:
      // Scanned for references only once the template has loaded.
      if (Templates::Load(asset.Path)) Discover(asset.Path);
      break;
    case Asset::Kind::Sprite: SpriteLibrary::Of(EngineContext::Current()).Get(asset.Path); break;
    case Asset::Kind::Controller: AnimationControllerLibrary::Of(EngineContext::Current()).Get(asset.Path); break;
  }
}

void AssetPreloader::Discover(const std::string& path) {
  const auto text = FileSystem::ReadAsset(path);
  if (!text) return;
  OrderedJson document;
  try {
    document = ParseJsonDocument(*text, path);
  } catch (const SceneLoadError&) {
    return;  // the load that needs it says what is wrong
  }
  std::vector<std::string> strings;
  CollectStrings(document, strings);
  for (const std::string& value : strings) {
    // The kind is told from the text alone: "templates/a.json" is queued as a template, while a
    // .json path outside the three known folders is ignored.
    if (EndsWith(value, ".svg") || EndsWith(value, ".png") || EndsWith(value, ".sprite")) {
      Queue(Asset::Kind::Sprite, value);
    } else if (EndsWith(value, ".json") && StartsWith(value, "templates/")) {
      Queue(Asset::Kind::Template, value);
    } else if (EndsWith(value, ".json") && StartsWith(value, "animations/")) {
      Queue(Asset::Kind::Controller, value);
    } else if (EndsWith(value, ".json") && StartsWith(value, "scenes/")) {
      Queue(Asset::Kind::Document, value);
    }
  }
}

void AssetPreloader::Queue(Asset::Kind kind, const std::string& path) {
  if (seen.insert(path).second) pending.push_back({kind, path});
}

}  // namespace platform
