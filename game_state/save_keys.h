// Every identifier the game keeps in the device's save store (platform::SaveStore). Nothing else
// is saved on the device.
//   TutDone3          bool, present once the first-run tutorial was completed (value never read)
//   HighScoreNormal   int32, best Normal score; saved as 0 by the first read
//   HighScoreExtreme  int32, best Extreme score; saved as 0 by the first read
//   AudioMute         bool, the mute setting; saved as false by the first read
#pragma once

namespace eatery::SaveKeys {

inline constexpr const char* TutorialDone = "TutDone3";
inline constexpr const char* HighScoreNormal = "HighScoreNormal";
inline constexpr const char* HighScoreExtreme = "HighScoreExtreme";
inline constexpr const char* AudioMute = "AudioMute";

}  // namespace eatery::SaveKeys
