#include "platform/save/durable_storage.h"

namespace platform {

// The file was flushed to the disk before it replaced the old one.
void PersistReplacedFile(const std::filesystem::path& /*file*/) {}

}  // namespace platform
