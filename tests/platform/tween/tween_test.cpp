#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "tests/platform/tween/tween_fixture.h"

namespace platform {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, FollowsEachEasingOnASteppedClockAndLandsExactlyOnTheEnd) {
  for (Ease ease : {Ease::Linear, Ease::InOutBounce, Ease::OutSine, Ease::InExpo}) {
    float value = -1.0f;
    int completions = 0;
    // 0.7 -> 0.1: from + (to - from) * 1 would miss 0.1 by a rounding step.
    TweenHandle tween = tweens.FloatFromTo(nullptr, 0.7f, 0.1f, 1.0f, [&value](float v) { value = v; })
                            .SetEase(ease)
                            .OnComplete([&completions] { ++completions; });
    for (int frame = 1; frame <= 8; ++frame) {
      world.Step(0.125);
      const float eased = EaseValue(ease, frame / 8.0f);
      EXPECT_NEAR(value, 0.7f + (0.1f - 0.7f) * eased, 1e-6f) << static_cast<int>(ease) << " frame " << frame;
      EXPECT_EQ(tween.IsPlaying(), frame < 8);
    }
    EXPECT_EQ(value, 0.1f);
    EXPECT_EQ(completions, 1);
    Frames(2);
    EXPECT_EQ(completions, 1);
  }
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

// Starts a move in its first OnUpdate, so the tween is made inside frame 1.
class Mover : public Component {
  PLATFORM_COMPONENT(Mover)
 public:
  bool Completed = false;
  void OnUpdate() override {
    if (made) return;
    made = true;
    Tweens::Of(*this).MoveTo(Object(), {3, 0, 0}, 0.75f).OnComplete([this] { Completed = true; });
  }

 private:
  bool made = false;
};

TEST_F(TweenTest, ATweenMadeInAFrameCountsTheFramesAfterItAndEndsInTheFirstFrameItsTimeIsUp) {
  auto& object = world.CreateObject("mover");
  auto& mover = object.AddComponent<Mover>();
  const float expectedX[] = {0, 1, 2, 3};  // frame 1 makes it; 0.25 s a frame; 0.75 s long
  for (int frame = 0; frame < 4; ++frame) {
    world.Step(0.25);
    EXPECT_FLOAT_EQ(object.LocalPosition.x, expectedX[frame]) << "frame " << frame + 1;
    EXPECT_EQ(mover.Completed, frame == 3) << "frame " << frame + 1;
  }
  EXPECT_EQ(object.LocalPosition.x, 3.0f);
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheDelayIsOver) {
  auto& object = world.CreateObject("o");
  tweens.MoveTo(object, {10, 0, 0}, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
  Frames(1);
  object.LocalPosition.x = 2;  // moved by someone else while the tween waits
  Frames(1);                   // 0.5 s: starts here, from 2
  EXPECT_EQ(Take(), (Lines{"start"}));
  EXPECT_EQ(object.LocalPosition.x, 2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(object.LocalPosition.x, 4.0f);
  Frames(3);
  EXPECT_EQ(object.LocalPosition.x, 10.0f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TweenTest, MoveScaleAndColourTweensDriveTheirValues) {
  auto& parent = world.CreateObject("parent");
  parent.LocalPosition = {10, 0, 0};
  auto& worldMover = world.CreateObject("worldMover", &parent);
  auto& localMover = world.CreateObject("localMover", &parent);
  Color tint{1, 0, 0, 1};  // stands in for a sprite's tint, written by another module
  tweens.MoveTo(worldMover, {12, 4, 0}, 0.5f);
  tweens.MoveLocalTo(localMover, {1, 1, 0}, 0.5f);
  tweens.ScaleTo(localMover, 3.0f, 0.5f);
  tweens.ColorTo(&parent, [&tint] { return tint; }, [&tint](Color c) { tint = c; }, Color{0, 0, 1, 0}, 0.5f);

  Frames(1);
  EXPECT_FLOAT_EQ(worldMover.WorldPosition().x, 11.0f);
  EXPECT_FLOAT_EQ(localMover.LocalPosition.y, 0.5f);
  EXPECT_FLOAT_EQ(localMover.LocalScale.x, 2.0f);
  EXPECT_FLOAT_EQ(tint.r, 0.5f);
  EXPECT_FLOAT_EQ(tint.a, 0.5f);

  Frames(1);
  EXPECT_EQ(worldMover.WorldPosition(), Vec3(12, 4, 0));
  EXPECT_EQ(worldMover.LocalPosition, Vec3(2, 4, 0));
  EXPECT_EQ(localMover.LocalPosition, Vec3(1, 1, 0));
  EXPECT_EQ(localMover.LocalScale, Vec3(3, 3, 3));
  EXPECT_EQ(tint, (Color{0, 0, 1, 0}));
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<float> values;  // after each quarter-second frame, linear 0 -> 1 over 1 s
  int completeFrame;          // 0: never
};

TEST_F(TweenTest, LoopsRepeatOrGoThereAndBack) {
  const LoopCase cases[] = {
      {"endless yoyo", kEndlessLoops, LoopType::Yoyo, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f}, 0},
      {"two yoyo loops", 2, LoopType::Yoyo, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, 0, 0}, 8},
      {"two restarts", 2, LoopType::Restart, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 1, 1, 1}, 8},
      {"endless restarts", kEndlessLoops, LoopType::Restart, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 0, .25f, .5f}, 0},
  };
  for (const auto& c : cases) {
    float value = -1.0f;
    int completeFrame = 0;
    int frame = 0;
    TweenHandle tween = tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&value](float v) { value = v; })
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&] { completeFrame = frame; });
    for (frame = 1; frame <= static_cast<int>(c.values.size()); ++frame) {
      world.Step(0.25);
      EXPECT_FLOAT_EQ(value, c.values[frame - 1]) << c.name << " frame " << frame;
    }
    EXPECT_EQ(completeFrame, c.completeFrame) << c.name;
    EXPECT_EQ(tween.IsPlaying(), c.completeFrame == 0) << c.name;
    tween.Kill();
  }
}

struct KillCase {
  const char* name;
  float delaySeconds;
  int loops;
  LoopType type;
  int framesBefore;
  bool complete;
  float expectedValue;
  Lines expectedCallbacks;  // from the kill on
};

TEST_F(TweenTest, KillStopsSilentlyOrJumpsToTheEnd) {
  const KillCase cases[] = {
      {"mid-way", 0, 1, LoopType::Restart, 2, false, 0.5f, {}},
      {"mid-way, completing", 0, 1, LoopType::Restart, 2, true, 1.0f, {"update", "complete"}},
      {"in its delay", 1, 1, LoopType::Restart, 1, false, -1.0f, {}},
      {"in its delay, completing", 1, 1, LoopType::Restart, 1, true, 1.0f, {"start", "update", "complete"}},
      {"endless yoyo going there, completing", 0, kEndlessLoops, LoopType::Yoyo, 2, true, 1.0f, {"update", "complete"}},
      {"endless yoyo coming back, completing", 0, kEndlessLoops, LoopType::Yoyo, 6, true, 0.0f, {"update", "complete"}},
      {"endless restarts, completing", 0, kEndlessLoops, LoopType::Restart, 6, true, 1.0f, {"update", "complete"}},
  };
  for (const auto& c : cases) {
    float value = -1.0f;
    TweenHandle tween = tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&value](float v) { value = v; })
                            .SetDelay(c.delaySeconds)
                            .SetLoops(c.loops, c.type)
                            .OnStart(Note("start"))
                            .OnUpdate(Note("update"))
                            .OnComplete(Note("complete"));
    Frames(c.framesBefore);
    Take();
    tween.Kill(c.complete);
    EXPECT_EQ(value, c.expectedValue) << c.name;
    EXPECT_EQ(Take(), c.expectedCallbacks) << c.name;
    EXPECT_FALSE(tween.IsPlaying()) << c.name;
    tween.Kill(true);  // a second kill of a dead tween does nothing
    Frames(8);
    EXPECT_EQ(value, c.expectedValue) << c.name;
    EXPECT_TRUE(Take().empty()) << c.name;
  }
}

TEST_F(TweenTest, KillAllWithOrWithoutCompletionSparesWhatItsCallbacksStart) {
  for (bool complete : {false, true}) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    TweenHandle later;
    tweens.MoveTo(a, {4, 0, 0}, 1.0f).OnComplete([&] {
      journal.push_back("a:complete");
      later = tweens.MoveTo(a, {0, 0, 0}, 1.0f);
    });
    tweens.ScaleTo(b, 2.0f, 1.0f).SetDelay(5).OnComplete(Note("b:complete"));
    SequenceHandle sequence = tweens.NewSequence().AppendInterval(2).OnComplete(Note("sequence:complete"));
    Frames(2);

    tweens.KillAll(complete);
    if (complete) {
      Lines done = Take();  // tweens in pool order, then sequences
      std::sort(done.begin(), done.end() - 1);
      EXPECT_EQ(done, (Lines{"a:complete", "b:complete", "sequence:complete"}));
      EXPECT_EQ(a.LocalPosition.x, 4.0f);
      EXPECT_EQ(b.LocalScale.x, 2.0f);
      EXPECT_TRUE(later.IsPlaying());
      EXPECT_EQ(tweens.PlayingCount(), 1u);
    } else {
      EXPECT_TRUE(Take().empty());
      EXPECT_FLOAT_EQ(a.LocalPosition.x, 2.0f);
      EXPECT_EQ(b.LocalScale.x, 1.0f);
      EXPECT_EQ(tweens.PlayingCount(), 0u);
    }
    EXPECT_FALSE(sequence.IsPlaying());
    tweens.KillAll();
    world.Destroy(a);
    world.Destroy(b);
    Frames(1);
  }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPausedAndGameTimeTweensStandStill) {
  float game = -1.0f;
  float unscaled = -1.0f;
  tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&game](float v) { game = v; });
  tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&unscaled](float v) { unscaled = v; })
      .SetUnscaledTime()
      .OnComplete(Note("unscaled:complete"));
  tweens.NewSequence().InsertCallback(0.5f, Note("unscaled sequence")).SetUnscaledTime();
  tweens.NewSequence().InsertCallback(0.5f, Note("game sequence"));

  world.Clock().TimeScale = 0.0f;
  Frames(4);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(game, 0.0f);  // started (no delay) but not moving
  EXPECT_EQ(Take(), (Lines{"unscaled sequence", "unscaled:complete"}));

  world.Clock().TimeScale = 0.5f;
  Frames(4);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_EQ(Take(), (Lines{"game sequence"}));
}

// One way to make a tween that belongs to `target`; it reports whether it still plays.
using MakeBoundTween = std::function<std::function<bool()>(TweenSystem&, SceneObject& target, int& writes,
                                                            TweenCallback onUpdate, TweenCallback onComplete)>;

TEST_F(TweenTest, ATweenOrSequenceDiesSilentlyWithItsTargetAndNeverTouchesItAgain) {
  const std::pair<const char*, MakeBoundTween> cases[] = {
      {"move", [](TweenSystem& ts, SceneObject& target, int&, TweenCallback u, TweenCallback c) {
         TweenHandle h = ts.MoveTo(target, {5, 5, 0}, 1.0f).OnUpdate(u).OnComplete(c);
         return std::function<bool()>([h] { return h.IsPlaying(); });
       }},
      {"scale", [](TweenSystem& ts, SceneObject& target, int&, TweenCallback u, TweenCallback c) {
         TweenHandle h = ts.ScaleTo(target, 4.0f, 1.0f).OnUpdate(u).OnComplete(c);
         return std::function<bool()>([h] { return h.IsPlaying(); });
       }},
      {"colour of a component", [](TweenSystem& ts, SceneObject& target, int& writes, TweenCallback u, TweenCallback c) {
         TweenHandle h = ts.ColorTo(&target, [] { return Color{}; }, [&writes](Color) { ++writes; }, Color{0, 0, 0, 0}, 1.0f)
                             .OnUpdate(u)
                             .OnComplete(c);
         return std::function<bool()>([h] { return h.IsPlaying(); });
       }},
      {"float bound to it", [](TweenSystem& ts, SceneObject& target, int& writes, TweenCallback u, TweenCallback c) {
         TweenHandle h = ts.FloatFromTo(nullptr, 0, 1, 1.0f, [&writes](float) { ++writes; })
                             .BindTo(target)
                             .OnUpdate(u)
                             .OnComplete(c);
         return std::function<bool()>([h] { return h.IsPlaying(); });
       }},
      {"sequence holding it", [](TweenSystem& ts, SceneObject& target, int&, TweenCallback u, TweenCallback c) {
         SequenceHandle s = ts.NewSequence()
                                .Append(ts.MoveTo(target, {5, 5, 0}, 1.0f).OnComplete(c))
                                .InsertCallback(0.75f, c)
                                .OnUpdate(u)
                                .OnComplete(c);
         return std::function<bool()>([s] { return s.IsPlaying(); });
       }},
  };
  // Asked at once, or not asked before the object is freed (between frames, so no pass sees it).
  for (const bool askedAtOnce : {true, false}) {
    for (const auto& [caseName, make] : cases) {
      const std::string name = std::string(caseName) + (askedAtOnce ? "" : ", freed unnoticed");
      auto& target = world.CreateObject("target");
      const std::uint32_t slot = target.Index();
      int writes = 0;
      auto isPlaying = make(tweens, target, writes, Note("update"), Note("complete"));
      Frames(1);
      EXPECT_EQ(Take(), (Lines{"update"})) << name;
      const int writesBefore = writes;

      world.Destroy(target);
      if (askedAtOnce) {
        EXPECT_FALSE(isPlaying()) << name;  // at once, before the object goes at the end of the frame
        Frames(1);
      } else {
        world.FlushDestroyed();
      }
      // Takes the freed slot, and usually the freed memory too.
      auto& successor = world.CreateObject("successor");
      EXPECT_EQ(successor.Index(), slot);
      Frames(8);
      EXPECT_FALSE(isPlaying()) << name;
      EXPECT_TRUE(Take().empty()) << name;
      EXPECT_EQ(writes, writesBefore) << name;
      EXPECT_EQ(successor.LocalPosition, Vec3()) << name;
      EXPECT_EQ(successor.LocalScale, Vec3::One()) << name;
      EXPECT_EQ(tweens.PlayingCount(), 0u) << name;
      world.Destroy(successor);
      Frames(1);
    }
  }
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensWhileTheSystemAdvances) {
  auto& object = world.CreateObject("o");
  float a = -1, b = -1, c = -1;
  TweenHandle tweenB;
  TweenHandle tweenC;
  // A's second update kills B, made after A and so not yet visited in that pass.
  int updatesOfA = 0;
  tweens.FloatFromTo(nullptr, 0, 1, 0.5f, [&a](float v) { a = v; })
                           .OnUpdate([&] {
                             if (++updatesOfA == 2) tweenB.Kill();
                           })
                           .OnComplete([&] {
                             // Made inside the pass: first advanced in the next frame.
                             tweenC = tweens.FloatFromTo(nullptr, 0, 1, 1.0f, [&c](float v) { c = v; })
                                          .OnStart(Note("c:start"));
                           });
  tweenB = tweens.FloatFromTo(nullptr, 0, 1, 1.0f, [&b](float v) { b = v; }).OnComplete(Note("b:complete"));
  // D kills itself in its first update: no later callback of it runs.
  TweenHandle tweenD = tweens.MoveTo(object, {8, 0, 0}, 1.0f).OnComplete(Note("d:complete"));
  tweenD.OnUpdate([tweenD, this] {
    journal.push_back("d:update");
    tweenD.Kill();
  });
  // E completes itself from its update: its update is not re-entered, it completes once.
  tweens.FloatFromTo(nullptr, 0, 1, 1.0f, [](float) {}).OnComplete(Note("e:complete"));
  TweenHandle tweenE = tweens.FloatFromTo(nullptr, 0, 1, 1.0f, [](float) {}).OnComplete(Note("e2:complete"));
  tweenE.OnUpdate([tweenE, this] {
    journal.push_back("e2:update");
    tweenE.Kill(true);
  });

  Frames(1);
  EXPECT_EQ(Take(), (Lines{"d:update", "e2:update", "e2:complete"}));
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(object.LocalPosition.x, 2.0f);

  Frames(1);  // A completes (0.5 s) and kills B on the way
  EXPECT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FALSE(tweenB.IsPlaying());
  EXPECT_TRUE(tweenC.IsPlaying());
  EXPECT_EQ(c, -1.0f);  // not advanced in the pass that made it
  EXPECT_TRUE(Take().empty());

  Frames(1);  // C counts from the frame it was made in
  EXPECT_EQ(Take(), (Lines{"c:start"}));
  EXPECT_FLOAT_EQ(c, 0.25f);
  EXPECT_FLOAT_EQ(object.LocalPosition.x, 2.0f);
  Frames(8);
  EXPECT_EQ(Take(), (Lines{"e:complete"}));
}

TEST_F(TweenTest, ACallbackMayDestroyTheTargetOrKillEverything) {
  auto& object = world.CreateObject("o");
  int updates = 0;
  tweens.MoveTo(object, {4, 0, 0}, 1.0f)
      .OnUpdate([&] {
        if (++updates == 2) world.Destroy(object);
      })
      .OnComplete(Note("complete"));
  float other = -1;
  tweens.FloatFromTo(nullptr, 0, 1, 1.0f, [&other](float v) { other = v; })
      .SetDelay(0.5f)
      .OnStart([this] { tweens.KillAll(); })
      .OnUpdate(Note("other:update"))
      .OnComplete(Note("other:complete"));
  Frames(8);
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(other, -1.0f);  // killed by its own start callback before taking a value
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(TweenTest, OldHandlesNeverReachTheTweenThatReusesTheirSlot) {
  TweenHandle none;
  EXPECT_FALSE(none.IsPlaying());
  none.Kill(true);

  float first = -1;
  TweenHandle old = tweens.FloatFromTo(nullptr, 0, 1, 0.25f, [&first](float v) { first = v; });
  Frames(2);  // finished, then its slot is freed
  float second = -1;
  TweenHandle fresh = tweens.FloatFromTo(nullptr, 0, 1, 1.0f, [&second](float v) { second = v; });
  EXPECT_FALSE(old.IsPlaying());
  old.SetLoops(kEndlessLoops).OnComplete(Note("wrong")).Kill();
  EXPECT_TRUE(fresh.IsPlaying());
  Frames(4);
  EXPECT_EQ(second, 1.0f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Tweens::Of(world).PlayingCount(), 0u);
  EXPECT_EQ(world.GetSystem<TweenSystem>(), &tweens);
}

TEST(TweenPassTest, AnObjectThatGameCodeDestroysInAPassIsNotReachedLaterInThatPass) {
  // Any code of the game's that a tween runs may destroy an object that tweens later in the same
  // pass move or are bound to: those stop at once, while the rest play on. Each destroyer acts in
  // the second frame, when the tweens after it are past their start.
  using Make = std::function<void(TweenSystem&, TweenCallback destroy)>;
  const std::pair<const char*, Make> cases[] = {
      {"OnStart", [](TweenSystem& ts, TweenCallback destroy) { ts.FloatFromTo(nullptr, 0, 1, 1.0f, [](float) {}).SetDelay(0.5f).OnStart(destroy); }},
      {"OnUpdate", [](TweenSystem& ts, TweenCallback destroy) { ts.FloatFromTo(nullptr, 0, 1, 1.0f, [](float) {}).OnUpdate(destroy); }},
      {"OnComplete", [](TweenSystem& ts, TweenCallback destroy) { ts.FloatFromTo(nullptr, 0, 1, 0.5f, [](float) {}).OnComplete(destroy); }},
      {"a value setter", [](TweenSystem& ts, TweenCallback destroy) { ts.FloatFromTo(nullptr, 0, 1, 1.0f, [destroy](float) { destroy(); }); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    World world;  // its own, so that the tweens below come after the destroyer in the pass
    TweenSystem& tweens = Tweens::Of(world);
    Lines journal;
    auto note = [&journal](const char* line) { return [&journal, line] { journal.push_back(line); }; };
    SceneObject& victim = world.CreateObject("victim");
    SceneObject& bystander = world.CreateObject("bystander");
    make(tweens, [&world, &victim] {
      if (world.Clock().FrameCount == 2 && !victim.IsDestroyed()) world.Destroy(victim);
    });
    tweens.MoveTo(victim, {4, 0, 0}, 1.0f).OnUpdate(note("moved"));
    tweens.FloatFromTo(nullptr, 0, 1, 1.0f, [](float) {}).BindTo(victim).OnUpdate(note("bound"));
    tweens.MoveTo(bystander, {4, 0, 0}, 1.0f).OnUpdate(note("bystander"));
    for (int i = 0; i < 3; ++i) world.Step(0.25);
    EXPECT_EQ(journal, (Lines{"moved", "bound", "bystander", "bystander", "bystander"}));
    EXPECT_EQ(bystander.LocalPosition, Vec3(3, 0, 0));
  }
}

// Makes tweens from its OnDestroy, when its object is destroyed already but not yet freed.
class Farewell : public Component {
  PLATFORM_COMPONENT(Farewell)
 public:
  SceneObject* Other = nullptr;
  Lines* Journal = nullptr;
  void OnDestroy() override {
    Lines* journal = Journal;
    Tweens::Of(*this).MoveTo(*Other, {4, 0, 0}, 1.0f);  // bound to this object
    TweenSystem& tweens = Tweens::Of(GetWorld());
    tweens.FloatFromTo(nullptr, 0, 1, 1.0f, [journal](float) { journal->push_back("bound"); }).BindTo(Object());
    tweens.ColorTo(&Object(), [] { return Color{}; }, [journal](Color) { journal->push_back("owned"); }, Color{}, 1.0f);
  }
};

TEST_F(TweenTest, TweensGivenAnObjectDestroyedAlreadyDieAtTheirFirstPassUntouched) {
  // Made after the frame's pass has looked at every object, with nothing destroyed after them:
  // they die by what they were given, not by a destroy the next pass could notice.
  SceneObject& other = world.CreateObject("other");
  SceneObject& leaving = world.CreateObject("leaving");
  Farewell& farewell = leaving.AddComponent<Farewell>();
  farewell.Other = &other;
  farewell.Journal = &journal;
  Frames(1);
  world.Destroy(leaving);
  Frames(4);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(other.LocalPosition, Vec3());
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

}  // namespace
}  // namespace platform
