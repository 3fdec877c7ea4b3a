/*
 * Plays sequences of tweens and callbacks on a stepped clock and checks what ran, in which order,
 * and which values were written. Callbacks made by Note append a line to the fixture's journal,
 * Frames moves the world on by quarter seconds, and Take empties the journal, so a check sees just
 * what ran since the previous Take. The cases go from plain timelines through delays and loops to
 * kills from outside and from inside a callback.
 */
#include "platform/tween/sequence_handle.h"

#include <gtest/gtest.h>

#include "tests/platform/tween/tween_fixture.h"

namespace platform {
namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, InsertedTweensAndCallbacksRunInTimelineOrder) {
  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b");
  float c = -1;
  int updates = 0;
  // Insert places an item at a given time, while Append and AppendCallback place it at the current
  // end. The move fills 0 to 0.5 s and the scale 0.25 to 0.75 s, so "at 0.75" lands where the
  // scale ends. The float then fills 0.75 to 1 s, which gives the duration of 1.
  SequenceHandle sequence =
      tweens.NewSequence()
          .Insert(0, tweens.MoveTo(a, {1, 0, 0}, 0.5f).OnStart(Note("a:start")).OnComplete(Note("a:complete")))
          .Insert(0.25f, tweens.ScaleTo(b, 2.0f, 0.5f).OnStart(Note("b:start")).OnComplete(Note("b:complete")))
          .InsertCallback(0.5f, Note("at 0.5"))
          .AppendCallback(Note("at 0.75"))
          .Append(tweens.FloatFromTo(nullptr, 0, 1, 0.25f, [&c](float v) { c = v; })
                      .OnStart(Note("c:start"))
                      .OnComplete(Note("c:complete")))
          .OnStart(Note("sequence:start"))
          .OnUpdate([&updates] { ++updates; })
          .OnComplete(Note("sequence:complete"));
  EXPECT_FLOAT_EQ(sequence.DurationSeconds(), 1.0f);

  struct Frame {
    Lines callbacks;
    float ax, bScale, c;
  };
  // One row per frame, at 0.25, 0.5, 0.75 and 1 s. At 0.5 s the scale is halfway from 1 to 2,
  // hence 1.5. The float keeps its initial -1 until its start at 0.75 s writes 0.
  const Frame frames[] = {
      {{"sequence:start", "a:start", "b:start"}, 0.5f, 1.0f, -1.0f},
      {{"a:complete", "at 0.5"}, 1.0f, 1.5f, -1.0f},  // c is the sequence's to drive: not yet
      {{"b:complete", "at 0.75", "c:start"}, 1.0f, 2.0f, 0.0f},
      {{"c:complete", "sequence:complete"}, 1.0f, 2.0f, 1.0f},
  };
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    EXPECT_EQ(Take(), frames[i].callbacks) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(a.LocalPosition.x, frames[i].ax) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(b.LocalScale.x, frames[i].bScale) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(c, frames[i].c) << "frame " << i + 1;
  }
  EXPECT_EQ(updates, 4);
  EXPECT_FALSE(sequence.IsPlaying());
  Frames(4);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(SequenceTest, EachTweenTakesItsStartValueWhenTheSequenceReachesIt) {
  auto& o = world.CreateObject("o");
  tweens.NewSequence()
      .SetDelay(0.5f)
      .Append(tweens.MoveTo(o, {2, 0, 0}, 0.5f))
      .Append(tweens.MoveTo(o, {2, 4, 0}, 0.5f));  // from where the first one ends
  // Two frames of delay, then two per move. At 1.25 s the second move is halfway from (2, 0) to
  // (2, 4), giving (2, 2). Had it taken its start when it was made, at (0, 0), x would have fallen
  // back to 1 there.
  const Vec3 expected[] = {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 4}, {2, 4}};
  for (const Vec3& position : expected) {
    Frames(1);
    EXPECT_FLOAT_EQ(o.LocalPosition.x, position.x);
    EXPECT_FLOAT_EQ(o.LocalPosition.y, position.y);
  }
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineAndItsCallbacks) {
  float v = -1;
  tweens.NewSequence()
      .Append(tweens.FloatFromTo(nullptr, 0, 1, 0.5f, [&v](float x) { v = x; })
                  .OnStart(Note("tween:start"))
                  .OnComplete(Note("tween:complete")))
      .AppendCallback(Note("end"))
      .InsertCallback(0, Note("begin"))
      .SetLoops(2, LoopType::Restart)
      .OnComplete(Note("sequence:complete"));
  // The tween and "begin" both sit at 0 s and run in the order they were added, not callbacks
  // first.
  const Lines callbacks[] = {
      {"tween:start", "begin"},
      {"tween:complete", "end", "tween:start", "begin"},  // the second loop begins at once
      {},
      {"tween:complete", "end", "sequence:complete"},
  };
  // Frame 2 ends the first loop at 1, but the second loop's start overwrites that with 0 in the
  // same frame.
  const float values[] = {0.5f, 0.0f, 0.5f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    EXPECT_EQ(Take(), callbacks[i]) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(v, values[i]) << "frame " << i + 1;
  }
}

TEST_F(SequenceTest, YoyoLoopsPlayEveryOtherLoopBackwards) {
  float v = -1;
  SequenceHandle sequence = tweens.NewSequence()
                                .Append(tweens.FloatFromTo(nullptr, 0, 1, 0.5f, [&v](float x) { v = x; })
                                            .OnStart(Note("tween:start"))
                                            .OnComplete(Note("tween:complete")))
                                .InsertCallback(0.25f, Note("middle"))
                                .SetLoops(kEndlessLoops, LoopType::Yoyo);
  // Backwards the values run back and "middle" runs as it is passed; the tween's own callbacks wait
  // for the next forward loop.
  const Lines callbacks[] = {{"tween:start", "middle"}, {"tween:complete"}, {"middle"}, {"tween:start"}, {"middle"}};
  // The backward loop ends at 1 s, in frame 4, and the next forward loop begins in that frame, so
  // "tween:start" is noted while the value is 0.
  const float values[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f};
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_EQ(Take(), callbacks[i]) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(v, values[i]) << "frame " << i + 1;
  }
  EXPECT_TRUE(sequence.IsPlaying());
}

struct SequenceKillCase {
  const char* name;
  int loops;
  int framesBefore;
  bool complete;
  Lines callbacks;  // from the kill on
  // Where the kill must leave the object's x and the float; -1 means the float was never written.
  float x, v;
};

TEST_F(SequenceTest, KillStopsItOrPlaysTheRestAtOnce) {
  // The move fills 0 to 0.5 s, the callback sits at 0.5 s and the float fills 0.5 to 1 s. Five
  // frames of yoyo reach 1.25 s, a quarter second into the way back. Completing there takes the
  // float to 0, passes the callback and returns the move to 0, without starting another loop.
  const SequenceKillCase cases[] = {
      {"mid-way", 1, 1, false, {}, 1.0f, -1.0f},
      {"mid-way, completing", 1, 1, true,
       {"move:complete", "callback", "float:start", "float:complete", "sequence:complete"}, 2.0f, 1.0f},
      // Endless yoyo, killed on the way back: the rest of that loop runs back to the start.
      {"endless yoyo coming back, completing", kEndlessLoops, 5, true, {"callback", "sequence:complete"}, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    auto& o = world.CreateObject("o");
    float v = -1;
    SequenceHandle sequence = tweens.NewSequence()
                                  .Append(tweens.MoveTo(o, {2, 0, 0}, 0.5f).OnComplete(Note("move:complete")))
                                  .AppendCallback(Note("callback"))
                                  .Append(tweens.FloatFromTo(nullptr, 0, 1, 0.5f, [&v](float x) { v = x; })
                                              .OnStart(Note("float:start"))
                                              .OnComplete(Note("float:complete")))
                                  .SetLoops(c.loops, LoopType::Yoyo)
                                  .OnComplete(Note("sequence:complete"));
    Frames(c.framesBefore);
    // Drops what ran before the kill, leaving the kill's own callbacks to compare.
    Take();
    sequence.Kill(c.complete);
    EXPECT_EQ(Take(), c.callbacks) << c.name;
    EXPECT_FLOAT_EQ(o.LocalPosition.x, c.x) << c.name;
    EXPECT_FLOAT_EQ(v, c.v) << c.name;
    EXPECT_FALSE(sequence.IsPlaying()) << c.name;
    Frames(4);
    EXPECT_TRUE(Take().empty()) << c.name;
    EXPECT_FLOAT_EQ(o.LocalPosition.x, c.x) << c.name;
    world.Destroy(o);
  }
}

TEST_F(SequenceTest, ATweenKilledInsideASequenceLeavesItAndTheSequencePlaysOn) {
  for (bool complete : {false, true}) {
    auto& o = world.CreateObject("o");
    TweenHandle inner = tweens.MoveTo(o, {4, 0, 0}, 1.0f).OnComplete(Note("inner:complete"));
    tweens.NewSequence().Append(inner).InsertCallback(0.75f, Note("callback")).OnComplete(Note("sequence:complete"));
    // A quarter of the 1 s move puts x at 1. A plain kill leaves it there, while a completing one
    // jumps to 4 and notes "inner:complete" at once.
    Frames(1);
    inner.Kill(complete);
    EXPECT_EQ(Take(), complete ? Lines{"inner:complete"} : Lines{});
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"callback", "sequence:complete"}));
    EXPECT_FLOAT_EQ(o.LocalPosition.x, complete ? 4.0f : 1.0f);
    world.Destroy(o);
  }
}

TEST_F(SequenceTest, ItsCallbacksMayKillItCompleteItOrStartAnother) {
  // Declared before the sequences are built because the callbacks capture the handles by reference
  // and read them when they run, after the assignment.
  SequenceHandle killed;
  SequenceHandle started;
  // Both callbacks are due at 0.25 s, yet the kill in the first stops the second and the
  // completion callback, even within the same frame.
  killed = tweens.NewSequence()
               .InsertCallback(0.25f,
                               [&] {
                                 journal.push_back("first");
                                 started = tweens.NewSequence().AppendCallback(Note("new sequence"));
                                 killed.Kill();
                               })
               .InsertCallback(0.25f, Note("never"))
               .OnComplete(Note("never"));
  SequenceHandle completed;
  // Completing from its own callback at 0 s plays the rest at once: "b", due at 1 s, and "done"
  // come in the first frame, and "a" is not repeated.
  completed = tweens.NewSequence()
                  .InsertCallback(0, [&] {
                    journal.push_back("a");
                    completed.Kill(true);
                  })
                  .InsertCallback(1, Note("b"))
                  .OnComplete(Note("done"));
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"first", "a", "b", "done"}));
  EXPECT_FALSE(killed.IsPlaying());
  EXPECT_FALSE(completed.IsPlaying());
  EXPECT_TRUE(started.IsPlaying());
  Frames(1);  // made inside the pass: plays from the next frame
  EXPECT_EQ(Take(), (Lines{"new sequence"}));
  Frames(4);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace platform
