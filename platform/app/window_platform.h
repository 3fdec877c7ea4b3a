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
// picture, which waits for them behind the page's loading screen), a large one over several
// frames, and the other scenes' assets are read ahead when there is none to make; a frame that
// loaded a scene leaves its drawing until the new scene's pictures are made, the last picture
// staying up; the font files are read when first needed; the sound device opens on the page's
// thread once the first picture is shown, and music is made a few notes a frame.
#pragma once

#include <memory>

#include "platform/audio/sdl_audio_mixer.h"

namespace platform {

class RasterWorker;
class World;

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
  // After each frame: the page's thread makes queued pictures for a while (longer while a
  // picture waits for them: the first, or a new scene's).
  void AfterFrame(bool firstPictureShown, bool pictureWaits);
  // A frame whose steps took longer than this (a scene loaded) does not draw; 0: every frame
  // draws its own. It asks for the pictures its drawing would need (QueueAhead), and the last
  // picture stays up until they are made, for up to ChangedPictureWaitSeconds.
  double DrawLaterAfterStepsSeconds() const;
  void QueueAhead(World& world);
  double ChangedPictureWaitSeconds() const;
  // How the window's sound device opens, and how long a frame may spend making music (0: whole
  // at once; SdlAudioMixer::SetSynthesisSecondsPerAdvance).
  static SdlAudioMixer::DeviceOpening SoundDeviceOpening();
  static double SynthesisSecondsPerFrame();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace platform
