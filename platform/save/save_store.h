// The save store: booleans and 32-bit integers by identifier, kept in one file (format in
// save_file.h). The app chooses the file (the user's data folder or --data-dir).
//
// Loading happens in the constructor. A missing file is an empty store. A file that cannot be
// read or parsed is reported on the log with the file name and what is wrong, renamed aside to
// "<file>.corrupt-<n>" (the first n not taken, so earlier ones are kept), and the store starts
// empty: play goes on with the defaults.
//
// Every Set replaces the file at once, atomically (see atomic_file.h), so a crash leaves the old
// or the new value. A failed write is reported on the log and leaves the old file intact; the
// value still changes in memory so play goes on, and the next successful Set writes it too.
//
// Values keep their type. Reading a value as the other type (an old save where the identifier
// held an int, say) is reported on the log and gives the fallback; a Set of the other type
// replaces the value and its type.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/save/save_file.h"

namespace platform {

class SaveStore {
 public:
  explicit SaveStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file; }

  // True if `id` holds a value of either type.
  bool HasKey(const std::string& id) const;

  // Identifiers must be non-empty UTF-8 of at most kMaxSaveIdentifierBytes. Each returns whether
  // the file was written.
  bool SetBool(const std::string& id, bool value);
  bool SetInt(const std::string& id, std::int32_t value);

  // The stored value, or `fallback` when `id` is missing or holds the other type.
  bool GetBool(const std::string& id, bool fallback = false) const;
  std::int32_t GetInt(const std::string& id, std::int32_t fallback = 0) const;

 private:
  void Load();
  bool Set(const std::string& id, SaveValue value);
  bool Write() const;

  std::filesystem::path file;
  SaveValues values;
};

}  // namespace platform
