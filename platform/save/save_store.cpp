#include "platform/save/save_store.h"

#include <system_error>
#include <utility>

#include "platform/core/assert.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/save/atomic_file.h"

namespace platform {

SaveStore::SaveStore(std::filesystem::path path) : file(std::move(path)) { Load(); }

void SaveStore::Load() {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (ec) {
    SetAside("cannot inspect the file: " + ec.message());
    return;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    SetAside("not a regular file");
    return;
  }
  std::string readError;
  const auto text = FileSystem::ReadFile(file, &readError);
  if (!text) {
    SetAside(readError);
    return;
  }
  std::string parseError;
  auto parsed = ParseSaveFile(*text, &parseError);
  if (!parsed) {
    SetAside(parseError);
    return;
  }
  values = std::move(*parsed);
}

void SaveStore::SetAside(const std::string& problem) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      Log::Error(file.string() + ": unusable save file (" + problem + "); could not move it aside (" + ec.message() +
                 "), so the next save replaces it; starting with an empty save");
    } else {
      Log::Error(file.string() + ": unusable save file (" + problem + "); moved aside to " + aside.filename().string() +
                 ", starting with an empty save");
    }
    return;
  }
}

bool SaveStore::HasKey(const std::string& id) const { return values.find(id) != values.end(); }

bool SaveStore::SetBool(const std::string& id, bool value) { return Set(id, value); }
bool SaveStore::SetInt(const std::string& id, std::int32_t value) { return Set(id, value); }

bool SaveStore::Set(const std::string& id, SaveValue value) {
  PLATFORM_ASSERT(IsValidSaveIdentifier(id), "save identifiers must be non-empty UTF-8 text");
  values[id] = value;
  return Write();
}

bool SaveStore::Write() const {
  std::string error;
  if (WriteFileAtomically(file, FormatSaveFile(values), &error)) return true;
  Log::Error("could not save (the new value holds until the game closes): " + error);
  return false;
}

bool SaveStore::GetBool(const std::string& id, bool fallback) const {
  const auto it = values.find(id);
  if (it == values.end()) return fallback;
  if (const bool* value = std::get_if<bool>(&it->second)) return *value;
  Log::Error(file.string() + ": " + id + " holds an int, read as a bool; using the default");
  return fallback;
}

std::int32_t SaveStore::GetInt(const std::string& id, std::int32_t fallback) const {
  const auto it = values.find(id);
  if (it == values.end()) return fallback;
  if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
  Log::Error(file.string() + ": " + id + " holds a bool, read as an int; using the default");
  return fallback;
}

}  // namespace platform
