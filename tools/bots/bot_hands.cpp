/*
 * Turns gestures into one flat queue of steps, each holding an event and the frames to wait after
 * the step before it. The gesture methods only append to the queue. FeedFrame, run once per engine
 * frame, counts down the front step's wait and passes what falls due to the input feed.
 */
#include "tools/bots/bot_hands.h"

#include <algorithm>

namespace eatery::bots {

BotHands::BotHands(platform::Input& input, double frameStepSeconds) : feed(input), stepSeconds(frameStepSeconds) {}

void BotHands::Push(int waitFrames, Kind kind, platform::Vec2 at, std::string key) {
  Step step;
  step.WaitFrames = std::max(0, waitFrames);
  step.StepKind = kind;
  step.At = at;
  step.KeyName = std::move(key);
  steps.push_back(std::move(step));
}

// If the press is fed in frame 10, the release follows in frame 12 and a gesture queued behind the
// tap can start in frame 14.
void BotHands::Tap(platform::Vec2 at) {
  Push(0, Kind::Press, at);
  Push(2, Kind::Release, at);
  Push(2, Kind::None);
}

void BotHands::Drag(const std::vector<platform::Vec2>& points, int framesPerLeg) {
  if (points.empty()) return;
  framesPerLeg = std::max(1, framesPerLeg);
  Push(0, Kind::Press, points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    const platform::Vec2 a = points[i - 1];
    const platform::Vec2 b = points[i];
    for (int f = 1; f <= framesPerLeg; ++f) {
      // t ends at 1, so each leg finishes on its point: from x 0 to 12 in 6 frames the moves are
      // 2, 4, 6, 8, 10 and 12.
      const float t = static_cast<float>(f) / static_cast<float>(framesPerLeg);
      Push(1, Kind::Move, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  Push(3, Kind::Release, points.back());
  Push(2, Kind::None);
}

void BotHands::Press(platform::Vec2 at) { Push(0, Kind::Press, at); }
void BotHands::MoveTo(platform::Vec2 at) { Push(1, Kind::Move, at); }
void BotHands::Release(platform::Vec2 at) { Push(1, Kind::Release, at); }

void BotHands::Key(const std::string& name) {
  Push(0, Kind::KeyDown, {}, name);
  Push(2, Kind::KeyUp, {}, name);
  Push(2, Kind::None);
}

void BotHands::Wait(int frames) { Push(frames, Kind::None); }

// A sum of 0 can still leave steps to feed, such as a lone Press.
int BotHands::FramesQueued() const {
  int frames = 0;
  for (const Step& step : steps) frames += step.WaitFrames;
  return frames;
}

void BotHands::FeedFrame(std::int64_t framesRun) {
  // Half a step before the frame's own time: the script reader plays an event at the first
  // frame whose time has reached it, and the printed time may round either way.
  feed.SetTime((static_cast<double>(framesRun) + 0.5) * stepSeconds);
  while (!steps.empty()) {
    Step& step = steps.front();
    // A waiting step uses up the whole frame, while steps with no wait left are fed together in
    // the same one.
    if (step.WaitFrames > 0) {
      --step.WaitFrames;
      return;
    }
    switch (step.StepKind) {
      case Kind::Press: feed.PointerDown(step.At.x, step.At.y); break;
      case Kind::Move: feed.PointerMove(step.At.x, step.At.y); break;
      case Kind::Release: feed.PointerUp(step.At.x, step.At.y); break;
      case Kind::KeyDown: feed.KeyDown(step.KeyName); break;
      case Kind::KeyUp: feed.KeyUp(step.KeyName); break;
      case Kind::None: break;
    }
    // Counted before the pop, which ends the life of the step referred to.
    if (step.StepKind != Kind::None) ++eventsFed;
    steps.pop_front();
  }
}

}  // namespace eatery::bots
