// Replacing a file so that a crash or power loss at any moment leaves either the whole old file
// or the whole new one: the text goes to a temporary file of its own in the same folder
// ("<file>.tmp-<process id>-<n>", so two copies of the game writing one file never share one),
// is flushed to disk, renamed over the file, and the folder itself is flushed so the rename
// survives. Whoever renames last wins; the file always holds one writer's whole text. A process
// killed mid-write may leave its temporary file behind (it is never read; the next start clears
// it, data_folder_lock.h). The folder is created if missing. POSIX only (desktop, phones and the browser's file system all have it).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// True once the new text is in place. On false, `error` (if given) names the file and the failed
// step, no temporary file is left behind, and the old file is as it was (except when only the
// final flush of the folder failed: the new text is then in place but may not survive a power
// loss). The new file has `mode` (less the process's umask) from its creation, so a file kept
// from other users (0600) is never readable by them, not even for a moment.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr,
                         ::mode_t mode = 0644);

// Whether `fileName` (a name, not a path) is one WriteFileAtomically gives its temporary files:
// "<file>.tmp-<process id>-<n>", digits only after "tmp-".
bool IsTemporaryFileName(std::string_view fileName);

}  // namespace platform
