// Tweens: exact ends, each kind of animation, loops, killing from callbacks, and sequences.
#include "engine/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/engine/TweenFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays tweens and sequences through chosen time steps and checks the animated fields, the handles
// and the order of recorded callbacks. Cases on the fixture animate `node` and `other` with its
// shared manager; others make their own, to start from time zero again and again or to control
// when it is destroyed. Several cross loops or steps in one long frame and expect what short
// frames would give. SequenceTest builds on the same fixture and adds a story of moves, joined
// steps and callbacks.
class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyOnTheEndValueAfterAHugeFrame) {
    // These numbers have no exact float form, so arriving by arithmetic could miss them by a
    // rounding error. The exact comparison below needs the end value itself.
    const Vec3 end{10.1f, -20.3f, 30.7f};
    tweens.Move(&node, &node.position, end, 1).SetEase(Ease::Linear).OnComplete(Record("done"));
    tweens.Update(0.5, 0.5);
    EXPECT_FLOAT_EQ(node.position.x, 5.05f);
    EXPECT_FLOAT_EQ(node.position.y, -10.15f);
    // A frame far longer than the tween must stop at the end, not carry on along the line.
    tweens.Update(1000, 1000);
    EXPECT_EQ(node.position, end);
    EXPECT_THAT(events, ElementsAre("done"));
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_FALSE(tweens.IsTweening(&node));

    tweens.Move(&node, &node.anchored, Vec2{3, 4}, 0.3).SetEase(Ease::InQuad);
    tweens.Update(0.15, 0.15);
    EXPECT_FLOAT_EQ(node.anchored.x, 0.75f);  // InQuad is a quarter of the way at half time
    Play(0.15);
    EXPECT_EQ(node.anchored, (Vec2{3, 4}));
}

TEST_F(TweenTest, EveryKindOfValueLandsOnItsEnd) {
    float shaderValue = 0;
    // An angle of 450 stays 450 and is not wrapped to 90, so the exact comparison below can hold.
    tweens.Rotate(&node, &node.euler, Vec3{0, 90, 450}, 0.4);
    tweens.Scale(&node, &node.scale, 0.5f, 0.4);
    tweens.Fade(&node, &node.color, Color{0.1f, 0.2f, 0.3f, 0.4f}, 0.4);
    tweens.Float(&node, &node.value, 7.5f, 0.4);
    // This form reads and writes through the two callables instead of a field; `&node` serves as
    // the target tag.
    tweens.Float(
        &node, [&] { return shaderValue; }, [&](float v) { shaderValue = v; }, 0.5f, 0.4);
    Play(0.4);
    EXPECT_EQ(node.euler, (Vec3{0, 90, 450}));
    EXPECT_EQ(node.scale, (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(node.color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(node.value, 7.5f);
    EXPECT_EQ(shaderValue, 0.5f);
}

TEST_F(TweenTest, RelativeRotationBeyond360DegreesReallySpins) {
    node.angle = 30;
    std::vector<float> seen;
    // The end is 30 + 720 = 750, so each quarter second adds 180 degrees. Taking the shortest way
    // round would not move at all, since 720 is two full turns.
    tweens.Rotate(&node, &node.angle, 720, 1).SetRelative().SetEase(Ease::Linear);
    for (int i = 0; i < 4; ++i) {
        tweens.Update(0.25, 0.25);
        seen.push_back(node.angle);
    }
    EXPECT_THAT(seen, ElementsAre(210, 390, 570, 750));
}

TEST_F(TweenTest, RelativeMoveAndJumpAreOffsetsFromTheValueAtTheirStart) {
    node.position = {1, 2, 3};
    tweens.Move(&node, &node.position, Vec3{10, 0, 0}, 1).SetRelative().SetDelay(0.5);
    tweens.Update(0.25, 0.25);
    node.position = {5, 5, 5};  // moved by someone else during the delay
    // The offset is added to the value found when the delay ends: 5 + 10 = 15, with y and z left
    // at 5. A start read at creation would end at 11, 2, 3.
    Play(2);
    EXPECT_EQ(node.position, (Vec3{15, 5, 5}));
}

TEST_F(TweenTest, DelayedTweenLeavesTheFieldAloneAndReadsItsStartWhenTheDelayEnds) {
    tweens.Move(&node, &node.position, Vec3{10, 0, 0}, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5)
        .OnStart(Record("start"));
    tweens.Update(0.4, 0.4);
    node.position.x = 4;
    EXPECT_THAT(events, IsEmpty());
    tweens.Update(0.1, 0.1);  // delay over: starts from 4
    EXPECT_THAT(events, ElementsAre("start"));
    EXPECT_EQ(node.position.x, 4);
    // Halfway from 4 to 10 is 7; starting from the 0 seen at creation would give 5.
    tweens.Update(0.5, 0.5);
    EXPECT_FLOAT_EQ(node.position.x, 7);
    Play(1);
    EXPECT_THAT(events, ElementsAre("start"));
}

// Sums of 1/60 fall short of n/60 by a rounding error for most n; the start must not wait for
// one more frame because of it.
TEST(TweenDelay, StartsInTheFrameThatCrossesAWholeFrameDelay) {
    constexpr double kFrame = 1.0 / 60;
    for (int frames = 1; frames <= 300; ++frames) {
        SCOPED_TRACE(frames);
        TweenManager tweens;
        TweenTarget node;
        // Zero means not started yet, which is why the frames below count from 1.
        int startedAt = 0;
        int frame = 0;
        // The callback reads `frame` by reference, so it notes the number of the update that is
        // running it.
        tweens.Float(&node, &node.value, 1, 0.25).SetDelay(frames * kFrame).OnStart([&] {
            startedAt = frame;
        });
        // Allows one frame more than should be needed, so that a late start is reported as `frames
        // + 1` rather than as no start.
        for (frame = 1; frame <= frames + 1 && startedAt == 0; ++frame) {
            tweens.Update(kFrame, kFrame);
        }
        ASSERT_EQ(startedAt, frames);
    }
}

TEST(TweenDelay, SequenceCallbackRunsInTheFrameThatReachesItsTime) {
    constexpr double kFrame = 1.0 / 60;
    for (int frames = 1; frames <= 300; ++frames) {
        SCOPED_TRACE(frames);
        TweenManager tweens;
        TweenTarget node;
        int frame = 0;
        int calledAt = 0;
        int insertedAt = 0;
        // Reaches the same moment in two ways, by an interval before an appended callback and by
        // an inserted absolute time. The tween after them keeps the sequence going past that
        // moment.
        tweens.Sequence()
            .AppendInterval(frames * kFrame)
            .AppendCallback([&] { calledAt = frame; })
            .InsertCallback(frames * kFrame, [&] { insertedAt = frame; })
            .Append(tweens.Float(&node, &node.value, 1, 1));
        // Stops once the appended callback has run, so an inserted one that came a frame later
        // would still read 0 in the check.
        for (frame = 1; frame <= frames + 1 && calledAt == 0; ++frame) {
            tweens.Update(kFrame, kFrame);
        }
        ASSERT_EQ(calledAt, frames);
        ASSERT_EQ(insertedAt, frames);
    }
}

TEST(TweenDelay, ChildOfASequenceStartsInTheFrameThatCrossesItsDelay) {
    TweenManager tweens;
    TweenTarget node;
    int frame = 0;
    std::vector<int> startedAt;
    tweens.Sequence()
        .Append(tweens.Float(&node, &node.value, 1, 0.5).SetEase(Ease::Linear))
        .Append(tweens.Float(&node, &node.fill, 1, 0.5).SetDelay(0.3).OnStart([&] {
            startedAt.push_back(frame);
        }))
        .SetDelay(0.2)
        .OnStart([&] { startedAt.push_back(frame); });
    for (frame = 1; frame <= 120; ++frame) {
        tweens.Update(1.0 / 60, 1.0 / 60);
    }
    // The sequence's own delay of 0.2 s is 12 frames. The second child waits for that, for the 0.5
    // s of the first child and for its own 0.3 s: 1 s, or frame 60.
    EXPECT_THAT(startedAt, ElementsAre(12, 60));
}

TEST_F(TweenTest, FillStaysWithinZeroAndOneUnderAnOvershootingEase) {
    tweens.Fill(&node, &node.fill, 1, 1).SetEase(Ease::OutBack);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        tweens.Update(1.0 / 60, 1.0 / 60);
        // OutBack runs past its end before it settles, so without a limit the highest value would
        // be above 1.
        highest = std::max(highest, node.fill);
    }
    EXPECT_EQ(highest, 1);
    EXPECT_EQ(node.fill, 1);
}

TEST_F(TweenTest, AlphaFadeLeavesTheOtherChannelsToOtherTweens) {
    node.color = {1, 1, 1, 1};
    // A plain number as the end fades alpha only. Were the whole color written each frame, this
    // tween and the one on `r` would overwrite each other.
    tweens.Fade(&node, &node.color, 0.0f, 1).SetEase(Ease::Linear);
    tweens.Float(&node, &node.color.r, 0, 1).SetEase(Ease::Linear);
    tweens.Update(0.5, 0.5);
    EXPECT_FLOAT_EQ(node.color.a, 0.5f);
    EXPECT_FLOAT_EQ(node.color.r, 0.5f);
    EXPECT_EQ(node.color.g, 1);
    Play(0.5);
    EXPECT_EQ(node.color, (Color{0, 1, 1, 0}));
}

TEST_F(TweenTest, JumpHopsAboveThePathAndLandsExactlyOnTheEnd) {
    const Vec3 end{8, 1, -2};
    // Height 2, two hops, one second: each hop takes 0.5 s and peaks in its middle. At 0.25 s the
    // straight path is at x = 2 and y = 0.25, and the hop adds its full 2 to y.
    tweens.Jump(&node, &node.position, end, 2, 2, 1).SetEase(Ease::Linear);
    tweens.Update(0.25, 0.25);  // top of the first hop
    EXPECT_FLOAT_EQ(node.position.x, 2);
    EXPECT_FLOAT_EQ(node.position.y, 0.25f + 2);
    tweens.Update(0.25, 0.25);  // between the hops: back on the straight path
    EXPECT_FLOAT_EQ(node.position.y, 0.5f);
    tweens.Update(5, 5);
    EXPECT_EQ(node.position, end);

    tweens.Jump(&node, &node.anchored, Vec2{100, 0}, 50, 1, 1);
    Play(1.5);
    EXPECT_EQ(node.anchored, (Vec2{100, 0}));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
    node.scale = {1, 2, 3};
    // No strength on z, which must therefore stay at exactly 3.
    const Vec3 strength{0.3f, 0.2f, 0};
    tweens.ShakeScale(&node, &node.scale, 0.5, strength, 10, 90, true);
    float biggest = 0;
    // 29 frames are about 0.483 s, just short of the 0.5 s duration, so each sample is taken while
    // the shake is running.
    for (int i = 0; i < 29; ++i) {
        tweens.Update(1.0 / 60, 1.0 / 60);
        EXPECT_LE(std::abs(node.scale.x - 1), strength.x + 1e-6f);
        EXPECT_LE(std::abs(node.scale.y - 2), strength.y + 1e-6f);
        EXPECT_EQ(node.scale.z, 3);
        biggest = std::max(biggest, std::abs(node.scale.x - 1) + std::abs(node.scale.y - 2));
    }
    // Guards against a shake that passes the limits above by hardly moving.
    EXPECT_GT(biggest, 0.05f);
    // Crosses the end of the shake; the scale must then be the start itself, not something near
    // it.
    Play(0.1);
    EXPECT_EQ(node.scale, (Vec3{1, 2, 3}));
}

TEST_F(TweenTest, SameSeedShakesTheSameWay) {
    auto shakeTrace = [](std::uint64_t seed) {
        // The seed belongs to the manager, so each trace needs a new one to begin at the same
        // random state.
        TweenManager manager(seed);
        Vec3 scale{1, 1, 1};
        manager.ShakeScale(&scale, &scale, 0.5, 0.2f);
        std::vector<float> trace;
        // Ten steps of 0.04 s stop at 0.4 s, before the shake ends and all traces would meet at
        // the start value.
        for (int i = 0; i < 10; ++i) {
            manager.Update(0.04, 0.04);
            trace.push_back(scale.x);
        }
        return trace;
    };
    EXPECT_EQ(shakeTrace(7), shakeTrace(7));
    EXPECT_NE(shakeTrace(7), shakeTrace(8));
}

TEST_F(TweenTest, RestartLoopsReplayFromTheStartAndCompleteOnceAtTheEnd) {
    tweens.Move(&node, &node.position, Vec3{10, 0, 0}, 1)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnComplete(Record("done"));
    // A quarter into the second loop, which starts from 0 again: 2.5.
    tweens.Update(1.25, 1.25);
    EXPECT_FLOAT_EQ(node.position.x, 2.5f);
    // 2.75 s in total is three quarters into the third loop. Two loop ends have passed without a
    // completion callback.
    tweens.Update(1.5, 1.5);
    EXPECT_FLOAT_EQ(node.position.x, 7.5f);
    EXPECT_THAT(events, IsEmpty());
    tweens.Update(0.25, 0.25);
    EXPECT_EQ(node.position.x, 10);
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(TweenTest, YoyoLoopsPlayBackwardsEveryOtherLoopAndAnEvenCountEndsAtTheStart) {
    tweens.Move(&node, &node.position, Vec3{10, 0, 0}, 1)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    // The way back retraces the curve in reverse: InQuad at half time is 0.25, hence 2.5. Easing
    // afresh from 10 towards 0 would stand at 7.5.
    tweens.Update(1.5, 1.5);  // halfway back, through the same curve
    EXPECT_FLOAT_EQ(node.position.x, 2.5f);
    tweens.Update(9, 9);
    EXPECT_EQ(node.position.x, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilCompletedByHand) {
    TweenHandle pulse = tweens.Scale(&node, &node.scale, 0.9f, 0.3)
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete(Record("done"));
    // Without a last loop there is no finite length to report.
    EXPECT_TRUE(std::isinf(pulse.Duration()));
    Play(100);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_THAT(events, IsEmpty());
    tweens.Update(0.35, 0.35);  // 100.35 s: inside loop 334, a forward one
    // 100.35 / 0.3 is 334.5. Counting loops from 0, the even ones run forwards, so loop 334 is
    // heading for 0.9 and completing must leave the scale there, not at 1.
    EXPECT_EQ(tweens.Complete(&node), 1);
    EXPECT_EQ(node.scale.x, 0.9f);  // the end of the loop it was in
    EXPECT_THAT(events, ElementsAre("done"));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, IgnoringTheTimeScaleFollowsUnscaledTime) {
    tweens.Float(&node, &node.value, 1, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
    tweens.Float(&other, &other.value, 1, 1).SetEase(Ease::Linear);
    tweens.Update(0, 0.5);  // a paused game: no scaled time passes
    EXPECT_FLOAT_EQ(node.value, 0.5f);
    EXPECT_EQ(other.value, 0);
    // NaN added to elapsed time would stay in it for good, and neither tween could finish. The
    // normal update that follows shows that both still do.
    tweens.Update(std::nan(""), std::nan(""));  // a broken frame is no time at all
    tweens.Update(1, 1);
    EXPECT_EQ(node.value, 1);
    EXPECT_EQ(other.value, 1);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweensWhereTheyAre) {
    tweens.Move(&node, &node.position, Vec3{10, 0, 0}, 1).OnComplete(Record("node"));
    tweens.Scale(&node, &node.scale, 2.0f, 1);
    tweens.Move(&other, &other.position, Vec3{10, 0, 0}, 1).OnComplete(Record("other"));
    tweens.Update(0.5, 0.5);
    const Vec3 frozen = node.position;
    // A plain kill counts the tweens it ends, leaves the fields where they stand and does not run
    // the completion callback.
    EXPECT_EQ(tweens.Kill(&node), 2);
    EXPECT_FALSE(tweens.IsTweening(&node));
    EXPECT_TRUE(tweens.IsTweening(&other));
    Play(1);
    EXPECT_EQ(node.position, frozen);
    EXPECT_THAT(events, ElementsAre("other"));
    // A null target matches nothing.
    EXPECT_EQ(tweens.Kill(nullptr), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresTheCallbackOnce) {
    TweenHandle delayed =
        tweens.Move(&node, &node.position, Vec3{3, 0, 0}, 1).SetDelay(5).OnComplete(Record("a"));
    tweens.Scale(&node, &node.scale, 4.0f, 1).OnComplete(Record("b"));
    tweens.Update(0.1, 0.1);
    // The `true` completes instead of just stopping. That includes the first tween, whose 5 s
    // delay has barely begun: it jumps straight to its end.
    EXPECT_EQ(tweens.Kill(&node, true), 2);
    EXPECT_EQ(node.position, (Vec3{3, 0, 0}));
    EXPECT_EQ(node.scale, (Vec3{4, 4, 4}));
    EXPECT_THAT(events, ElementsAre("a", "b"));
    // Both tweens have ended, so completing by handle or by target again must change nothing and
    // call nothing.
    delayed.Complete();
    tweens.Kill(&node, true);
    Play(10);
    EXPECT_THAT(events, ElementsAre("a", "b"));
}

TEST_F(TweenTest, TweenKilledInAnotherTweensCompletionNeverRunsAgain) {
    // One victim sits before the killer in the update order, one after it.
    TweenHandle before = tweens.Float(&other, &other.value, 10, 2).OnComplete(Record("before"));
    // Ends in the middle of an update, while the manager is still working through its tweens.
    tweens.Float(&node, &node.value, 1, 0.5).OnComplete([&] {
        events.push_back("killer");
        before.Kill();
        // Also reaches the tween created below, which comes later in the update order and must not
        // be played in the rest of this frame.
        tweens.Kill(&other);
    });
    tweens.Float(&other, &other.fill, 1, 2).OnComplete(Record("after"));
    tweens.Update(0.5, 0.5);
    // Read after the frame with the kill; three more seconds must not move either value.
    const float beforeValue = other.value;
    const float afterValue = other.fill;
    Play(3);
    EXPECT_THAT(events, ElementsAre("killer"));
    EXPECT_EQ(other.value, beforeValue);
    EXPECT_EQ(other.fill, afterValue);
}

TEST_F(TweenTest, KillingTheTweenWhoseCallbackIsRunningIsSafe) {
    TweenHandle self;
    self = tweens.Move(&node, &node.position, Vec3{1, 1, 1}, 0.2).OnComplete([&] {
        events.push_back("done");
        // The tween is already completing, so none of these three calls may run its callback a
        // second time, which would recurse.
        self.Kill(true);
        tweens.Kill(&node, true);
        tweens.KillAll(true);
        // A new tween on the same target, as a chained animation would start.
        tweens.Move(&node, &node.position, Vec3{2, 2, 2}, 0.2).OnComplete(Record("next"));
    });
    // The chained tween is created after KillAll, so it outlives that call, but it has played no
    // time yet.
    Play(0.2);
    EXPECT_THAT(events, ElementsAre("done"));
    Play(0.3);
    EXPECT_THAT(events, ElementsAre("done", "next"));
    EXPECT_EQ(node.position, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, TweenMadeInACallbackFirstPlaysOnTheNextUpdate) {
    tweens.Float(&node, &node.value, 1, 0.1).OnComplete([&] {
        tweens.Float(&other, &other.value, 1, 1).SetEase(Ease::Linear);
    });
    // The frame runs 0.4 s past the end of the first tween. That surplus is not handed to the new
    // one, which stays at 0 until the next update.
    tweens.Update(0.5, 0.5);
    EXPECT_EQ(other.value, 0);
    tweens.Update(0.5, 0.5);
    EXPECT_FLOAT_EQ(other.value, 0.5f);
}

TEST_F(TweenTest, MissingFieldGivesAnInertHandleAndAnError) {
    LogCapture log;
    // The cast picks the overload for a three-part field, which a bare nullptr would leave open.
    TweenHandle handle = tweens.Move(&node, static_cast<Vec3*>(nullptr), Vec3{}, 1);
    // Settings on an inert handle are accepted and do nothing, so a chain of calls needs no check
    // in between.
    handle.SetEase(Ease::Linear).OnComplete(Record("never"));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(log.Contains("Move needs a field"));
}

TEST_F(TweenTest, AttachedToASchedulerItPlaysOnItsFrames) {
    ManualClock clock;
    Scheduler scheduler(clock);
    TaskHandle attachment = tweens.AttachTo(scheduler);
    clock.SetTimeScale(0.5);
    tweens.Float(&node, &node.value, 1, 1).SetEase(Ease::Linear);
    tweens.Float(&other, &other.value, 1, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
    // At half speed a 0.5 s step is 0.25 s of scaled time. The second tween ignores the scale and
    // gets the full 0.5 s.
    scheduler.Step(clock, 0.5);
    EXPECT_FLOAT_EQ(node.value, 0.25f);
    EXPECT_FLOAT_EQ(other.value, 0.5f);
    // Cancelling the task detaches the manager from the scheduler; the tween remains but the next
    // step no longer moves it.
    attachment.Cancel();
    scheduler.Step(clock, 0.5);
    EXPECT_FLOAT_EQ(node.value, 0.25f);
}

TEST(TweenManagerLifetime, AttachmentEndsWithTheManagerWhicheverGoesFirst) {
    TweenTarget node;
    {
        ManualClock clock;
        Scheduler scheduler(clock);
        // Held by pointer so that the manager can be destroyed while its scheduler lives on.
        auto tweens = std::make_unique<TweenManager>();
        const TaskHandle attachment = tweens->AttachTo(scheduler);
        tweens->Float(&node, &node.value, 1, 1);
        scheduler.Step(clock, 0.1);
        tweens.reset();
        EXPECT_FALSE(attachment.IsActive());
        scheduler.Step(clock, 0.1);  // reads freed memory if the update is still registered
    }
    {
        ManualClock clock;
        // Declared outside the inner scope, so it outlives the scheduler it is attached to.
        TweenManager tweens;
        {
            Scheduler scheduler(clock);
            tweens.AttachTo(scheduler);
            tweens.Float(&node, &node.value, 2, 1);
            scheduler.Step(clock, 0.1);
        }
        // The manager goes after its scheduler and must not reach back into it.
    }
}

TEST(TweenManagerLifetime, AttachingAgainLeavesOneAttachment) {
    ManualClock clock;
    Scheduler first(clock);
    Scheduler second(clock);
    TweenManager tweens;
    const TaskHandle old = tweens.AttachTo(first);
    const TaskHandle current = tweens.AttachTo(second);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(current.IsActive());
    TweenTarget node;
    tweens.Float(&node, &node.value, 1, 1).SetEase(Ease::Linear);
    // Must do nothing for the tween: were the first attachment still alive, both steps would play
    // and the value would pass 0.25.
    first.Step(clock, 0.25);
    second.Step(clock, 0.25);
    EXPECT_FLOAT_EQ(node.value, 0.25f);
}

// ---- Sequences ----

class SequenceTest : public TweenTest {
protected:
    // 0-1 move A, 1 callback, 1-2 move B joined by 1-1.5 scale C, 0.5 callback, then 1 s of
    // nothing and a last callback at 3.
    SequenceHandle BuildStory() {
        // Chain order is not playing order. Append goes to the current end, Join to the start of
        // the step appended last, and InsertCallback to an absolute time, so the one at 0.5 s runs
        // first although it is added late.
        return tweens.Sequence(&node)
            .Append(tweens.Move(&node, &node.position, Vec3{10, 0, 0}, 1)
                        .SetEase(Ease::Linear)
                        .OnComplete(Record("A done")))
            .AppendCallback(Record("after A"))
            .Append(tweens.Move(&node, &node.position, Vec3{20, 0, 0}, 1)
                        .SetEase(Ease::Linear)
                        .OnStart(Record("B starts"))
                        .OnComplete(Record("B done")))
            .Join(tweens.Scale(&node, &node.scale, 2.0f, 0.5).OnComplete(Record("C done")))
            .InsertCallback(0.5, Record("at 0.5"))
            .AppendInterval(1)
            .AppendCallback(Record("at 3"))
            .OnComplete(Record("sequence done"));
    }
};

TEST_F(SequenceTest, CallbacksAndCompletionsFireInTimeOrderOnceWhateverTheFrameSize) {
    // The first size crosses the whole story in one update, the second lands exactly on the step
    // times, and the third reaches them through sums that carry rounding errors.
    for (const double frame : {1000.0, 0.25, 1.0 / 60}) {
        SCOPED_TRACE(frame);
        events.clear();
        // Puts the fields back to their defaults, since the last round left the node at the end of
        // the story.
        node = TweenTarget{};
        SequenceHandle story = BuildStory();
        EXPECT_DOUBLE_EQ(story.Duration(), 3);
        Play(4, frame);
        // C ends at 1.5 s and B at 2 s, so C reports first although it was added after B.
        EXPECT_THAT(events, ElementsAre("at 0.5", "A done", "after A", "B starts", "C done",
                                        "B done", "at 3", "sequence done"));
        EXPECT_EQ(node.position, (Vec3{20, 0, 0}));
        EXPECT_EQ(node.scale, (Vec3{2, 2, 2}));
        EXPECT_FALSE(story.IsActive());
    }
}

TEST_F(SequenceTest, EachStepStartsFromWhereThePreviousOneEnded) {
    BuildStory();
    tweens.Update(1.5, 1.5);  // in one frame: A ran out, B started from A's end
    // B runs from 10 to 20 and is halfway. Had it read its start when the sequence was built, it
    // would go from 0 to 20 and stand at 10.
    EXPECT_FLOAT_EQ(node.position.x, 15);
}

TEST_F(SequenceTest, CompletingASequenceFromItsOwnCallbackFinishesTheRestInOrder) {
    tweens.Sequence(&node)
        .AppendCallback([&] {
            events.push_back("first");
            // Completes the sequence while it is still inside its first step. The remaining steps
            // must run once and in order, and this callback must not be entered again.
            tweens.Complete(&node);
        })
        .Append(tweens.Float(&other, &other.value, 5, 1).OnComplete(Record("tween")))
        .AppendCallback(Record("last"))
        .OnComplete(Record("sequence"));
    tweens.Update(0.01, 0.01);
    EXPECT_THAT(events, ElementsAre("first", "tween", "last", "sequence"));
    EXPECT_EQ(other.value, 5);
    Play(2);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(SequenceTest, KillingAChildsTargetStopsThatChildAndTheRestPlaysOn) {
    tweens.Sequence()
        .Append(tweens.Float(&other, &other.value, 1, 1).OnComplete(Record("other")))
        .Join(tweens.Float(&node, &node.value, 1, 1).OnComplete(Record("node")))
        .OnComplete(Record("sequence"));
    tweens.Update(0.5, 0.5);
    EXPECT_TRUE(tweens.IsTweening(&other));
    const float frozen = other.value;
    // The children have different targets, so the sequence belongs to neither; the kill takes one
    // child and the joined one plays on to its end.
    EXPECT_EQ(tweens.Kill(&other), 1);
    EXPECT_FALSE(tweens.IsTweening(&other));
    EXPECT_TRUE(tweens.IsTweening(&node));
    Play(1);
    EXPECT_EQ(other.value, frozen);
    EXPECT_EQ(node.value, 1);
    EXPECT_THAT(events, ElementsAre("node", "sequence"));
}

TEST_F(SequenceTest, RestartLoopsReplayEveryStepAndItsCallbacks) {
    tweens.Sequence()
        .AppendCallback(Record("loop"))
        .Append(tweens.Float(&node, &node.value, 1, 1).SetEase(Ease::Linear))
        .SetLoops(3)
        .OnComplete(Record("done"));
    // Half a second into the second pass, so the callback at the start of a pass has run twice by
    // now.
    tweens.Update(1.5, 1.5);
    EXPECT_FLOAT_EQ(node.value, 0.5f);
    Play(2, 0.1);
    EXPECT_THAT(events, ElementsAre("loop", "loop", "loop", "done"));
    EXPECT_EQ(node.value, 1);
}

TEST_F(SequenceTest, LoopsCrossedByOneLongFrameEachRunTheirCallbacksInOrder) {
    struct Case {
        int loops;
        LoopType type;
        // Seconds played in all. Each pass lasts 0.5 s, so 4.2 s are eight whole passes and part
        // of a ninth.
        double played;
        // Whole passes played forwards, the ones that fire callbacks. Of eight yoyo passes that is
        // four.
        int forwardPasses;
    };
    const Case cases[] = {
        {3, LoopType::Restart, 5, 3},
        {3, LoopType::Yoyo, 5, 2},         // forwards, backwards, forwards
        {-1, LoopType::Restart, 5.2, 10},  // endless: ten whole passes, the eleventh begun
        {-1, LoopType::Yoyo, 4.2, 4},      // passes 1, 3, 5, 7 forwards, the ninth begun
    };
    for (const Case& test : cases) {
        // One frame for everything, a frame that crosses two passes or more, and many frames
        // within a pass must all give the same list.
        for (const double frame : {1000.0, 1.2, 1.0 / 60}) {
            SCOPED_TRACE(testing::Message()
                         << test.loops << " loops, yoyo " << (test.type == LoopType::Yoyo)
                         << ", frame " << frame);
            TweenManager manager;
            TweenTarget local;
            std::vector<std::string> seen;
            auto record = [&seen](std::string name) {
                return [&seen, name] { seen.push_back(name); };
            };
            manager.Sequence()
                .AppendCallback(record("begin"))
                .Append(manager.Float(&local, &local.value, 1, 0.5).OnComplete(record("child")))
                .AppendCallback(record("end"))
                .SetLoops(test.loops, test.type);
            // The last frame is cut to what is left; the small limit keeps a rounding remainder
            // from adding one more update.
            for (double left = test.played; left > 1e-12; left -= frame) {
                const double dt = std::min(frame, left);
                manager.Update(dt, dt);
            }
            std::vector<std::string> expected;
            for (int pass = 0; pass < test.forwardPasses; ++pass) {
                expected.insert(expected.end(), {"begin", "child", "end"});
            }
            // An endless sequence is still running, and in both cases the pass it stands in goes
            // forwards and has fired just its first callback. A finite one has ended.
            if (test.loops < 0) {
                expected.push_back("begin");  // the pass the playhead stands in
            }
            EXPECT_EQ(seen, expected);
        }
    }
}

TEST_F(SequenceTest, EndlessTinyLoopsReplayAtMostTheLatestHundredThousandPassesAFrame) {
    int passes = 0;
    tweens.Sequence()
        .AppendCallback([&] { ++passes; })
        .Append(tweens.Float(&node, &node.value, 1, 1e-7).SetEase(Ease::Linear))
        .SetLoops(-1);
    tweens.Update(1000, 1000);  // ten thousand million passes: the first, then the latest
    // 1000 s / 1e-7 s is 1e10 passes. Playing the first and then the latest 100000 bounds the work
    // of one frame, at the price of dropped callbacks for the passes between.
    EXPECT_EQ(passes, 1 + 100000);
    tweens.Update(0.5e-7, 0.5e-7);  // into the next pass, halfway
    EXPECT_EQ(passes, 1 + 100000 + 1);
    // The skipped passes must not disturb the playhead: half a pass later the tween is at its
    // middle.
    EXPECT_NEAR(node.value, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, YoyoPlaysTheStepsBackwardsWithoutFiringCallbacks) {
    // The button pulse: down to 0.9 and back up, twice.
    tweens.Sequence()
        .Append(tweens.Scale(&node, &node.scale, 0.9f, 0.3).SetEase(Ease::Linear))
        .AppendCallback(Record("pressed"))
        .Append(tweens.Scale(&node, &node.scale, 0.5f, 0.3).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Record("done"));
    tweens.Update(0.6, 0.6);
    EXPECT_FLOAT_EQ(node.scale.x, 0.5f);
    // Of the 0.45 s, 0.3 s undoes the second step, from 0.5 to 0.9, and 0.15 s is half of the
    // first, from 0.9 towards 1.
    tweens.Update(0.45, 0.45);  // on the way back, inside the first step again
    EXPECT_FLOAT_EQ(node.scale.x, 0.95f);
    tweens.Update(1, 1);
    // An even number of yoyo loops ends at the start value. The callback between the steps was
    // crossed again on the way back and stayed silent.
    EXPECT_EQ(node.scale.x, 1);
    EXPECT_THAT(events, ElementsAre("pressed", "done"));
}

TEST_F(SequenceTest, RefusesToChangeOnceStartedOrToTakeATweenTwice) {
    LogCapture log;
    TweenHandle move = tweens.Float(&node, &node.value, 1, 1);
    SequenceHandle first = tweens.Sequence().Append(move);
    SequenceHandle second = tweens.Sequence().Append(move);  // already in `first`
    // The refused tween adds no length; the second sequence stays empty.
    EXPECT_DOUBLE_EQ(second.Duration(), 0);
    first.Append(first);  // into itself
    tweens.Update(0.5, 0.5);
    first.AppendCallback(Record("too late"));
    EXPECT_DOUBLE_EQ(first.Duration(), 1);
    // A longer delay would move the end of a child whose place in the running sequence is already
    // fixed, so it is refused as well.
    move.SetDelay(3);
    EXPECT_DOUBLE_EQ(first.Duration(), 1);
    Play(2);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(node.value, 1);
    // One error each for the tween taken twice, the sequence put into itself, the late callback
    // and the late delay.
    EXPECT_GE(log.Texts(LogLevel::Error).size(), 4u);
}

TEST_F(SequenceTest, EndlessChildPlaysOneLoopAndAnEmptySequenceCompletesAtOnce) {
    LogCapture log;
    // An endless child would give its sequence no end. It is cut to one loop with a log message,
    // so this sequence finishes after 1 s.
    tweens.Sequence().Append(tweens.Float(&node, &node.value, 1, 1).SetLoops(-1));
    tweens.Sequence().OnComplete(Record("empty done"));
    // An empty sequence has nothing to wait for and completes even in an update of zero time.
    tweens.Update(0, 0);
    EXPECT_THAT(events, ElementsAre("empty done"));
    Play(1.5);
    EXPECT_EQ(node.value, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(log.Contains("endless"));
}

}  // namespace
}  // namespace engine
