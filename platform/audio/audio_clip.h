// A sound ready to play: interleaved signed 16-bit stereo at 44100 Hz in native byte order, the
// format the SDL mixer is opened with, so a clip is handed to it without conversion. Clips are
// made by the synthesizer and owned by the AudioClipLibrary; a clip must outlive every voice
// playing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  static constexpr int SampleRate = 44100;
  static constexpr int Channels = 2;

  // The asset path it was made from ("sounds/tap.sound"), for logs and errors.
  std::string Name;
  // Left, right, left, right...; Samples.size() is always a multiple of Channels.
  std::vector<std::int16_t> Samples;
  // The recipe asked for a loop: the last frame runs smoothly into the first.
  bool MadeToLoop = false;

  std::size_t FrameCount() const { return Samples.size() / Channels; }
  double LengthSeconds() const { return static_cast<double>(FrameCount()) / SampleRate; }
  std::size_t SizeBytes() const { return Samples.size() * sizeof(std::int16_t); }
};

}  // namespace platform
