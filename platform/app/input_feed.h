// The one road by which pointer and key events reach the engine's Input: the window's events, the
// scripted input file and nothing else. Everything fed here is also written to the recording, if
// one is open, stamped with unscaled time, so a run can be replayed with --input. Scripted events
// that name an object are recorded at the position they were played at.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/app/input_script.h"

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
  // Lets go of the pointer and every key (the window lost focus); recorded as a key-up for each
  // key held and a pointer release, so a replay lets go too.
  void ReleaseAll();

 private:
  void Record(ScriptedInputEvent::Kind kind, float x, float y, const std::string& key);
  Input& input;
  std::FILE* recording = nullptr;
  std::string recordingPath;
  std::set<std::string> keysDown;  // as fed, for recording what a release-all lets go of
  std::vector<ScriptedInputEvent> script;
  std::string scriptName;
  std::size_t nextScripted = 0;
  double now = 0.0;
};

}  // namespace platform
