// The windowed size kept between launches, in window.json in the user's data folder:
//   {"height":720,"width":1280}
// Both members are required, in points, from the window's smallest size (320 x 240) up to 16384 on
// a side. The file is read through the one data path of the JSON files (json_record.h, data_file.h):
// a file that cannot be read or parsed is reported naming the file and the place, moved aside to
// window.json.corrupt-<n>, and the window opens at its default size.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/field_list.h"

namespace platform {

struct SavedWindowSize {
  static constexpr int kMinWidth = 320;
  static constexpr int kMinHeight = 240;
  static constexpr int kMaxSide = 16384;

  int Width = 1280;
  int Height = 720;

  static void Describe(FieldList<SavedWindowSize>& f) {
    f.Field("width", &SavedWindowSize::Width).Required().Field("height", &SavedWindowSize::Height).Required();
  }
  // Both sides within the limits above.
  static void Check(const SavedWindowSize& size, CheckContext& context);

  // The size in `text`, or nothing with `error` (if given) naming `fileName` and the place
  // ("window.json: /width: 100 is below the smallest window width, 320"). Never throws.
  static std::optional<SavedWindowSize> Parse(std::string_view text, const std::string& fileName,
                                              std::string* error = nullptr);
  // The size saved in `file`; nothing if there is none or it was unusable (then set aside).
  static std::optional<SavedWindowSize> Load(const std::filesystem::path& file);

  // This size made to fit a screen area of `width` x `height` points (the display's usable part):
  // each side no larger than the area's, and no smaller than the window's smallest size. A size
  // remembered on a larger screen would otherwise open partly off this one.
  SavedWindowSize FitOnto(int width, int height) const;

  // The file's text, ending in a newline; Parse reads it back.
  std::string Format() const;
};

}  // namespace platform
