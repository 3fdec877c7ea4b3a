// What the window backend does differently where it runs, chosen by the build.
//
// The desktop (window_platform_desktop.cpp) has threads and a display that may not wait for its
// refresh: pictures are rasterised on worker threads, the font files are read on a thread of
// their own while the window opens, and the frame pacer stands in for vsync where the display
// does not wait. The sound device opens in the background.
//
// A browser page (web_window_platform.cpp) has one thread, and the browser calls each frame
// when the display is ready for it (requestAnimationFrame): no frame waits; pictures are
// rasterised on the page's thread after each frame, for a bounded time (longer before the first
// picture, which waits for them behind the page's loading screen); the font files are read when first needed; the sound
// device opens on the page's thread once the first picture is shown.
#pragma once

#include <memory>

#include "platform/audio/sdl_audio_mixer.h"

namespace platform {

class RasterWorker;

class WindowPlatform {
 public:
  WindowPlatform();
  ~WindowPlatform();
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  // The worker that makes the window's sharp pictures; its owner must call Detach before
  // destroying it. Whether the first frame's plan asks for quick stand-ins ahead as well.
  std::unique_ptr<RasterWorker> MakeRasterWorker();
  bool PlansStandIns() const;
  void Detach();
  // Begins finding and reading the font files while the window opens; EndFontSearch waits for it.
  void StartFontSearch();
  void EndFontSearch();
  // How long the first picture may wait for the pictures that were asked for ahead, from the
  // window's opening, before it is shown with blurry stand-ins.
  double WholeFirstPictureWaitSeconds() const;
  // The backend waits, before each frame, for the frame pacer to let it start.
  bool PacesFrames() const;
  // After each frame: the page's thread makes queued pictures for a while.
  void AfterFrame(bool firstPictureShown);
  // How the window's sound device opens.
  static SdlAudioMixer::DeviceOpening SoundDeviceOpening();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace platform
