// Reduced motion, set in the player's record as the settings toggle leaves it: a win played with
// it on shows no burst and quicker tweens, and decides and keeps exactly what a win with it off
// does.
#include <gtest/gtest.h>

#include "Popup/PopupSetting.h"
#include "Popup/UIManager.h"
#include "data/Database.h"
#include "engine/Json.h"
#include "engine/Tween.h"
#include "tests/support/BoardScene.h"

namespace boltwise::testing {
namespace {

struct WinSeen {
    /// Seconds the lifted nut took to stop moving.
    double liftSeconds = 0;
    bool anyBurst = false;
    GameState stateAtTap = GameState::PLAYING;
    GameData recordAtTap;
    GameData recordAfter;
};

class ReducedMotion : public BoardScene {
protected:
    WinSeen PlayWin(bool reduced) {
        WinSeen seen;
        Launch({{20, LevelText(20, {{2, 0, 0, 0}, {2, 2, 2, 0}, {0, 0, 0, 0}})}},
               [reduced](GameData& record) { record.reducedMotion = reduced; });
        StartLevel(20);
        HopManager* nut = game->Sticks()[0]->hops.back();
        Tap(0);
        const double lifted = rig->Now();
        rig->RunUntil([&] { return !rig->Scene().Tweens().IsTweening(nut); }, 5);
        seen.liftSeconds = rig->Now() - lifted;
        Tap(1);
        seen.stateAtTap = game->gameState;
        seen.recordAtTap = rig->Record();
        rig->RunUntil(
            [&] {
                seen.anyBurst = seen.anyBurst || game->leftVictory.playing ||
                                game->done1Row.playing || AnyColumnBurst();
                return false;
            },
            8);
        // Home after the win, with what it shows there shown: quicker with reduced motion, so
        // the records are compared once both have got there and settled.
        rig->RunUntil(
            [&] {
                return rig->ScreenShown() == "home" && rig->Record().pending.winLevel == 0 &&
                       !rig->Record().pending.weeklyPoint;
            },
            30);
        rig->Run(5);
        seen.recordAfter = rig->Record();
        return seen;
    }

    bool AnyColumnBurst() const {
        for (const StickManager* stick : game->Sticks()) {
            if (stick->victoryEffect.playing || stick->doneEffect.playing ||
                stick->shuffleEffect.playing) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ReducedMotion, AWinShowsNoBurstMovesQuickerAndKeepsTheSameRecord) {
    const WinSeen full = PlayWin(false);
    const WinSeen reduced = PlayWin(true);
    EXPECT_TRUE(full.anyBurst) << "the win with motion bursts, or this test shows nothing";
    EXPECT_FALSE(reduced.anyBurst);
    EXPECT_LT(reduced.liftSeconds, full.liftSeconds * 0.6);
    EXPECT_GT(reduced.liftSeconds, 0);

    // Decided at the tap either way, and kept the same.
    EXPECT_EQ(full.stateAtTap, GameState::WIN);
    EXPECT_EQ(reduced.stateAtTap, GameState::WIN);
    EXPECT_EQ(reduced.recordAtTap.level, 21);
    for (WinSeen seen : {full, reduced}) {
        seen.recordAtTap.reducedMotion = false;
        seen.recordAfter.reducedMotion = false;
        EXPECT_EQ(engine::ToJsonText(seen.recordAtTap), engine::ToJsonText(full.recordAtTap));
        EXPECT_EQ(engine::ToJsonText(seen.recordAfter), engine::ToJsonText(full.recordAfter));
    }
}

TEST_F(ReducedMotion, TheToggleIsKeptInTheRecordAndReachesTheTweensAtOnce) {
    Launch({{20, LevelText(20, {{2, 0, 0, 0}, {2, 2, 2, 0}, {0, 0, 0, 0}})}});
    ASSERT_FALSE(rig->Record().reducedMotion);
    ASSERT_FALSE(rig->Scene().Tweens().ReducedMotion());
    StartLevel(20);
    rig->UI().ButtonSetting();
    PopupSetting& settings = *rig->UI().popupSetting;
    EXPECT_TRUE(settings.reducedMotionOFF->IsActiveSelf());
    Press("PopupSetting/ButtonReducedMotionOnOff");
    EXPECT_TRUE(rig->Record().reducedMotion);
    EXPECT_TRUE(rig->Scene().Tweens().ReducedMotion());
    EXPECT_TRUE(settings.reducedMotionON->IsActiveSelf());
    EXPECT_FALSE(settings.reducedMotionOFF->IsActiveSelf());

    // Saved with the record and read back by the next launch.
    rig->GetLaunch().OnApplicationQuit();
    rig->NewLaunch();
    EXPECT_TRUE(rig->Record().reducedMotion);
    EXPECT_TRUE(rig->Scene().Tweens().ReducedMotion());
}

TEST(ReducedMotionTweens, ShortensOneOffTweensStillsShakesAndKeepsEndlessLoopsAtPace) {
    engine::TweenManager tweens;
    float value = 0;
    tweens.SetReducedMotion(true);
    const auto once = tweens.Float(&value, &value, 1, 1.0);
    EXPECT_DOUBLE_EQ(once.Duration(), engine::TweenManager::kReducedMotionShare);

    // A pulse that repeats forever keeps its pace: two thirds into its first 0.3 s beat it
    // stands two thirds of the way, where a shortened beat would already be on its way back.
    float pulse = 1;
    tweens.Float(&pulse, &pulse, 2, 0.3)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    tweens.Update(0.2, 0.2);
    EXPECT_NEAR(pulse, 1 + 2.0f / 3, 0.01f);
    tweens.Kill(&pulse);

    engine::Vec3 shaken{1, 1, 1};
    const auto shake = tweens.ShakeScale(&shaken, &shaken, 1.0, 0.5f);
    for (int i = 0; i < 20; ++i) {
        tweens.Update(0.01, 0.01);
        EXPECT_EQ(shaken, (engine::Vec3{1, 1, 1}));
    }
    EXPECT_DOUBLE_EQ(shake.Duration(), engine::TweenManager::kReducedMotionShare);

    tweens.SetReducedMotion(false);
    EXPECT_DOUBLE_EQ(tweens.Float(&value, &value, 0, 1.0).Duration(), 1.0);
}

}  // namespace
}  // namespace boltwise::testing
