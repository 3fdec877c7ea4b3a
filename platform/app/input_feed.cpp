#include "platform/app/input_feed.h"

#include "platform/input/input.h"

namespace platform {

InputFeed::~InputFeed() {
  if (recording) std::fclose(recording);
}

bool InputFeed::OpenRecording(const std::string& path, std::string* error) {
  recording = std::fopen(path.c_str(), "wb");
  if (!recording) {
    if (error) *error = path + ": cannot write the recording";
    return false;
  }
  std::fputs("# input recording: seconds event arguments\n", recording);
  return true;
}

void InputFeed::PlayScriptUntil(double unscaledSeconds) {
  while (nextScripted < script.size() && script[nextScripted].TimeSeconds <= unscaledSeconds + 1e-9) {
    const auto& e = script[nextScripted++];
    switch (e.EventKind) {
      case ScriptedInputEvent::Kind::Press: PointerDown(e.X, e.Y); break;
      case ScriptedInputEvent::Kind::Move: PointerMove(e.X, e.Y); break;
      case ScriptedInputEvent::Kind::Release: PointerUp(e.X, e.Y); break;
      case ScriptedInputEvent::Kind::KeyDown: KeyDown(e.Key); break;
      case ScriptedInputEvent::Kind::KeyUp: KeyUp(e.Key); break;
    }
  }
}

void InputFeed::PointerDown(float x, float y) {
  Record(ScriptedInputEvent::Kind::Press, x, y, {});
  input.FeedPointerDown(x, y);
}

void InputFeed::PointerMove(float x, float y) {
  Record(ScriptedInputEvent::Kind::Move, x, y, {});
  input.FeedPointerMove(x, y);
}

void InputFeed::PointerUp(float x, float y) {
  Record(ScriptedInputEvent::Kind::Release, x, y, {});
  input.FeedPointerUp(x, y);
}

void InputFeed::KeyDown(const std::string& key) {
  Record(ScriptedInputEvent::Kind::KeyDown, 0, 0, key);
  input.FeedKeyDown(key);
}

void InputFeed::KeyUp(const std::string& key) {
  Record(ScriptedInputEvent::Kind::KeyUp, 0, 0, key);
  input.FeedKeyUp(key);
}

void InputFeed::ReleaseAll() {
  Record(ScriptedInputEvent::Kind::Release, -1, -1, {});
  input.FeedReleaseAll();
}

void InputFeed::Record(ScriptedInputEvent::Kind kind, float x, float y, const std::string& key) {
  if (!recording) return;
  ScriptedInputEvent event;
  event.TimeSeconds = now;
  event.EventKind = kind;
  event.X = x;
  event.Y = y;
  event.Key = key;
  std::fputs(FormatInputEvent(event).c_str(), recording);
}

}  // namespace platform
