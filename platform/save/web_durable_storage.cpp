#include <emscripten.h>

#include "platform/save/durable_storage.h"

namespace platform {

// The page's script copies the whole file system to IndexedDB, one copy at a time (a request
// made during one is made once after it): web/eatery-page.js.
void PersistReplacedFile(const std::filesystem::path& /*file*/) {
  EM_ASM({
    if (Module.eaterySyncFiles) Module.eaterySyncFiles();
  });
}

}  // namespace platform
