// Feeds arbitrary bytes to the save file parser. Besides crashes and sanitizer reports, it stops on
// any accepted file that does not survive a write and a read unchanged, or whose identifiers the
// store would refuse.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/save/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto values = platform::ParseSaveFile(text, "save.json", &error);
  if (!values) {
    if (error.empty()) {
      std::fprintf(stderr, "rejected without a message\n");
      std::abort();
    }
    return 0;
  }
  for (const auto& entry : *values) {
    if (!platform::IsValidSaveIdentifier(entry.first)) {
      std::fprintf(stderr, "accepted an identifier the store refuses\n");
      std::abort();
    }
  }
  const std::string written = platform::FormatSaveFile(*values);
  const auto reread = platform::ParseSaveFile(written, "save.json", &error);
  if (!reread || *reread != *values || platform::FormatSaveFile(*reread) != written) {
    std::fprintf(stderr, "does not read back what it wrote: %s\n%s\n", error.c_str(), written.c_str());
    std::abort();
  }
  return 0;
}
