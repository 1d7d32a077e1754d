/*
 * Builds sequences of tweens, steps the engine through simulated time and checks positions,
 * callback order and lifetime at chosen moments. The fixture supplies the engine, the tween
 * runner, a transform to move and the list of logged warnings; Run advances by seconds and Frames
 * by single frames. Most tests use linear easing, so the expected value at a given time can be
 * worked out by hand. A sequence starts by itself once built, and its handle turns inactive when
 * it completes or is killed, so building has to be finished before the first step of time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace qe {
namespace {

using SequenceTest = TweenFixture;

/// An endlessly relaunched ring rotation: each sequence holds one rotation to an
/// absolute angle, and its per-cycle callback kills it and builds the next one.
struct Ring {
  Transform* ring;
  float target;
  float seconds;
  LoopType loopType;
  Ease ease = Ease::Linear;
  // Handle to the sequence now playing; it is empty until the first launch.
  Sequence current;
  int launches = 0;
  // Angle at the end of each cycle, stored before the next rotation starts.
  std::vector<float> anglesAtRelaunch;

  void Launch() {
    // Also reached from inside the callback of the very sequence it kills. On the first launch the
    // handle is still empty.
    current.Kill();
    current = NewSequence();
    ++launches;
    current.Append(DORotate(*ring, target, seconds).SetEase(ease));
    // With two cycles the sequence still has one to go when the callback comes, and the relaunch
    // has to cut that one off. The incremental ring has a single cycle, so its relaunch comes just
    // as it ends.
    current.SetLoops(loopType == LoopType::Incremental ? 1 : 2, loopType);
    // Captures this, so the Ring must neither move nor go out of scope while its sequence is
    // alive.
    current.OnStepComplete([this] {
      anglesAtRelaunch.push_back(ring->eulerZ());
      Launch();
    });
    current.Play();
  }
};

TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnotherFromWhereThePreviousEnded) {
  tr.SetPosition({0, 0, 0});
  bool completed = false;
  Sequence s = tweens.NewSequence();
  // Timeline in seconds: x to 1 over 0 to 1, scale over 0 to 0.5, pause until 1.5, x to 3 over 1.5
  // to 2.5. The inserted y move covers 0.25 to 0.75 and does not shift what is appended after it.
  s.Append(DOMoveX(tr, 1, 1.f).SetEase(Ease::Linear))
      .Join(DOScale(tr, 3.f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .Append(DOMoveX(tr, 3, 1.f).SetEase(Ease::Linear))
      .Insert(0.25f, DOMoveY(tr, 2, 0.5f).SetEase(Ease::Linear))
      .OnComplete([&] { completed = true; });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  Run(0.5);
  EXPECT_NEAR(tr.position().x, 0.5f, 1e-4);
  EXPECT_NEAR(tr.localScale().x, 3.f, 1e-4) << "joined: runs alongside the first move";
  // Halfway through its own 0.5 s: (0.5 - 0.25) / 0.5 of the way to 2.
  EXPECT_NEAR(tr.position().y, 1.f, 1e-4) << "inserted at 0.25 s";
  Run(0.75);  // 1.25 s: inside the interval
  EXPECT_NEAR(tr.position().x, 1.f, 1e-4);
  Run(0.75);  // 2 s: halfway through the second move, which started from 1
  // The second move takes its start value when its turn comes. Had it been taken while building,
  // at x = 0, this would read 1.5.
  EXPECT_NEAR(tr.position().x, 2.f, 1e-4);
  EXPECT_FALSE(completed);
  Run(0.5);
  EXPECT_FLOAT_EQ(tr.position().x, 3.f);
  EXPECT_FLOAT_EQ(tr.position().y, 2.f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksFireAtTheirTimes) {
  std::vector<std::string> log;
  Sequence s = tweens.NewSequence();
  s.InsertCallback(0, [&] { log.push_back("start"); })
      .Append(DOMoveX(tr, 1, 0.5f))
      .AppendCallback([&] { log.push_back("middle"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("end"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); });
  // A callback at time 0 waits for the first frame; building the sequence does not fire it.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Run(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "middle"}));
  Run(0.5);
  // The last callback sits exactly at the end, 1 s, and still fires, ahead of the step and
  // completion callbacks of the sequence.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "middle", "end", "step", "complete"}));
}

TEST_F(SequenceTest, LoopModesOfASequence) {
  // Quarter of the second cycle for a move from 0 to 1: restart begins again at 0.25, yoyo comes
  // back to 1 - 0.25, incremental goes on to 1 + 0.25.
  struct Case {
    LoopType type;
    float at125;  // a quarter into the second cycle
    float end;
  };
  const Case cases[] = {
      {LoopType::Restart, 0.25f, 1.f},
      {LoopType::Yoyo, 0.75f, 0.f},
      {LoopType::Incremental, 1.25f, 2.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LoopTypeName(c.type));
    // Each move starts from the current position, so the result of the previous case has to be
    // cleared.
    tr.SetPosition({0, 0, 0});
    int steps = 0, starts = 0;
    Sequence s = tweens.NewSequence();
    s.Append(DOMoveX(tr, 1, 1.f).SetEase(Ease::Linear))
        .InsertCallback(0.f, [&] { ++starts; })
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; });
    Run(1);
    // Exactly at the end of a cycle the end value is still showing, even with Restart; the jump
    // back comes with the next frame.
    EXPECT_NEAR(tr.position().x, 1.f, 1e-4);
    EXPECT_EQ(steps, 1);
    Run(0.25);
    EXPECT_NEAR(tr.position().x, c.at125, 1e-4);
    Run(0.75);
    EXPECT_NEAR(tr.position().x, c.end, 1e-4);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(starts, 2) << "once per pass over it (the yoyo passes it again on the way back)";
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(SequenceTest, RestartRewindsLaterChildrenSoTheEarlierOneShows) {
  // Two moves of the same axis one after the other: after the restart the first one must
  // win, although the second one (rewound to its own start) is drawn too.
  tr.SetPosition({0, 0, 0});
  tweens.NewSequence()
      .Append(DOMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
      .Append(DOMoveX(tr, 5, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Restart);
  Run(1);
  EXPECT_NEAR(tr.position().x, 5.f, 1e-4);
  Frames(1);  // the frame of the restart itself
  // One frame into the first move, which covers 1 unit in 0.5 s, or 2 per second. Showing the
  // rewound second move instead would give its start value, 1.
  EXPECT_NEAR(tr.position().x, 2 * kDt, 1e-4);
  Run(0.25);
  EXPECT_NEAR(tr.position().x, 0.5f + 2 * kDt, 1e-4);
  Run(0.5);
  // 0.25 s and one frame into the second move, which runs from 1 to 5 at 8 units per second: 1 + 8
  // * 0.25 + 8 * kDt.
  EXPECT_NEAR(tr.position().x, 3.f + 8 * kDt, 1e-4);
}

TEST_F(SequenceTest, IncrementalSequenceCarriesNestedLoopsOn) {
  // The inner sequence runs its tween twice incrementally; the outer repeats the lot.
  float v = 0;
  Sequence inner = tweens.NewSequence();
  // Each pass adds 1 in 0.5 s, so one inner run adds 2 in 1 s and three outer cycles reach 6 in 3
  // s.
  inner.Append(tweens.To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Incremental);
  Sequence outer = tweens.NewSequence();
  outer.Append(inner).SetLoops(3, LoopType::Incremental);
  Run(1);
  EXPECT_NEAR(v, 2.f, 1e-4);
  Run(0.25);
  // A quarter second into the second outer cycle: 2 carried over plus half of a pass. Without the
  // carry it would be 0.5.
  EXPECT_NEAR(v, 2.5f, 1e-4);
  Run(1.75);
  EXPECT_NEAR(v, 6.f, 1e-4);
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParentAndBackwardsInAYoyo) {
  tr.SetPosition({0, 0, 0});
  Sequence inner = tweens.NewSequence();
  inner.Append(DOMoveX(tr, 2, 0.5f).SetEase(Ease::Linear));
  Sequence outer = tweens.NewSequence();
  // Timeline in seconds: pause to 0.5, the inner x move to 1, the y move to 1.5, then the same way
  // back.
  outer.AppendInterval(0.5f).Append(inner).Append(DOMoveY(tr, 4, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Run(0.5);
  EXPECT_NEAR(tr.position().x, 0.f, 1e-4);
  Run(0.25);
  EXPECT_NEAR(tr.position().x, 1.f, 1e-4);
  Run(0.75);
  EXPECT_EQ(tr.position(), Vec3(2, 4, 0));
  // At 2.25 s in total the playhead is back at 1.5 - 0.75 = 0.75 s, before the y move and in the
  // middle of the inner sequence.
  Run(0.75);  // backwards: y back to 0, x halfway back
  EXPECT_NEAR(tr.position().y, 0.f, 1e-4);
  EXPECT_NEAR(tr.position().x, 1.f, 1e-4);
  Run(0.75);
  EXPECT_EQ(tr.position(), Vec3(0, 0, 0));
}

TEST_F(SequenceTest, RingRotationRelaunchesItselfFromItsPerCycleCallback) {
  // Target -400 from 0: the first cycle turns -400 and ends at 320; every later cycle
  // starts from 320 and turns -720. Target +400 ends at 40; later cycles turn +360.
  struct Case {
    LoopType type;
    float target;
    float endAngle;
    float quarterIntoSecond;  // angle a quarter into the second cycle
  };
  // Angles are kept in one turn: -400 + 720 = 320 and 400 - 360 = 40. A quarter into the second
  // cycle that makes 320 - 180 = 140 and 40 + 90 = 130.
  const Case cases[] = {
      {LoopType::Restart, -400.f, 320.f, NormalizeAngle(320.f - 180.f)},
      {LoopType::Yoyo, -400.f, 320.f, NormalizeAngle(320.f - 180.f)},
      {LoopType::Incremental, -400.f, 320.f, NormalizeAngle(320.f - 180.f)},
      {LoopType::Yoyo, 400.f, 40.f, NormalizeAngle(40.f + 90.f)},
      {LoopType::Incremental, 400.f, 40.f, NormalizeAngle(40.f + 90.f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LoopTypeName(c.type)) + " to " + std::to_string(c.target));
    // A new object for each case, so that the first cycle starts from angle 0.
    Transform& ring = engine.CreateGameObject("Ring").transform();
    Ring r{&ring, c.target, 1.f, c.type};
    r.Launch();
    Run(1);
    // Guards the index below: the first angle is stored only when the relaunch has happened.
    ASSERT_EQ(r.launches, 2);
    EXPECT_NEAR(r.anglesAtRelaunch[0], c.endAngle, 1e-3);
    Run(0.25);
    EXPECT_NEAR(ring.eulerZ(), c.quarterIntoSecond, 0.5);  // the relaunch starts one frame late
    Run(0.75);
    ASSERT_EQ(r.launches, 3);
    EXPECT_NEAR(r.anglesAtRelaunch[1], c.endAngle, 1e-3) << "no back-and-forth cycle ever plays";
    Run(3);
    // One relaunch per second: 3 so far and 3 more.
    EXPECT_EQ(r.launches, 6);
    // The rotation inside the sequence is not counted on its own.
    EXPECT_EQ(tweens.ActiveCount(), 1) << "every old sequence is gone";
    // The callback points at r, which ends with this loop pass, so the sequence must be stopped
    // first.
    r.current.Kill();
    Frames(1);
  }
}

TEST_F(SequenceTest, KillingFromInsideStopsTheWholeSequence) {
  tr.SetPosition({0, 0, 0});
  Sequence s = tweens.NewSequence();
  int after = 0;
  s.Append(DOMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { s.Kill(); })
      .Append(DOMoveX(tr, 5, 0.5f))
      .AppendCallback([&] { ++after; });
  // Longer than the full 1 s, so the second move and the last callback would have had time to run.
  Run(1.5);
  EXPECT_FLOAT_EQ(tr.position().x, 1.f);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillByTargetAndCompleteJumpToTheEnd) {
  tr.SetPosition({0, 0, 0});
  int inner = 0, completes = 0;
  Tween child = DOMoveX(tr, 1, 1.f);
  Sequence s = tweens.NewSequence();
  // The sequence needs a target of its own to be found by the kill below.
  s.Append(child).AppendCallback([&] { ++inner; }).Append(DOMoveY(tr, 2, 1.f)).SetTarget(&tr);
  s.OnComplete([&] { ++completes; });
  Run(0.5);
  child.Kill();  // a child dies with its sequence only
  EXPECT_TRUE(child.IsActive());
  EXPECT_FALSE(warnings.empty());
  // Asks for completion as well as the kill. The result is 1 because only the sequence counts, not
  // the tweens inside it.
  EXPECT_EQ(tweens.Kill(&tr, true), 1);
  // The y move had not begun at 0.5 s, yet it is brought to its end value too.
  EXPECT_EQ(tr.position(), Vec3(1, 2, 0));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(inner, 0) << "jumping to the end skips the callbacks inside";
  EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, NestedTweenCallbacksFire) {
  std::vector<std::string> log;
  tweens.NewSequence()
      .Append(DOMoveX(tr, 1, 0.5f).SetLoops(2).OnStepComplete([&] { log.push_back("child step"); }).OnComplete([&] {
        log.push_back("child complete");
      }))
      .OnComplete([&] { log.push_back("sequence complete"); });
  Run(1.5);
  // The child's second step and its completion fall on the same moment as the end of the sequence,
  // and the child reports first.
  EXPECT_EQ(log, (std::vector<std::string>{"child step", "child step", "child complete", "sequence complete"}));
}

TEST_F(SequenceTest, RealTimeSequenceRunsWhileTimeIsStopped) {
  tr.SetPosition({0, 0, 0});
  // The delay uses up the first 0.25 s. The next 0.25 s is half of the move, so x is 0.5, although
  // the time scale is 0 throughout.
  tweens.NewSequence().SetDelay(0.25f).Append(DOMoveX(tr, 1, 0.5f).SetEase(Ease::Linear)).SetUpdate(true);
  engine.time().timeScale = 0;
  Run(0.25);
  EXPECT_NEAR(tr.position().x, 0.f, 1e-4);
  Run(0.25);
  EXPECT_NEAR(tr.position().x, 0.5f, 1e-4);
}

TEST_F(SequenceTest, ADestroyedPartGoesQuietAndTheRestPlaysOn) {
  GameObject& doomed = engine.CreateGameObject("Doomed");
  tr.SetPosition({0, 0, 0});
  bool completed = false;
  tweens.NewSequence()
      .Append(DOMoveX(doomed.transform(), 3, 0.5f))
      .Join(DOMoveX(tr, 1, 0.5f))
      .OnComplete([&] { completed = true; });
  Run(0.25);
  // Destroyed halfway through its move. The joined move still reaches its end, and the sequence
  // still completes.
  engine.Destroy(doomed);
  Run(0.5);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(tr.position().x, 1.f);
}

TEST_F(SequenceTest, BuildingMistakesAreReportedAndLeftOut) {
  Sequence s = tweens.NewSequence();
  Tween t = DOMoveX(tr, 1, 0.5f);
  s.Append(t);
  tweens.NewSequence().Append(t);  // already inside a sequence
  s.Append(s);                      // itself
  Tween finished = DOMoveY(tr, 1, 0.1f);
  // Long enough to end the 0.1 s move, short enough to leave the 0.5 s sequence playing; both
  // states are needed for the next three mistakes.
  Run(0.2);
  EXPECT_EQ(warnings.size(), 2u);
  s.Append(finished);                      // ended
  s.Append(DOScale(tr, 2.f, 0.5f));        // the sequence is already playing
  // A copied handle refers to the same sequence, so it is refused as well.
  Sequence(s).AppendInterval(1);           // same
  EXPECT_EQ(warnings.size(), 5u);
  // None of the refused calls has changed the length: only the first tween counts.
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);

  // Endless loops inside a sequence play once.
  warnings.clear();
  // An endless child would leave the sequence without an end, so the loop count is overridden and
  // one warning is logged.
  tweens.NewSequence().Append(DOMoveZ(tr, 1, 0.5f).SetLoops(-1));
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace qe
