// The one road by which pointer and key events reach the engine's Input: the window's events, the
// scripted input file and nothing else. Everything fed here is also written to the recording, if
// one is open, stamped with unscaled time, so a run can be replayed with --input.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/input_script.h"

namespace platform {

class Input;

class InputFeed {
 public:
  explicit InputFeed(Input& target) : input(target) {}
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  bool OpenRecording(const std::string& path, std::string* error);
  void SetScript(std::vector<ScriptedInputEvent> events) { script = std::move(events); }
  // Feeds the script's events that are due by `unscaledSeconds`.
  void PlayScriptUntil(double unscaledSeconds);

  void SetTime(double unscaledSeconds) { now = unscaledSeconds; }
  void PointerDown(float x, float y);
  void PointerMove(float x, float y);
  void PointerUp(float x, float y);
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  // Lets go of the pointer and every key (the window lost focus); recorded as a release.
  void ReleaseAll();

 private:
  void Record(ScriptedInputEvent::Kind kind, float x, float y, const std::string& key);
  Input& input;
  std::FILE* recording = nullptr;
  std::vector<ScriptedInputEvent> script;
  std::size_t nextScripted = 0;
  double now = 0.0;
};

}  // namespace platform
