// Reading assets. Every asset path is relative to the asset root (set from --assets or found from
// the program's own location), never to the current folder, so the same paths work from an
// installed copy, the build tree or a browser's preloaded file system.
//
// Whatever a file names as an asset stays inside the asset folder: an absolute path or one
// holding ".." is refused. Only regular files are read (a folder, a named pipe or a device named
// as a file is an error, never a hang), and no file larger than kMaxFileBytes is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileSystem {
 public:
  // The size cap on every file read: far above any asset, recording or save the game makes.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // The asset root of the engine context current on this thread (engine_context.h).
  static void SetAssetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& AssetRoot();
  static std::filesystem::path AssetPath(const std::string& relativePath);

  // True when `relativePath` names a place inside the asset folder; else false with `error`
  // ("../x.svg: leaves the asset folder ...").
  static bool CheckAssetPath(std::string_view relativePath, std::string* error = nullptr);

  // The whole file, or nothing with `error` saying why: "<file>: cannot open file", "<file>: is
  // a folder, not a file", "<file>: not a regular file (a named pipe)", "<file>: 70000000 bytes,
  // over the 64 MiB size limit of a file". ReadAsset names the file by its asset path and first
  // refuses a path that leaves the asset folder.
  static std::optional<std::string> ReadAsset(const std::string& relativePath, std::string* error = nullptr);
  static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr,
                                             std::uintmax_t maxBytes = kMaxFileBytes);
  // Empty when `path` is a regular file (or a link to one); else what it is instead: "no such
  // file", "is a folder, not a file", "not a regular file (a device)".
  static std::string RegularFileProblem(const std::filesystem::path& path);
  // Removes an output file left half-written by a failed write, when it is a regular file (a
  // device such as /dev/full, or a link, is left alone).
  static void RemovePartialFile(const std::filesystem::path& path);

  // The folder holding the running program, for finding the assets beside it.
  static std::filesystem::path ProgramFolder();
  // The first folder holding scenes/ beside the program, above it (a build tree inside the source
  // tree) or in ../share/<installedName>/assets (an installed copy).
  static std::filesystem::path FindDefaultAssetRoot(const std::string& installedName);
};

}  // namespace platform
