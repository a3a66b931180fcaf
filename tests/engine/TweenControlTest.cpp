// Controlling tweens once made: pause, play, restart, the kill callback, spins that turn from
// where they stand, and sequences that belong to the one object they animate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Tween.h"
#include "tests/engine/TweenFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Steers tweens and sequences through their handles, or by target through the manager, and checks
// the animated fields and the recorded callbacks. The cases play part of an animation, pause,
// restart, kill or complete it, then play more time than is left, so that anything wrongly still
// running would show. Sequences matter throughout: a child is controlled by its sequence, and
// whether a kill by target reaches the sequence or just its children depends on the tag and on
// what the children animate.
class TweenControlTest : public TweenFixture {};

// ---- Pause and play ----

TEST_F(TweenControlTest, PausedTweenHoldsItsValueAndItsDelayUntilPlayed) {
    TweenHandle move = tweens.Float(&node, &node.value, 1, 1)
                           .SetEase(Ease::Linear)
                           .SetDelay(0.5)
                           .OnStart(Record("start"));
    tweens.Update(0.25, 0.25);
    move.Pause();
    // Three seconds would cover the remaining 0.25 s of delay and the whole 1 s tween, so the
    // empty event list shows that the delay stood still too.
    Play(3);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_TRUE(tweens.IsTweening(&node));

    move.Play();
    tweens.Update(0.25, 0.25);  // the rest of the delay
    EXPECT_THAT(events, ElementsAre("start"));
    tweens.Update(0.5, 0.5);
    move.Pause();
    // The tween is half a second from its end, so a pause that leaked time would finish it here.
    Play(1);
    EXPECT_FLOAT_EQ(node.value, 0.5f);
    move.Play();
    Play(0.5);
    EXPECT_EQ(node.value, 1);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenControlTest, PausedSequenceHoldsItsChildrenAndAChildCannotBePausedAlone) {
    LogCapture log;
    TweenHandle child = tweens.Float(&node, &node.value, 1, 1).SetEase(Ease::Linear);
    SequenceHandle sequence =
        tweens.Sequence().Append(child).AppendCallback(Record("end")).OnKill(Record("killed"));
    tweens.Update(0.5, 0.5);
    child.Pause();  // refused: the sequence plays it
    EXPECT_TRUE(log.Contains("inside a sequence"));
    sequence.Pause();
    Play(2);
    EXPECT_FLOAT_EQ(node.value, 0.5f);
    EXPECT_THAT(events, IsEmpty());
    sequence.Kill();  // a paused tween can still be ended
    EXPECT_THAT(events, ElementsAre("killed"));
    // The child has no life of its own once appended: killing the sequence ends it as well.
    EXPECT_FALSE(child.IsActive());
}

// ---- Restart ----

// The pulsing button: scale down to 0.9 and back up to 1 in 0.3 s each, for as long as the
// button is shown.
SequenceHandle Pulse(TweenManager& tweens, TweenTarget& button) {
    // Each step reads its start when it begins, so the way back up runs from 0.9 to 1. A loop
    // count of -1 repeats without end.
    return tweens.Sequence(&button)
        .Append(
            tweens.Scale(&button, &button.scale, Vec3{0.9f, 0.9f, 0}, 0.3).SetEase(Ease::Linear))
        .Append(tweens.Scale(&button, &button.scale, Vec3{1, 1, 0}, 0.3).SetEase(Ease::Linear))
        .SetLoops(-1);
}

TEST_F(TweenControlTest, PulseHiddenMidwayAndShownAgainRestartsFromItsScaleWithOnePulse) {
    SequenceHandle pulse = Pulse(tweens, node);
    // The first 0.3 s goes from 1 to 0.9 and the next 0.15 s is half of the way back, which gives
    // the 0.95 expected below.
    Play(0.45);  // halfway back up
    pulse.Pause();
    const float left = node.scale.x;
    EXPECT_NEAR(left, 0.95f, 1e-4f);
    Play(2);
    EXPECT_EQ(node.scale.x, left);

    // Restart also lifts the pause; no separate Play is needed.
    pulse.Restart();
    EXPECT_TRUE(pulse.IsPlaying());
    // One frame is 1/18 of the 0.3 s step, so the scale drops by 0.05 / 18, about 0.003, from
    // 0.95. Reusing the old start would jump to nearly 1 instead.
    tweens.Update(kFrame, kFrame);
    // No jump: a fresh pulse reads its start at the scale the button was left at.
    EXPECT_NEAR(node.scale.x, left - (left - 0.9f) * kFrame / 0.3, 1e-5f);
    Play(0.3 - kFrame);
    EXPECT_FLOAT_EQ(node.scale.x, 0.9f);
    Play(0.3);
    EXPECT_FLOAT_EQ(node.scale.x, 1);
    EXPECT_EQ(tweens.ActiveCount(), 1);

    pulse.Restart();  // shown twice in a row: still the one pulse
    pulse.Restart();
    Play(0.3);
    EXPECT_FLOAT_EQ(node.scale.x, 0.9f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenControlTest, RestartReadsTheStartAgainAndReplaysDelayLoopsAndCallbacks) {
    node.value = 10;
    TweenHandle turn = tweens.RotateBy(&node, &node.value, 90, 1)
                           .SetEase(Ease::Linear)
                           .SetDelay(0.5)
                           .SetLoops(2)
                           .OnStart(Record("start"))
                           .OnComplete(Record("done"));
    // Half a second of delay and half of the 1 s turn: 10 + 45 = 55. The restart below takes this
    // 55 as its new start.
    Play(1);
    EXPECT_FLOAT_EQ(node.value, 55);
    turn.Restart();
    Play(0.5);
    EXPECT_FLOAT_EQ(node.value, 55);  // the delay waits again
    // One second ends the first loop at 55 + 90 = 145, and the second replays from 55, so half a
    // second in it stands at 100. Loops do not add up: the end is 145, not 235.
    Play(1.5);
    EXPECT_FLOAT_EQ(node.value, 100);  // the second loop, by 90 from where it stood
    EXPECT_THAT(events, ElementsAre("start", "start"));
    Play(0.5);
    EXPECT_EQ(node.value, 145);
    EXPECT_THAT(events, ElementsAre("start", "start", "done"));

    turn.Restart();  // ended: stays ended
    Play(3);
    EXPECT_EQ(node.value, 145);
    EXPECT_FALSE(turn.IsActive());
}

TEST_F(TweenControlTest, SequenceRestartedFromItsOwnCallbackStartsAfreshNextFrame) {
    SequenceHandle sequence;
    int restarts = 0;
    // The callback captures the handle by reference. The handle is assigned when the chain is
    // complete, before an update can run the callback.
    sequence = tweens.Sequence()
                   .Append(tweens.Float(&node, &node.value, 1, 0.5).OnComplete([&] {
                       events.push_back("A done");
                       // Restarts on the first completion only; doing it each time would play A
                       // over and over and the steps after it would not be reached.
                       if (restarts++ == 0) {
                           sequence.Restart();
                       }
                   }))
                   .AppendCallback(Record("after A"))
                   .Append(tweens.Float(&node, &node.position.x, 1, 0.5)
                               .OnStart(Record("B starts"))
                               .OnComplete(Record("B done")))
                   .OnComplete(Record("sequence done"));
    Play(0.5);
    EXPECT_THAT(events, ElementsAre("A done"));  // the rest of that frame is not played
    // The restarted pass lasts 1 s in all, so two seconds leave room for a stray second run to
    // show up in the list.
    Play(2);
    EXPECT_THAT(events,
                ElementsAre("A done", "A done", "after A", "B starts", "B done", "sequence done"));
    EXPECT_EQ(node.position.x, 1);
}

// ---- OnKill ----

TEST_F(TweenControlTest, OnKillFiresOnceWhateverEndsTheTween) {
    struct Case {
        const char* name;
        // Ends the pair at 0.5 s, halfway through; an empty one lets both tweens run out by
        // themselves.
        std::function<void(TweenManager&, TweenHandle&, SequenceHandle&, TweenTarget&)> end;
        // The full order of callbacks. A child's completion comes before that of its sequence, but
        // its kill callback waits for the sequence unless the child itself is ended early.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // A child ends with its sequence, which could have played it again before.
        {"completion",
         [](TweenManager&, TweenHandle&, SequenceHandle&, TweenTarget&) {},
         {"complete", "sequence complete", "kill", "sequence kill"}},
        {"handle kill",
         [](TweenManager&, TweenHandle& t, SequenceHandle&, TweenTarget&) { t.Kill(); },
         {"kill", "sequence complete", "sequence kill"}},
        {"handle complete",
         [](TweenManager&, TweenHandle& t, SequenceHandle&, TweenTarget&) { t.Complete(); },
         {"complete", "kill", "sequence complete", "sequence kill"}},
        {"kill by target",
         [](TweenManager& m, TweenHandle&, SequenceHandle&, TweenTarget& n) { m.Kill(&n.value); },
         {"kill", "sequence complete", "sequence kill"}},
        {"sequence killed",
         [](TweenManager&, TweenHandle&, SequenceHandle& s, TweenTarget&) { s.Kill(); },
         {"kill", "sequence kill"}},
        {"sequence completed",
         [](TweenManager&, TweenHandle&, SequenceHandle& s, TweenTarget&) { s.Complete(); },
         {"complete", "sequence complete", "kill", "sequence kill"}},
        {"everything killed",
         [](TweenManager& m, TweenHandle&, SequenceHandle&, TweenTarget&) { m.KillAll(); },
         {"kill", "sequence kill"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TweenManager manager;
        TweenTarget local;
        std::vector<std::string> seen;
        // The name is copied into the returned callback, since the parameter is gone by the time
        // the callback runs.
        auto record = [&seen](std::string name) { return [&seen, name] { seen.push_back(name); }; };
        // Tagged with the address of the field, not of the object, so the case that kills by
        // `&n.value` hits this child and leaves the joined one, tagged `&local`, running.
        TweenHandle child = manager.Float(&local.value, &local.value, 1, 1)
                                .OnComplete(record("complete"))
                                .OnKill(record("kill"));
        // The joined tween still has half a second to play when the first child is ended alone,
        // which is why the sequence goes on to complete in those cases.
        SequenceHandle sequence = manager.Sequence()
                                      .Append(child)
                                      .Join(manager.Float(&local, &local.position.x, 1, 1))
                                      .OnComplete(record("sequence complete"))
                                      .OnKill(record("sequence kill"));
        manager.Update(0.5, 0.5);
        test.end(manager, child, sequence, local);
        // 90 frames are 1.5 s, well past the half second that is left, so whatever can still
        // complete does so.
        for (int i = 0; i < 90; ++i) {
            manager.Update(kFrame, kFrame);
        }
        // Everything has ended by now, so this must not add a second kill callback.
        manager.KillAll();
        EXPECT_EQ(seen, test.expected);
    }
}

TEST_F(TweenControlTest, OnKillOfALoopingChildWaitsForItsSequenceAndSkipsManagerTeardown) {
    {
        // The inner scope destroys the manager before the last check, which puts its teardown
        // under test.
        TweenManager manager;
        manager.Sequence()
            .Append(manager.Float(&node, &node.value, 1, 0.1).OnKill(Record("child kill")))
            .SetLoops(3)
            .OnKill(Record("sequence kill"));
        for (int i = 0; i < 12; ++i) {
            manager.Update(0.025, 0.025);
            // Seven updates of 0.025 s reach 0.175 s, inside the second of three 0.1 s passes.
            if (i == 6) {
                EXPECT_THAT(events, IsEmpty());  // the child completed once and plays again
            }
        }
        EXPECT_THAT(events, ElementsAre("child kill", "sequence kill"));
        // Still has 5 s to play when the scope closes; teardown drops it without calling its kill
        // callback.
        manager.Float(&node, &node.value, 1, 5).OnKill(Record("torn down"));
    }
    EXPECT_THAT(events, ElementsAre("child kill", "sequence kill"));
}

// ---- Spins ----

TEST_F(TweenControlTest, SpinTurnsWholeTurnsFromWhereverItStandsAtAnEvenSpeed) {
    struct Case {
        float start;
        SpinDirection direction;
        // Signed degrees for three turns, 3 * 360 = 1080. It is an offset: from 360 upwards the
        // spin ends at 1440, whereas aiming at an absolute 1080 would make only two turns.
        float turned;
    };
    const Case cases[] = {
        {0, SpinDirection::Up, 1080},      {360, SpinDirection::Up, 1080},
        {360, SpinDirection::Down, -1080}, {-360, SpinDirection::Down, -1080},
        {45, SpinDirection::Up, 1080},     {-2160, SpinDirection::Up, 1080},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "from " << test.start << " turning " << test.turned);
        TweenManager manager;
        TweenTarget local;
        // The spin drives y alone; 10 and 20 are there to show that x and z keep their values.
        local.euler = {10, test.start, 20};
        manager.Spin(&local, &local.euler, 3, test.direction, 0.9);
        float last = local.euler.y;
        // 54 frames of 1/60 s are exactly the 0.9 s of the spin, so each frame turns 1080 / 54 =
        // 20 degrees.
        for (int frame = 1; frame <= 54; ++frame) {
            manager.Update(kFrame, kFrame);
            const float step = local.euler.y - last;
            // Linear: the same turn every frame, the same way.
            ASSERT_NEAR(step, test.turned / 54, 1e-2f) << "frame " << frame;
            last = local.euler.y;
        }
        EXPECT_EQ(local.euler, (Vec3{10, test.start + test.turned, 20}));
        EXPECT_FALSE(manager.IsTweening(&local));
    }
}

TEST_F(TweenControlTest, DelayedSpinTurnsFromWhereTheNutStandsWhenTheDelayEnds) {
    LogCapture log;
    tweens.Spin(&node, &node.euler, 2, SpinDirection::Down, 0.5).SetDelay(0.25);
    tweens.Update(0.125, 0.125);
    node.euler.y = 360;  // the lift it was waiting for left the node at a full turn
    // Covers the last 0.125 s of delay and the 0.5 s spin. Two turns down from 360 end at -360; a
    // start read at creation would end at -720.
    Play(1);
    EXPECT_EQ(node.euler.y, 360 - 720);

    // A negative number of turns is refused with a log message, and the direction argument does
    // not rescue it: the field stays at 0.
    tweens.Spin(&other, &other.euler, -3, SpinDirection::Up, 0.5);
    Play(1);
    EXPECT_EQ(other.euler.y, 0);
    EXPECT_TRUE(log.Contains("turns"));
}

// ---- Sequences that belong to one object ----

TEST_F(TweenControlTest, SequenceOfOneObjectsTweensEndsWithThatObject) {
    // The lift of a nut: rise while spinning, then a landing callback.
    auto lift = [&](TweenTarget& who, const void* tag) {
        // With a null tag the sequence takes its owner from its children, which here all animate
        // `who`.
        return tweens.Sequence(tag)
            .Append(tweens.Move(&who, &who.position, Vec3{0, 2, 0}, 0.5))
            .Join(tweens.Spin(&who, &who.euler, 3, SpinDirection::Up, 0.5))
            .AppendCallback(Record("landed"))
            .OnComplete(Record("done"));
    };
    lift(node, nullptr);
    tweens.Update(0.25, 0.25);
    EXPECT_EQ(tweens.Kill(&node), 1);  // the sequence, and its tweens with it
    Play(1);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(tweens.IsTweening(&node));

    SequenceHandle completed = lift(node, nullptr);
    tweens.Update(0.25, 0.25);
    // Completing jumps to the end and runs what was still ahead, so both callbacks fire inside
    // this call, while the kill above fired none.
    EXPECT_EQ(tweens.Complete(&node), 1);
    EXPECT_THAT(events, ElementsAre("landed", "done"));
    EXPECT_EQ(node.position, (Vec3{0, 2, 0}));
    Play(1);
    EXPECT_THAT(events, ElementsAre("landed", "done"));
    EXPECT_FALSE(completed.IsActive());

    // Tagged by its maker with another object, it is that object's: killing the nut stops
    // only the nut's tweens and the sequence plays on.
    events.clear();
    // Only the address of this variable is used, as a tag that differs from the node.
    int board = 0;
    lift(node, &board);
    tweens.Update(0.25, 0.25);
    // The move and the spin are now counted one by one, because the sequence is not the node's and
    // is not ended with them.
    EXPECT_EQ(tweens.Kill(&node), 2);
    Play(1);
    EXPECT_THAT(events, ElementsAre("landed", "done"));
}

TEST_F(TweenControlTest, SequenceOfSeveralObjectsTweensBelongsToNone) {
    tweens.Sequence()
        .Append(tweens.Float(&node, &node.value, 1, 0.5))
        .Append(tweens.Float(&other, &other.value, 1, 0.5))
        .Append(tweens.Float(&node, &node.position.x, 1, 0.5))
        .AppendCallback(Record("end"));
    tweens.Update(0.25, 0.25);
    // The first tween is running and the third has not begun; both count. The one on `other`
    // between them survives.
    EXPECT_EQ(tweens.Kill(&node), 2);
    EXPECT_TRUE(tweens.IsTweening(&other));
    // The killed steps do not stop the sequence, so the callback after the last of them still
    // runs.
    Play(2);
    EXPECT_EQ(other.value, 1);
    EXPECT_THAT(events, ElementsAre("end"));
}

}  // namespace
}  // namespace engine
