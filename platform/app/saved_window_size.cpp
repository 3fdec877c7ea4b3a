/*
 * Loads, checks, fits and formats the window size remembered between launches. Load passes the
 * file's text to Parse, which turns a failed read of the JSON record into an empty result and an
 * error text. FitOnto adapts a size to the current display, and Format writes the text that a
 * later Load takes in.
 */
#include "platform/app/saved_window_size.h"

#include <algorithm>

#include "platform/save/data_file.h"
#include "platform/scene/json_record.h"

namespace platform {
namespace {

// `side` is the member's name, "width" or "height".
void CheckSide(const CheckContext& context, const std::string& side, int value, int smallest) {
  // Both limits are inclusive: a width of 320 or 16384 passes, while 319 or 16385 fails.
  if (value < smallest) {
    context.Fail(side, std::to_string(value) + " is below the smallest window " + side + ", " + std::to_string(smallest));
  }
  if (value > SavedWindowSize::kMaxSide) {
    context.Fail(side, std::to_string(value) + " is above the largest window " + side + ", " +
                           std::to_string(SavedWindowSize::kMaxSide));
  }
}

}  // namespace

void SavedWindowSize::Check(const SavedWindowSize& size, CheckContext& context) {
  CheckSide(context, "width", size.Width, kMinWidth);
  CheckSide(context, "height", size.Height, kMinHeight);
}

std::optional<SavedWindowSize> SavedWindowSize::Parse(std::string_view text, const std::string& fileName,
                                                      std::string* error) {
  return CatchLoadError([&] { return ReadJsonRecord<SavedWindowSize>(text, fileName); }, error);
}

std::optional<SavedWindowSize> SavedWindowSize::Load(const std::filesystem::path& file) {
  static const DataFileKind kind{"window size file", "window size", "the default window size"};
  return LoadDataFile<SavedWindowSize>(file, kind, [](std::string_view text, const std::string& name, std::string* error) {
    return Parse(text, name, error);
  });
}

SavedWindowSize SavedWindowSize::FitOnto(int width, int height) const {
  // The minimum is applied last, so it wins over a tiny area: 1920x1080 on 1366x200 gives
  // 1366x240.
  return {std::max(std::min(Width, width), kMinWidth), std::max(std::min(Height, height), kMinHeight)};
}

// Writes the sides unchecked; SaveWindowSize clamps them first, so that the next launch accepts
// the file.
std::string SavedWindowSize::Format() const { return Json{{"width", Width}, {"height", Height}}.dump() + "\n"; }

}  // namespace platform
