// A bot's hands: the pointer and key gestures a bot plays, fed frame by frame through an input
// feed over the engine's Input (the road a window's events take), and written as an --input
// script so the run replays in the program.
//
// Gestures queue and play in order, one step per frame at most apart: a tap is a press, two
// frames held, a release and two frames' rest; a drag presses at the first point, moves through
// the others a few frames a leg, holds and releases at the last. FeedFrame is called once before
// each engine frame; what it feeds takes effect in that frame. Each event is stamped half a step
// before the frame it lands in, so the script's reader plays it on that same frame.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/app/input_feed.h"
#include "platform/core/vec.h"

namespace platform {
class Input;
}

namespace eatery::bots {

class BotHands {
 public:
  // `stepSeconds`: the engine's fixed frame step.
  BotHands(platform::Input& input, double stepSeconds);

  // Writes every event fed from now on to `path` in the input-script format.
  bool OpenRecording(const std::string& path, std::string* error) { return feed.OpenRecording(path, error); }
  bool CloseRecording(std::string* error) { return feed.CloseRecording(error); }

  void Tap(platform::Vec2 at);
  // Press at points[0], move through the rest (`framesPerLeg` frames from one point to the
  // next), hold 3 frames, release at the last point. One point: a long press in place.
  void Drag(const std::vector<platform::Vec2>& points, int framesPerLeg = 6);
  void Press(platform::Vec2 at);
  void MoveTo(platform::Vec2 at);
  void Release(platform::Vec2 at);
  // A key pressed and let go two frames later.
  void Key(const std::string& name);
  void Wait(int frames);

  // Whether gestures are still queued.
  bool Busy() const { return !steps.empty(); }
  // Frames until the queue is empty (the bot decides again then).
  int FramesQueued() const;
  // Feeds the events due in the frame about to run; `framesRun` is how many frames the engine
  // has run so far.
  void FeedFrame(std::int64_t framesRun);
  std::int64_t EventsFed() const { return eventsFed; }

 private:
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, None };
  struct Step {
    int WaitFrames = 0;  // frames to let pass before this step
    Kind StepKind = Kind::None;
    platform::Vec2 At;
    std::string KeyName;
  };
  void Push(int waitFrames, Kind kind, platform::Vec2 at = {}, std::string key = {});

  platform::InputFeed feed;
  double stepSeconds;
  std::deque<Step> steps;
  std::int64_t eventsFed = 0;
};

}  // namespace eatery::bots
