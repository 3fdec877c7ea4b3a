/*
 * Keeps the saved values in a map that is filled once from the file and then answers every read
 * without touching the disk. Both typed setters meet in one private step that checks the
 * identifier and the count, changes the map and rewrites the whole file from it. Getters look at
 * the stored type before returning anything.
 */
#include "platform/save/save_store.h"

#include <system_error>
#include <utility>

#include "platform/core/assert.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/save/atomic_file.h"
#include "platform/save/data_file.h"

namespace platform {

SaveStore::SaveStore(std::filesystem::path path) : file(std::move(path)) { Load(); }

void SaveStore::Load() {
  static const DataFileKind kind{"save file", "save", "an empty save"};
  // When loading yields nothing, `values` keeps its initial empty state.
  if (auto parsed = LoadDataFile<SaveValues>(file, kind, ParseSaveFile)) values = std::move(*parsed);
}

bool SaveStore::HasKey(const std::string& id) const { return values.find(id) != values.end(); }

bool SaveStore::SetBool(const std::string& id, bool value) { return Set(id, value); }
bool SaveStore::SetInt(const std::string& id, std::int32_t value) { return Set(id, value); }

// With 1024 values stored, an existing identifier can still be changed, since that does not grow
// the map.
bool SaveStore::Set(const std::string& id, SaveValue value) {
  PLATFORM_ASSERT(IsValidSaveIdentifier(id), "save identifiers must be non-empty UTF-8 text of at most 256 bytes");
  // More would write a file the next start refuses.
  PLATFORM_ASSERT(values.size() < kMaxSaveValues || HasKey(id), "a save holds at most 1024 values");
  // The map must change before Write, which formats the map itself.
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

// Nothing is converted between types: a stored true read here gives `fallback`, not 1.
std::int32_t SaveStore::GetInt(const std::string& id, std::int32_t fallback) const {
  const auto it = values.find(id);
  if (it == values.end()) return fallback;
  if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
  Log::Error(file.string() + ": " + id + " holds a bool, read as an int; using the default");
  return fallback;
}

}  // namespace platform
