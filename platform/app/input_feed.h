// The one road by which pointer and key events reach the engine's Input, and focus and background
// changes reach the Application notifications: the window's events, the scripted input file and
// nothing else. Everything fed here is also written to the recording, if one is open, stamped
// with the time last set (the engine sets the time of the step that takes the input), so a run
// can be replayed with --input. Scripted events that name an object are recorded at the position
// they were played at.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/app/input_script.h"
#include "platform/core/vec.h"

namespace platform {

class Input;
class World;

class InputFeed {
 public:
  explicit InputFeed(Input& target) : input(target) {}
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  bool OpenRecording(const std::string& path, std::string* error);
  // Adds a # comment line to the recording (nothing when none is open).
  void NoteInRecording(const std::string& line);
  // Flushes and closes the recording; false with `error` when some of it could not be written
  // (a full disk), true when nothing was recorded.
  bool CloseRecording(std::string* error);
  // `fileName` names the script in errors.
  void SetScript(std::vector<ScriptedInputEvent> events, std::string fileName);
  // Feeds the script's events that are due by the time last set, finding the objects they name
  // in `world` as the screen shows them now. false with `error` ("input.txt:7: no object
  // \"@Table-9\"") when a named object does not exist; the events before it were fed.
  bool PlayScript(const World& world, std::string* error);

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

 private:
  void Record(ScriptedInputEvent::Kind kind, float x, float y, const std::string& key, bool on = false);
  Input& input;
  std::FILE* recording = nullptr;
  std::string recordingPath;
  std::set<std::string> keysDown;  // as fed, for what a release-all lets go of
  bool pointerHeld = false;
  Vec2 pointerPosition;
  std::vector<ScriptedInputEvent> script;
  std::string scriptName;
  std::size_t nextScripted = 0;
  double now = 0.0;
};

}  // namespace platform
