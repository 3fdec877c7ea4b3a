// Saved files outliving the program. On the desktop a file replaced by WriteFileAtomically is on
// the disk once that returns. A browser page's files live in memory, and the page copies them to
// the browser's IndexedDB when told (web_durable_storage.cpp): after each replaced file, and when
// the page is hidden or closed (the page's own script), so a closed tab loses no save.
#pragma once

#include <filesystem>

namespace platform {

// `file` has just been replaced whole: have it kept beyond the program (nothing to do on the
// desktop). Never blocks.
void PersistReplacedFile(const std::filesystem::path& file);

}  // namespace platform
