// The sequences' part of the tween system: building timelines, their liveness and their pass.
#include <algorithm>
#include <utility>

#include "platform/core/assert.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system_impl.h"

namespace platform {
namespace {

using tween_detail::kTimeEpsilon;
using tween_detail::Run;

// A sequence far shorter than a frame would otherwise spin; the rest is caught up next frame.
constexpr int kMaxLoopsPerPass = 1000;

// If the bounds ever cross, `high` wins.
double Clamp(double value, double low, double high) { return std::min(high, std::max(low, value)); }

}  // namespace

// ---- building -----------------------------------------------------------------------------------

SequenceHandle TweenSystemImpl::NewSequence() {
  std::uint32_t index;
  // Released slots are used first, because the pool never shrinks. A new slot's index is the
  // pool's size before Add.
  if (!freeSequences.empty()) {
    index = freeSequences.back();
    freeSequences.pop_back();
  } else {
    index = static_cast<std::uint32_t>(sequences.size());
    sequences.Add();
  }
  SequenceData& q = sequences[index];
  q.state = State::Alive;
  q.bornFrame = world.Clock().FrameCount;
  // A sequence made by a callback during a pass carries that pass's number, and AdvanceSequences
  // leaves it alone until the next pass.
  q.bornPass = advancing ? passNumber : 0;
  q.serial = nextSerial++;
  return SequenceHandle(this, index, q.generation);
}

void TweenSystemImpl::AddToSequence(std::uint32_t index, std::uint32_t generation, double atSeconds,
                                    TweenHandle tween) {
  SequenceData* q = LiveSequence(index, generation);
  if (!q) return;
  PLATFORM_ASSERT(!q->started, "add tweens to a sequence before it starts playing (in the frame it is made)");
  PLATFORM_ASSERT(tween.system == this || tween.system == nullptr,
                  "a tween from another world's tween system cannot join this sequence");
  // A default or finished tween handle is ignored without an assert, so the timeline stays as it
  // was.
  TweenData* t = tween.system ? LiveTween(tween.index, tween.generation) : nullptr;
  if (!t) return;
  PLATFORM_ASSERT(t->sequence == kNone && !t->started,
                  "a tween joins one sequence, before it starts: add it in the frame it is made");
  PLATFORM_ASSERT(t->loops != kEndlessLoops,
                  "an endless tween cannot be inside a sequence: set the loops on the sequence instead");
  t->sequence = index;
  Entry entry;
  entry.atSeconds = std::max(0.0, atSeconds);
  // The tween's own delay and loops count: placed at 1 s with a delay of 0.5 and 2 loops of 0.25
  // s, it ends at 2 s.
  entry.endSeconds = entry.atSeconds + t->delaySeconds + t->loops * static_cast<double>(t->durationSeconds);
  entry.tween = tween.index;
  entry.tweenGeneration = tween.generation;
  q->durationSeconds = std::max(q->durationSeconds, entry.endSeconds);
  // upper_bound inserts behind entries with the same time, which keeps them in the order added.
  // PlayLoop relies on this sorting to stop early.
  auto at = std::upper_bound(q->entries.begin(), q->entries.end(), entry.atSeconds,
                             [](double seconds, const Entry& e) { return seconds < e.atSeconds; });
  q->entries.insert(at, std::move(entry));
}

void TweenSystemImpl::AddCallbackToSequence(std::uint32_t index, std::uint32_t generation, double atSeconds,
                                            TweenCallback callback) {
  SequenceData* q = LiveSequence(index, generation);
  if (!q || !callback) return;
  PLATFORM_ASSERT(!q->started, "add callbacks to a sequence before it starts playing (in the frame it is made)");
  Entry entry;
  entry.atSeconds = std::max(0.0, atSeconds);
  entry.endSeconds = entry.atSeconds;
  entry.callback = std::move(callback);
  q->durationSeconds = std::max(q->durationSeconds, entry.endSeconds);
  auto at = std::upper_bound(q->entries.begin(), q->entries.end(), entry.atSeconds,
                             [](double seconds, const Entry& e) { return seconds < e.atSeconds; });
  q->entries.insert(at, std::move(entry));
}

// ---- liveness -----------------------------------------------------------------------------------

TweenSystemImpl::SequenceData* TweenSystemImpl::LiveSequence(std::uint32_t index, std::uint32_t generation) {
  if (index >= sequences.size()) return nullptr;
  SequenceData& q = sequences[index];
  if (q.generation != generation || q.state != State::Alive) return nullptr;
  // Checks the binding, then each tween that is still alive. A tween that was killed or has
  // finished no longer matches its generation or state, so its target cannot end the sequence.
  bool alive = !q.hasBound || (q.bound && !q.bound->IsDestroyed());
  for (const Entry& e : q.entries) {
    if (!alive) break;
    if (e.tween == kNone) continue;
    TweenData& t = tweens[e.tween];
    if (t.generation == e.tweenGeneration && t.state == State::Alive && !TweenTargetsAlive(t)) alive = false;
  }
  if (!alive) {
    MarkSequenceDead(q);
    return nullptr;
  }
  return &q;
}

// Raising the generation makes existing handles stale at once. The slot's data stays until
// AdvanceSequences meets it as Dead and releases it, so a callback of this sequence that is still
// running is not destroyed under itself.
void TweenSystemImpl::MarkSequenceDead(SequenceData& q) {
  q.state = State::Dead;
  ++q.generation;
  for (const Entry& e : q.entries) {
    if (e.tween == kNone) continue;
    TweenData& t = tweens[e.tween];
    // The generation test spares a slot that has since been given to another tween.
    if (t.generation == e.tweenGeneration && t.state == State::Alive) MarkTweenDead(t);
  }
}

void TweenSystemImpl::ReleaseSequence(std::uint32_t index) {
  SequenceData& q = sequences[index];
  // Carried over the reset below; a generation starting over could let an old handle match a later
  // sequence.
  const std::uint32_t generation = q.generation;
  std::vector<Entry> entries = std::move(q.entries);  // keeps its capacity for the next one
  entries.clear();
  q = SequenceData{};
  q.generation = generation;
  q.entries = std::move(entries);
  freeSequences.push_back(index);
}

// ---- the pass -----------------------------------------------------------------------------------

void TweenSystemImpl::AdvanceSequences(double gameSeconds, double unscaledSeconds) {
  const std::int64_t frame = world.Clock().FrameCount;
  for (std::uint32_t i = 0; i < sequences.size(); ++i) {
    SequenceData& q = sequences[i];
    if (q.state == State::Free) continue;
    if (q.state == State::Dead) {
      ReleaseSequence(i);
      continue;
    }
    if (q.bornPass == passNumber) continue;
    // Copied, because MarkSequenceDead raises q.generation; later checks must compare with the
    // value from before any callback ran.
    const std::uint32_t generation = q.generation;
    if (!LiveSequence(i, generation)) continue;
    // No time is added in the frame of creation, so a sequence without delay first plays at 0.
    if (q.bornFrame != frame) q.elapsedSeconds += q.unscaled ? unscaledSeconds : gameSeconds;
    if (q.elapsedSeconds + kTimeEpsilon < q.delaySeconds) continue;
    PlaySequence(i, generation, q.elapsedSeconds - q.delaySeconds, false);
  }
}

// Plays from the loop reached so far up to `playedSeconds`, which excludes the delay. With a 2 s
// timeline, 3 loops and 4.5 s played from fresh, loops 0 and 1 run to their ends and loop 2 to
// 0.5. `finish` makes the loop that ends at `playedSeconds` the last one, which is how an endless
// sequence completes.
void TweenSystemImpl::PlaySequence(std::uint32_t index, std::uint32_t generation, double playedSeconds, bool finish) {
  SequenceData& q = sequences[index];
  if (!q.started) {
    q.started = true;
    Run(q.onStart);
    // OnStart may have killed the sequence or destroyed a target.
    if (!LiveSequence(index, generation)) return;
  }
  const double d = q.durationSeconds;
  const bool endless = q.loops == kEndlessLoops;
  bool completed = false;
  for (int pass = 0; pass < kMaxLoopsPerPass; ++pass) {
    const double loopStart = static_cast<double>(q.loop) * d;
    const double loopEnd = loopStart + d;
    const bool loopDone = playedSeconds + kTimeEpsilon >= loopEnd;
    const double local = loopDone ? d : Clamp(playedSeconds - loopStart, 0.0, d);
    // Yoyo runs odd loops backwards: in loop 1 of a 2 s timeline, 3.5 s played is 1.5 into the
    // loop and so position 0.5.
    const bool forward = q.loopType == LoopType::Restart || q.loop % 2 == 0;
    if (!PlayLoop(index, generation, forward ? local : d - local, forward)) return;
    if (!loopDone) break;
    if ((!endless && q.loop + 1 >= q.loops) || (finish && playedSeconds <= loopEnd + kTimeEpsilon)) {
      completed = true;
      break;
    }
    ++q.loop;
    // Makes every entry due again. fromTaken stays set, so a replayed tween keeps the start value
    // it took first.
    for (Entry& e : q.entries) {
      e.done = false;
      if (e.tween != kNone && tweens[e.tween].generation == e.tweenGeneration) tweens[e.tween].started = false;
    }
    if (d <= 0.0) break;  // an empty timeline loops once a frame
  }
  // Runs once per call, however many loops were passed.
  Run(q.onUpdate);
  if (!LiveSequence(index, generation) || !completed) return;
  // Marked dead before OnComplete, so inside that callback the handle already answers that it is
  // not playing, and a Kill does nothing.
  MarkSequenceDead(q);
  Run(q.onComplete);
}

// Brings the entries to `position`, a time on the timeline, visiting them from last to first when
// going backwards. Returns false once the sequence is no longer alive, and PlaySequence then stops
// without OnUpdate or OnComplete.
bool TweenSystemImpl::PlayLoop(std::uint32_t index, std::uint32_t generation, double position, bool forward) {
  // The entries do not change once the sequence plays, so references into them hold.
  std::vector<Entry>& entries = sequences[index].entries;
  const std::size_t count = entries.size();
  for (std::size_t k = 0; k < count; ++k) {
    Entry& e = entries[forward ? k : count - 1 - k];
    if (e.done) continue;
    if (forward) {
      if (position + kTimeEpsilon < e.atSeconds) break;  // by start time: none later is due either
      if (e.tween == kNone) {
        // Set before the callback runs: if it completes the sequence with Kill(true), the nested
        // PlayLoop must not run it again.
        e.done = true;
        Run(e.callback);
      } else if (!LiveTween(e.tween, e.tweenGeneration)) {
        e.done = true;  // killed on its own: the sequence plays on without it
      } else if (PlayTween(tweens[e.tween], e.tween, e.tweenGeneration, position - e.atSeconds)) {
        e.done = true;
      }
    } else {
      // Backwards: values run back, the sequence's callbacks run as they are passed.
      if (position > e.endSeconds + kTimeEpsilon) continue;
      const bool passed = position <= e.atSeconds + kTimeEpsilon;
      if (e.tween == kNone) {
        if (passed) {
          e.done = true;
          Run(e.callback);
        }
      } else if (TweenData* t = LiveTween(e.tween, e.tweenGeneration)) {
        if (!t->fromTaken) TakeStartValue(e.tween);
        // Time after the tween's own delay: placed at 1 with a delay of 0.5, position 2 gives 0.5,
        // and position 1.2 is held at 0, the start value.
        t->playedSeconds = std::max(0.0, position - e.atSeconds - t->delaySeconds);
        WriteValue(*t, e.tween, EaseValue(t->ease, static_cast<float>(ProgressAt(*t, t->playedSeconds).position)));
        e.done = passed;
      } else {
        e.done = true;
      }
    }
    // Checked after each entry, since any callback may kill the sequence or destroy a target.
    if (!LiveSequence(index, generation)) return false;
  }
  return true;
}

void TweenSystemImpl::KillSequence(std::uint32_t index, std::uint32_t generation, bool complete) {
  SequenceData* q = LiveSequence(index, generation);
  if (!q) return;
  if (!complete) {
    MarkSequenceDead(*q);
    return;
  }
  const double d = q->durationSeconds;
  // Time is counted after the delay, so a sequence killed while waiting skips the rest of it. With
  // a 2 s timeline, 3 loops end at 6; an endless one in loop 4 (counted from 0) ends at 10.
  const double end = q->loops == kEndlessLoops ? static_cast<double>(q->loop + 1) * d : q->loops * d;
  PlaySequence(index, generation, end, true);
}

}  // namespace platform
