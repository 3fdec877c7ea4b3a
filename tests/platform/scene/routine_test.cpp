// The routine scheduler's tick on the stepped clock: many routines resume in the order they were
// started, each in the frame its wait ends; one started or stopped by another routine, or whose
// object another routine destroys, takes its turn exactly as if the tick had visited it alone.
// Run under the sanitizer preset, a routine that reached a freed component fails there.
#include "platform/scene/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

// Every resume, as "frame:name", frames counted from frameZero.
Lines resumed;
std::int64_t frameZero = 0;

class Sleeper : public Component {
  PLATFORM_COMPONENT(Sleeper)
 public:
  SceneObject* Victim = nullptr;  // destroyed by this one's routine when it resumes
  RoutineHandle Doomed;           // stopped by it
  bool StartsAnother = false;     // it starts a routine that waits a millisecond
  bool StartsInOnDestroy = false;
  bool NotesBeginnings = false;   // notes each routine's start too

  void OnDestroy() override {
    if (StartsInOnDestroy) StartRoutine(Wait(this, "from OnDestroy", 1, 0.0f));
  }

  static Routine Wait(Sleeper* self, std::string name, int frames, float seconds) {
    if (self->NotesBeginnings) self->Note(name + " begins");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    if (seconds > 0.0f) co_await WaitSeconds(seconds);
    self->Note(name);
    if (self->Victim) self->GetWorld().Destroy(*self->Victim);
    if (self->Doomed.IsSet()) self->StopRoutine(self->Doomed);
    if (self->StartsAnother) self->StartRoutine(Wait(self, name + "'", 0, 0.001f));
  }

 private:
  void Note(const std::string& name) {
    resumed.push_back(std::to_string(GetWorld().Clock().FrameCount - frameZero) + ":" + name);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void Restart() {
    resumed.clear();
    frameZero = world.Clock().FrameCount;
  }
  Sleeper& Make(const char* name) { return world.CreateObject(name).AddComponent<Sleeper>(); }
  RoutineHandle Start(Sleeper& sleeper, std::string name, int frames, float seconds) {
    return sleeper.StartRoutine(Sleeper::Wait(&sleeper, std::move(name), frames, seconds));
  }
  // Quarter-second frames: every wait below is exact in binary.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.25);
  }

  World world;
};

TEST_F(RoutineTest, ManyRoutinesResumeInStartOrderEachInTheFrameItsWaitEnds) {
  // More routines than a tick looks at in one stride, with waits of frames and of seconds mixed,
  // so that the due ones are scattered among ones still waiting. Started between frames, a
  // routine counts its wait from the frame after the next.
  Sleeper& sleeper = Make("sleeper");
  Lines byFrame[7];
  for (int i = 0; i < 29; ++i) {
    const std::string name = "r" + std::to_string(i);
    const int frames = i % 3 == 0 ? 1 + i % 4 : 0;
    const int quarters = i % 3 == 0 ? 0 : 1 + i % 5;
    Start(sleeper, name, frames, 0.25f * static_cast<float>(quarters));
    const int frame = 1 + frames + quarters;
    byFrame[frame].push_back(std::to_string(frame) + ":" + name);
  }
  Lines expected;
  for (const Lines& frame : byFrame) expected.insert(expected.end(), frame.begin(), frame.end());
  Frames(7);
  EXPECT_EQ(resumed, expected);
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

// At the game's 1/60 s step a wait of whole frames' worth of seconds ends on exactly that frame,
// however long: a float countdown ended 2, 2.5, 3 and 4 s a frame late (its rounding outgrew
// any slack), and where it lands depends on how the build rounds. Others end on the first frame
// that reaches them. Waits started between frames count from the frame after the next.
TEST_F(RoutineTest, WaitsOfSecondsEndOnTheFrameTheirTimeIsReachedAtSixtyFramesASecond) {
  Sleeper& sleeper = Make("sleeper");
  struct Case {
    float seconds;
    int frame;
  };
  const Case cases[] = {{0.05f, 4}, {0.5f, 31},   {1.0f, 61},      {2.0f, 121}, {2.5f, 151},
                        {3.0f, 181}, {4.0f, 241}, {100.0f, 6001}, {0.001f, 2}, {1.01f, 62}};
  Lines expected;
  for (const Case& c : cases) Start(sleeper, std::to_string(c.seconds), 0, c.seconds);
  for (const Case& c : cases) expected.push_back(std::to_string(c.frame) + ":" + std::to_string(c.seconds));
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a) < std::stoi(b);
  });
  for (int i = 0; i < 6001; ++i) world.Step(1.0 / 60.0);
  EXPECT_EQ(resumed, expected);
}

TEST_F(RoutineTest, WhatARoutineDoesToALaterOneInTheSameTickTakesEffectAtOnce) {
  struct Case {
    const char* what;
    bool destroys;  // the earlier routine destroys the later one's object
    Lines expected;
  };
  const Case cases[] = {
      {"destroys its object", true, {"2:killer"}},
      {"stops it by its handle", false, {"2:killer", "3:bystander"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Sleeper& killer = Make("killer");
    Sleeper& victim = Make("victim");
    Start(killer, "killer", 1, 0.0f);
    const RoutineHandle doomed = Start(victim, "victim", 1, 0.0f);  // due in the same tick, later
    Start(victim, "bystander", 0, 0.5f);
    if (c.destroys) {
      killer.Victim = &victim.Object();
    } else {
      killer.Doomed = doomed;
    }
    Frames(4);
    EXPECT_EQ(resumed, c.expected);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    world.Destroy(killer.Object());
    if (!c.destroys) world.Destroy(victim.Object());
    Frames(1);
  }
}

TEST_F(RoutineTest, ARoutineStartedByAnotherDuringATickWaitsForTheNextTick) {
  Sleeper& first = Make("first");
  first.StartsAnother = true;
  Start(first, "a", 1, 0.0f);
  Sleeper& later = Make("later");  // after it in the tick: due in the same one
  Start(later, "b", 1, 0.0f);
  Frames(2);
  EXPECT_EQ(resumed, (Lines{"2:a", "2:b"}));
  Frames(1);  // a' waits a millisecond, counted from the frame after the one it started in
  EXPECT_EQ(resumed, (Lines{"2:a", "2:b", "3:a'"}));
  EXPECT_EQ(world.Routines().RunningCount(), 1u);  // a'' waits on
}

TEST_F(RoutineTest, ARoutineStartedInOnDestroyRunsToItsFirstWaitAndNoFurther) {
  Sleeper& sleeper = Make("sleeper");
  sleeper.StartsInOnDestroy = true;
  sleeper.NotesBeginnings = true;
  Frames(1);
  world.Destroy(sleeper.Object());
  Frames(3);  // freed at the end of the first of these frames
  EXPECT_EQ(resumed, (Lines{"2:from OnDestroy begins"}));
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST(RoutineSchedulerTest, AStoppedRoutineOfAFreedComponentIsLeftAloneUntilItsEntryGoes) {
  // A routine destroys an object whose routine the tick has passed already: that routine is
  // stopped at the frame's end, its component freed, and its entry goes at the next tick.
  // Destroying the world before then (as a scene change in that frame does) sweeps for destroyed
  // owners again, and must not read the freed component.
  auto world = std::make_unique<World>();
  resumed.clear();
  frameZero = world->Clock().FrameCount;
  Sleeper& first = world->CreateObject("first").AddComponent<Sleeper>();
  Sleeper& second = world->CreateObject("second").AddComponent<Sleeper>();
  first.StartRoutine(Sleeper::Wait(&first, "first", 0, 10.0f));
  second.Victim = &first.Object();
  second.StartRoutine(Sleeper::Wait(&second, "second", 1, 0.0f));
  world->Step(0.25);
  world->Step(0.25);
  // The second routine ran out and destroyed the first's object, whose routine is stopped with it
  // (it never resumes) though its entry is still in the scheduler.
  EXPECT_EQ(resumed, (Lines{"2:second"}));
  EXPECT_EQ(world->Routines().RunningCount(), 0u);
  EXPECT_EQ(world->FindByPath("first"), nullptr);
  world.reset();  // under the address sanitizer, reading the freed component here is the fault
  EXPECT_EQ(resumed, (Lines{"2:second"}));
}

}  // namespace
}  // namespace platform
