/*
 * Drives small interface components by hand, with a manual clock and a scheduler in place of a
 * running game. A test builds a component on a canvas node, lets time pass in frames or seconds,
 * then reads the node's scale, angle, position or visibility. Components notice hiding and showing
 * only when a frame runs, so a test has to step the scheduler after SetActive before it checks the
 * reaction.
 */
#include <gtest/gtest.h>

#include "Popup/AutoRotate.h"
#include "Popup/ButtonAnimation.h"
#include "Popup/FantasticText.h"
#include "Popup/IOSControl.h"
#include "Popup/PlayTweenOnEnable.h"
#include "Popup/Rotate.h"
#include "Popup/UITweenExtension.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise::popup_play_test {
namespace {

/// The scale a pulsing button shrinks to at the bottom of its beat.
constexpr float kPulseScale = 0.9f;

class Components : public ::testing::Test {
protected:
    // Tweens advance only because the manager is attached to the scheduler, so the handle is kept
    // for the whole test.
    Components() { attachment = tweens.AttachTo(scheduler); }
    void Run(double seconds) { scheduler.StepFor(clock, seconds); }

    // Declaration order matters: the scheduler refers to the clock and the canvas to the tween
    // manager. Destruction runs in reverse, so the canvas and the attachment go before the
    // manager, the scheduler and the clock they depend on.
    engine::ManualClock clock;
    engine::Scheduler scheduler{clock};
    engine::TweenManager tweens;
    engine::TaskHandle attachment;
    engine::ui::Canvas canvas{{1080, 1920}, &tweens};
    engine::ui::Node& button = canvas.Root().AddChild("button");
};

TEST_F(Components, PulseHiddenMidwayStartsAfreshFromWhereItWasLeft) {
    ButtonAnimation pulse(button, tweens, scheduler);
    Run(0.3);
    EXPECT_NEAR(button.localScale.x, kPulseScale, 1e-4);
    // The way down took 0.3 seconds, so 0.15 more lands halfway back up. The strict bounds checked
    // below confirm that the node was hidden in mid-beat, at neither end.
    Run(0.15);
    button.SetActive(false);
    // A node tells no one it was hidden: the pulse sees it at the next frame and stops there.
    scheduler.Step(clock, 1.0 / 60.0);
    const float left = button.localScale.x;
    ASSERT_GT(left, kPulseScale);
    ASSERT_LT(left, 1);
    Run(0.5);
    EXPECT_FALSE(pulse.IsPulsing());
    EXPECT_FLOAT_EQ(button.localScale.x, left);
    button.SetActive(true);
    scheduler.Step(clock, 1.0 / 60.0);
    EXPECT_TRUE(pulse.IsPulsing());
    EXPECT_EQ(tweens.ActiveCount(), 1) << "one pulse, not two";
    // Down to 0.9 and back up to the size it was left at, not to 1.
    Run(0.3);
    // The pulse resumed during the single frame stepped above, so these runs need not end exactly
    // on a turning point. Hence 0.01 here against 1e-4 for the first beat.
    EXPECT_NEAR(button.localScale.x, kPulseScale, 0.01);
    Run(0.3);
    EXPECT_NEAR(button.localScale.x, left, 0.01);
}

TEST_F(Components, PulseFollowsAHiddenParentAndSurvivesEveryTweenBeingKilled) {
    engine::ui::Node& child = button.AddChild("child");
    ButtonAnimation pulse(child, tweens, scheduler);
    // Only the parent is hidden; the child's own active flag stays set. The pulse has to judge by
    // the whole hierarchy to stop here.
    button.SetActive(false);
    Run(0.1);
    EXPECT_FALSE(pulse.IsPulsing());
    button.SetActive(true);
    Run(0.1);
    EXPECT_TRUE(pulse.IsPulsing());
    // This takes the pulse's own tween too while the child is in view, so the pulse has to be
    // going again within the next 0.1 seconds.
    tweens.KillAll();
    Run(0.1);
    EXPECT_TRUE(pulse.IsPulsing());
}

TEST_F(Components, SecondNoticeLineRemovesItselfAndTheFirstShowsForASecond) {
    engine::ui::Node& second = canvas.Root().AddChild("second");
    // Construction order decides which one stays: the first takes the place, the second marks
    // itself removed and switches its node off.
    IOSControl first(button, scheduler);
    IOSControl copy(second, scheduler);
    EXPECT_FALSE(first.IsRemoved());
    EXPECT_TRUE(copy.IsRemoved());
    EXPECT_FALSE(second.IsActiveSelf());
    // Called on the removed copy, yet the text appears on the first one's label, so a caller
    // holding either object reaches the line on screen.
    copy.ShowMessage("Saved");
    ASSERT_TRUE(first.textNoti->ActiveInHierarchy());
    EXPECT_EQ(first.textNoti->GetLabel()->text, "Saved");
    // The checks at 0.9 and 1.1 seconds bracket the one second of display without depending on the
    // exact frame.
    Run(0.9);
    EXPECT_TRUE(first.textNoti->ActiveInHierarchy());
    Run(0.2);
    EXPECT_FALSE(first.textNoti->ActiveInHierarchy());
}

TEST_F(Components, SingleInstanceIsMadeWhenAskedForAndLaterCopiesRemoveThemselves) {
    engine::Random random(7);
    // The registration is static and outlives a test, so this holds only if nothing earlier in the
    // same process left an instance behind.
    ASSERT_FALSE(FantasticText::IsInstanceExisting());
    FantasticText& made = FantasticText::Instance(canvas.Root(), random);
    EXPECT_TRUE(FantasticText::IsInstanceExisting());
    EXPECT_EQ(&FantasticText::Instance(canvas.Root(), random), &made);
    engine::ui::Node& other = canvas.Root().AddChild("other");
    FantasticText copy(other, random);
    EXPECT_TRUE(copy.IsRemoved());
    EXPECT_EQ(FantasticText::Registered(), &made);
    made.ShowText();
    EXPECT_TRUE(made.groupText->ActiveInHierarchy());
    made.HideText();
    EXPECT_FALSE(made.groupText->IsActiveSelf());
    // With the flag off, unloading the scene drops the registration. Without this step the static
    // pointer would still name an object on this test's canvas after the canvas is gone.
    made.dontDestroyOnLoad = false;
    FantasticText::OnSceneUnloaded();
    EXPECT_FALSE(FantasticText::IsInstanceExisting());
}

TEST_F(Components, RotateTurnsAHundredDegreesASecondFromItsStartAngle) {
    button.localEuler = {0, 30, 5};
    Rotate rotate(button, scheduler);
    Run(1.5);
    // 30 degrees at the start plus 1.5 seconds at 100 degrees a second makes 180. The turn is
    // about y only, so z keeps its 5.
    EXPECT_NEAR(button.localEuler.y, 180, 1e-3);
    EXPECT_FLOAT_EQ(button.localEuler.z, 5);
}

TEST_F(Components, AutoRotateStepsTenDegreesAFrameWhileShown) {
    AutoRotate spin(button, scheduler);
    for (int i = 0; i < 3; ++i) {
        // Half a second a frame, yet three frames give 30 degrees: the step counts frames and
        // ignores elapsed time, unlike Rotate.
        scheduler.Step(clock, 0.5);
    }
    EXPECT_FLOAT_EQ(button.localEuler.z, 30);
    button.SetActive(false);
    scheduler.Step(clock, 0.016);
    EXPECT_FLOAT_EQ(button.localEuler.z, 30);
}

TEST_F(Components, SlideTakesTheFirstEntryOfItsKind) {
    UITweenExtension slides(tweens);
    engine::ui::Node& other = canvas.Root().AddChild("other");
    // Two entries share a kind on purpose. Were the later one used, the other node would end at
    // 99; were the first entry run regardless of kind, it would end at 50.
    slides.uis = {
        {TypeUIMoveTween::RemoveAds, &other, {0, 0}, {50, 50}, engine::Ease::Linear, 1},
        {TypeUIMoveTween::SettingPopUp, &button, {0, -900}, {0, 0}, engine::Ease::Linear, 0.5},
        {TypeUIMoveTween::SettingPopUp, &other, {0, 0}, {99, 99}, engine::Ease::Linear, 0.5}};
    bool done = false;
    ASSERT_TRUE(slides.DoAnchorPos(TypeUIMoveTween::SettingPopUp, [&done] { done = true; }));
    // The start position is applied by the call itself, before any frame runs, so the panel is not
    // seen for a moment at its old place.
    EXPECT_FLOAT_EQ(button.localPosition.y, -900);
    Run(0.6);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(button.localPosition.y, 0);
    EXPECT_FLOAT_EQ(other.localPosition.x, 0);
    EXPECT_FALSE(slides.DoAnchorPos(TypeUIMoveTween::Customize));
}

TEST_F(Components, ShowAnimationsReplayEveryTimeTheNodeComesIntoView) {
    engine::ui::Node& panel = button.AddChild("panel");
    panel.SetActive(false);
    TweenAnimationSet designs;
    int made = 0;
    // A player plays the animations of the default id unless given another.
    designs.Add(
        {"showOnEnable", &panel, [&made](engine::TweenManager& manager, engine::ui::Node& node) {
             ++made;
             // The design resets the scale itself each time it is made. A replay therefore starts
             // from 0 even though the play before it ended at 1.
             node.localScale = {0, 0, 0};
             return engine::TweenRef(engine::ui::ScaleTo(manager, node, 1.0f, 0.2));
         }});
    designs.Add({"other", &panel, [&made](engine::TweenManager& manager, engine::ui::Node& node) {
                     ++made;
                     return engine::TweenRef(engine::ui::ScaleTo(manager, node, 5.0f, 0.2));
                 }});
    button.SetActive(false);
    PlayTweenOnEnable player(button, designs, tweens, scheduler);
    EXPECT_EQ(player.Plays(), 0);
    button.SetActive(true);
    Run(0.3);
    EXPECT_EQ(player.Plays(), 1);
    EXPECT_EQ(made, 1) << "only the animations of its id";
    EXPECT_FLOAT_EQ(panel.localScale.x, 1);
    button.SetActive(false);
    // Frames must run while the node is hidden, or the player would not notice the change and the
    // next showing would not count as new.
    Run(0.1);
    button.SetActive(true);
    // A quarter of the 0.2 second animation. The scale had reached 1 in the first play, so a value
    // below 1 proves a restart.
    Run(0.05);
    EXPECT_EQ(player.Plays(), 2);
    EXPECT_LT(panel.localScale.x, 1) << "played again from the start";
}

}  // namespace
}  // namespace boltwise::popup_play_test
