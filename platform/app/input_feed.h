// The one road by which pointer and key events reach the engine's Input, focus and background
// changes reach the Application notifications, and the screen's new size reaches the world's
// Screen once a game is running: the window's events, the scripted input file and nothing else.
// Everything fed here is also written to the recording, if one is open, stamped with the time
// last set (the engine sets the time of the step that takes the input), so a run can be replayed
// with --input. Scripted events that name an object are recorded at the position they were
// played at.
#pragma once

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/app/input_script.h"
#include "platform/core/engine_context.h"
#include "platform/core/vec.h"
#include "platform/scene/application.h"

namespace platform {

class Input;
class Screen;
class World;

class InputFeed {
 public:
  // Focus and background changes reach the Application of `context` (the engine's).
  explicit InputFeed(Input& target, EngineContext& context = EngineContext::Current())
      : input(target), application(Application::Of(context)) {}
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  bool OpenRecording(const std::string& path, std::string* error);
  // Also keeps what is recorded from now on in memory, up to `maxBytes` (the game services send
  // it with a score). Past the cap the memory copy is given up: RecordedText is then nullptr.
  void KeepInMemory(std::size_t maxBytes);
  const std::string* RecordedText() const { return memoryOverflowed || !keepingInMemory ? nullptr : &memory; }
  // Adds a # comment line to the recording (nothing when none is open).
  void NoteInRecording(const std::string& line);
  // Hands what is recorded so far to the file (each frame: a page's run never ends, and a run
  // that dies keeps its input).
  void FlushRecording();
  // Flushes and closes the recording; false with `error` when some of it could not be written
  // (a full disk; the partial file is then removed), true when nothing was recorded.
  bool CloseRecording(std::string* error);
  // `fileName` names the script in errors.
  void SetScript(std::vector<ScriptedInputEvent> events, std::string fileName);
  // Feeds the script's events that are due by the time last set, finding the objects they name
  // in `world` as the screen shows them now. false with `error` ("input.txt:7: no object
  // \"@Table-9\"") when a named object does not exist; the events before it were fed. A resize
  // goes to the resize handler if one is set, else to ScreenResized on the world's Screen.
  bool PlayScript(World& world, std::string* error);
  // What a scripted resize does instead of resizing the screen at once: the window resizes
  // itself, and says so through ScreenResized when the game is to see the new size.
  void SetResizeHandler(std::function<void(int widthPixels, int heightPixels)> handler) {
    resizeHandler = std::move(handler);
  }

  void SetTime(double unscaledSeconds) { now = unscaledSeconds; }
  void PointerDown(float x, float y);
  void PointerMove(float x, float y);
  void PointerUp(float x, float y);
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  void Wheel(float steps);
  // Lets go of the pointer and every key (the window lost focus): a key-up for each key held, in
  // name order, and a release where the pointer last was if it is held, recorded like any other.
  void ReleaseAll();
  // Raise Application::OnFocusChanged and OnPauseChanged now.
  void FocusChanged(bool focused);
  void BackgroundChanged(bool inBackground);
  // The screen is now `widthPixels` x `heightPixels`: sets `screen`'s size and records a resize,
  // so the steps from the time last set see the new size in a replay too.
  void ScreenResized(Screen& screen, int widthPixels, int heightPixels);

 private:
  void Record(ScriptedInputEvent::Kind kind, float x, float y, const std::string& key, bool on = false);
  void Record(const ScriptedInputEvent& event);
  Input& input;
  Application& application;
  std::FILE* recording = nullptr;
  bool keepingInMemory = false;
  bool memoryOverflowed = false;
  std::size_t memoryCap = 0;
  std::string memory;
  std::string recordingPath;
  std::set<std::string> keysDown;  // as fed, for what a release-all lets go of
  bool pointerHeld = false;
  Vec2 pointerPosition;
  std::vector<ScriptedInputEvent> script;
  std::string scriptName;
  std::size_t nextScripted = 0;
  std::function<void(int, int)> resizeHandler;
  double now = 0.0;
};

}  // namespace platform
