// Reads ahead what the game's scenes refer to (the templates, sprites and animation controllers
// named in scenes/scenes.json's scene files, and in those templates in turn) into the libraries
// that keep them for the program's life (Templates, SpriteLibrary::Shared,
// AnimationControllerLibrary::Shared), a little at a time. A scene loaded later finds them read
// and checked, and builds its objects only. A browser page does this in the time its frames have
// to spare (it has one thread, and reading the room's assets in the frame that loads it holds
// that frame up); the desktop has no need of it. What a load then finds is what it would have
// read itself: the libraries keep each asset, or its error, by path. Sounds are left to the
// scene's load (their library is the engine's, and they are quick to read).
#pragma once

#include <deque>
#include <set>
#include <string>

namespace platform {

class AssetPreloader {
 public:
  // Reads for about `seconds` (one asset at least, the scene list first); false once there is
  // nothing left to read.
  bool ReadFor(double seconds);
  bool Done() const { return started && pending.empty(); }

 private:
  struct Asset {
    enum class Kind { Document, Template, Sprite, Controller } Of = Kind::Document;
    std::string Path;
  };
  void Read(const Asset& asset);
  // The file's references, queued (each path once).
  void Discover(const std::string& path);
  void Queue(Asset::Kind kind, const std::string& path);

  bool started = false;
  std::deque<Asset> pending;
  std::set<std::string> seen;
};

}  // namespace platform
