/*
 * Gives live and scripted input one path into the game, so that both are recorded alike.
 * PlayScript turns due script events into the same calls the window's input makes; each call notes
 * its event and passes it to Input, the application's notifications or the screen. Events are
 * stamped with the current step time, which must therefore be set before any are fed. The recorded
 * text goes to a file, to a capped buffer in memory, or to both.
 */
#include "platform/app/input_feed.h"

#include "platform/app/screen_locator.h"
#include "platform/core/file_system.h"
#include "platform/input/input.h"
#include "platform/scene/application.h"
#include "platform/scene/screen.h"

namespace platform {

// Closes a file that CloseRecording never reached; the result is not checked and the file stays on
// disk.
InputFeed::~InputFeed() {
  if (recording) std::fclose(recording);
}

bool InputFeed::OpenRecording(const std::string& path, std::string* error) {
  recordingPath = path;
  recording = std::fopen(path.c_str(), "wb");
  if (!recording) {
    if (error) *error = path + ": cannot write the recording";
    return false;
  }
  std::fputs("# input recording: seconds event arguments\n", recording);
  return true;
}

void InputFeed::KeepInMemory(std::size_t maxBytes) {
  keepingInMemory = true;
  memoryCap = maxBytes;
}

// Notes go to the file only; the copy in memory holds nothing but events.
void InputFeed::NoteInRecording(const std::string& line) {
  if (!recording) return;
  std::string comment = "# " + line;
  // One line, whatever it quotes (a file name may hold a line break).
  for (char& c : comment)
    if (c == '\n' || c == '\r') c = ' ';
  std::fputs((comment + "\n").c_str(), recording);
}

// Called after each frame, so a process that is killed leaves its input up to the last finished
// frame.
void InputFeed::FlushRecording() {
  if (recording) std::fflush(recording);
}

bool InputFeed::CloseRecording(std::string* error) {
  if (!recording) return true;
  // Checked before fclose, after which the stream can no longer be asked; ferror also reports
  // writes that failed earlier in the run.
  const bool written = std::fflush(recording) == 0 && std::ferror(recording) == 0;
  const bool closed = std::fclose(recording) == 0;
  // Cleared whatever the outcome, so neither a second call nor the destructor closes the stream
  // again.
  recording = nullptr;
  if (written && closed) return true;
  // A recording cut short would replay as a different game.
  FileSystem::RemovePartialFile(recordingPath);
  if (error) *error = recordingPath + ": cannot write the recording (the disk may be full)";
  return false;
}

void InputFeed::SetScript(std::vector<ScriptedInputEvent> events, std::string fileName) {
  script = std::move(events);
  scriptName = std::move(fileName);
  nextScripted = 0;
}

bool InputFeed::PlayScript(World& world, std::string* error) {
  // Plays events in script order and stops at the first that is not due, so one listed after a
  // later time waits for it. The slack allows for rounded times: 0.016666667 is just over 1/60,
  // yet still plays at step one.
  while (nextScripted < script.size() && script[nextScripted].TimeSeconds <= now + 1e-9) {
    const auto& e = script[nextScripted++];
    Vec2 at{e.X, e.Y};
    if (!e.ObjectPath.empty()) {
      // Looked up as the event plays, so the pointer goes to where the object is at this step, not
      // where it was when the script was read.
      const auto centre = ScreenCentreOf(world, e.ObjectPath);
      if (!centre) {
        if (error) *error = scriptName + ":" + std::to_string(e.Line) + ": no object \"@" + e.ObjectPath + "\"";
        return false;
      }
      at = *centre;
    }
    switch (e.EventKind) {
      case ScriptedInputEvent::Kind::Press: PointerDown(at.x, at.y); break;
      case ScriptedInputEvent::Kind::Move: PointerMove(at.x, at.y); break;
      case ScriptedInputEvent::Kind::Release: PointerUp(at.x, at.y); break;
      case ScriptedInputEvent::Kind::KeyDown: KeyDown(e.Key); break;
      case ScriptedInputEvent::Kind::KeyUp: KeyUp(e.Key); break;
      case ScriptedInputEvent::Kind::Wheel: Wheel(e.X); break;
      case ScriptedInputEvent::Kind::Focus: FocusChanged(e.On); break;
      case ScriptedInputEvent::Kind::Background: BackgroundChanged(e.On); break;
      case ScriptedInputEvent::Kind::Resize:
        // With a handler nothing is recorded here: the size enters the recording when
        // ScreenResized is called with what the window really became.
        if (resizeHandler) {
          resizeHandler(e.WidthPixels, e.HeightPixels);
        } else {
          ScreenResized(Screen::Of(world), e.WidthPixels, e.HeightPixels);
        }
        break;
    }
  }
  return true;
}

void InputFeed::PointerDown(float x, float y) {
  pointerHeld = true;
  // Kept so that ReleaseAll can lift the pointer where it last was.
  pointerPosition = {x, y};
  Record(ScriptedInputEvent::Kind::Press, x, y, {});
  input.FeedPointerDown(x, y);
}

void InputFeed::PointerMove(float x, float y) {
  pointerPosition = {x, y};
  Record(ScriptedInputEvent::Kind::Move, x, y, {});
  input.FeedPointerMove(x, y);
}

void InputFeed::PointerUp(float x, float y) {
  pointerHeld = false;
  pointerPosition = {x, y};
  Record(ScriptedInputEvent::Kind::Release, x, y, {});
  input.FeedPointerUp(x, y);
}

void InputFeed::KeyDown(const std::string& key) {
  keysDown.insert(key);
  Record(ScriptedInputEvent::Kind::KeyDown, 0, 0, key);
  input.FeedKeyDown(key);
}

void InputFeed::KeyUp(const std::string& key) {
  keysDown.erase(key);
  Record(ScriptedInputEvent::Kind::KeyUp, 0, 0, key);
  input.FeedKeyUp(key);
}

void InputFeed::Wheel(float steps) {
  // The step count travels in the event's X, where PlayScript reads it back.
  Record(ScriptedInputEvent::Kind::Wheel, steps, 0, {});
  input.FeedWheel(steps);
}

void InputFeed::ReleaseAll() {
  // Through the ordinary calls, so the recording holds exactly what Input is given.
  const std::set<std::string> held = std::move(keysDown);
  // A moved-from set has no promised contents, so it is emptied explicitly. The loop walks the
  // local copy because KeyUp erases from keysDown, which would invalidate an iterator into it.
  keysDown.clear();
  for (const auto& key : held) KeyUp(key);
  if (pointerHeld) PointerUp(pointerPosition.x, pointerPosition.y);
}

void InputFeed::FocusChanged(bool focused) {
  Record(ScriptedInputEvent::Kind::Focus, 0, 0, {}, focused);
  application.OnFocusChanged.Raise(focused);
}

void InputFeed::BackgroundChanged(bool inBackground) {
  Record(ScriptedInputEvent::Kind::Background, 0, 0, {}, inBackground);
  application.OnPauseChanged.Raise(inBackground);
}

void InputFeed::ScreenResized(Screen& screen, int widthPixels, int heightPixels) {
  screen.SetSize(widthPixels, heightPixels);
  ScriptedInputEvent event;
  event.EventKind = ScriptedInputEvent::Kind::Resize;
  // Read back from the screen after SetSize, so the recording holds the size the game sees rather
  // than the one asked for.
  event.WidthPixels = screen.WidthPixels();
  event.HeightPixels = screen.HeightPixels();
  Record(event);
}

void InputFeed::Record(ScriptedInputEvent::Kind kind, float x, float y, const std::string& key, bool on) {
  ScriptedInputEvent event;
  event.EventKind = kind;
  event.X = x;
  event.Y = y;
  event.Key = key;
  event.On = on;
  Record(event);
}

void InputFeed::Record(const ScriptedInputEvent& event) {
  if (!recording && !keepingInMemory) return;
  ScriptedInputEvent stamped = event;
  stamped.TimeSeconds = now;
  const std::string line = FormatInputEvent(stamped);
  // Once the cap would be passed, the whole copy is dropped and the flag stops it from starting
  // again, since a later, shorter line could otherwise leave a recording with a gap. With a cap of
  // 100 bytes and 90 held, a 20-byte line ends it, while one of 10 still fits. The file has no
  // such limit and goes on.
  if (keepingInMemory && !memoryOverflowed) {
    if (memory.size() + line.size() > memoryCap) {
      memoryOverflowed = true;
      memory = std::string();
    } else {
      memory += line;
    }
  }
  if (recording) std::fputs(line.c_str(), recording);
}

}  // namespace platform
