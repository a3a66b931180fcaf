// The meta-game's popups on the game's own scene: a player who has launched before lands on
// the home screen, and a test opens its popup, taps and lets time pass. Rewarded ads come from
// the fake AdMob SDK the way a phone's would: the game asks for one, the test lets it load,
// and a shown ad is watched and closed.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Cheat/GameSolver.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "game/World.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"
#include "tests/support/SceneRig.h"

namespace boltwise::testing {

class MetaTest : public ::testing::Test {
protected:
    static constexpr engine::UtcSeconds kStart = kFridayMorning;

    explicit MetaTest(RigOptions options = {}) : rig(std::move(options)) {}

    /// The default scene, its clock starting at `start`.
    static RigOptions StartingAt(engine::UtcSeconds start) {
        RigOptions options;
        options.start = start;
        return options;
    }

    void SetUp() override { LaunchToHome(); }

    /// A launch onto the home screen, the record as the last launch left it, edited by
    /// `prepare` first when one is given. What went to analytics before it is not looked at.
    void LaunchToHome(const std::function<void(GameData&)>& prepare = {}) {
        rig.LaunchHome(prepare);
        Step(1);
        ForgetLogged();
    }

    UIManager& UI() { return rig.UI(); }
    GameManager& Game() { return rig.Game(); }
    World& GetWorld() { return rig.GetWorld(); }
    GameData& Record() { return rig.Record(); }
    engine::ui::Canvas& Canvas() { return rig.Scene().Canvas(); }

    /// Frames of the game's rate for `seconds`.
    void Step(double seconds) { rig.Run(seconds); }
    /// Hours pass, a second a frame, for the clocks of the rewards.
    void Jump(double seconds) {
        for (double passed = 0; passed < seconds; passed += 1) {
            ASSERT_TRUE(rig.GetLaunch().Tick(1)) << rig.GetLaunch().Problem();
        }
    }

    /// The record's level played from the home screen (Play, or Next after a win) and won by
    /// the solver's taps, until the home screen the win comes back to has settled: the avatar's
    /// jump, the buttons' slide and the bar.
    void PlayAndWin() {
        const int level = Record().level;
        // A rating asked for after the last win is closed unanswered.
        if (rig.Shown("PopupRating/ClosePopUp")) {
            ASSERT_TRUE(Tap("PopupRating/ClosePopUp").taken);
        }
        const std::string button =
            rig.Shown("HomeUI/objBtnNext") ? "HomeUI/objBtnNext" : "HomeUI/objBtnPlay";
        ASSERT_TRUE(rig.RunUntil([&] { return Canvas().Probe(Named(button)).taken; }, 10))
            << button << " cannot be tapped: " << Canvas().Probe(Named(button)).why;
        ASSERT_TRUE(Tap(button).taken);
        // A level that introduces a booster shows it first.
        ASSERT_TRUE(rig.RunUntil(
            [&] { return rig.BoardReady() || rig.Shown("PopupUnlockItem/GetIt"); }, 10));
        if (rig.Shown("PopupUnlockItem/GetIt")) {
            ASSERT_TRUE(Tap("PopupUnlockItem/GetIt").taken);
        }
        ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10))
            << "level " << level << " never began";
        ASSERT_EQ(Game().currentLevel.no, level);
        // The solver keeps a hidden level's answer to itself; the test knows the board.
        Level board = Game().currentLevel;
        board.typeLevel = TypeLevel::None;
        GameSolver solver(1);
        auto answer = solver.Solve(board);
        ASSERT_TRUE(answer.ok()) << answer.error();
        ASSERT_EQ(answer.value().outcome, SolveOutcome::Solved);
        std::vector<std::pair<int, int>> moves;
        for (const SolverMove& move : answer.value().moves) {
            moves.emplace_back(move.from, move.to);
        }
        rig.PlayMoves(moves);
        // The last nut ends the level as it lands.
        ASSERT_TRUE(rig.RunUntil([&] { return Game().gameState == GameState::WIN; }, 5))
            << "level " << level << " is not won by the answer";
        ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "home"; }, 30));
        Step(8);
        // A new theme on the road is passed over, as a player keen to go on does.
        if (rig.Shown("PopupRewardTheme/ClickLostIt")) {
            ASSERT_TRUE(Tap("PopupRewardTheme/ClickLostIt").taken);
            Step(3);
        }
    }

    /// A rewarded ad ready for the next request: once the game has asked for one, it loads.
    void LoadRewarded() {
        auto& ads = rig.Fakes().mobileAds;
        ASSERT_TRUE(rig.RunUntil(
            [&] { return ads.PendingLoads(platform::FakeAdMobSlot::Rewarded) > 0; }, 30))
            << "the game never asked for a rewarded ad";
        ASSERT_TRUE(ads.SucceedLoad(platform::FakeAdMobSlot::Rewarded));
        Step(0.1);
    }

    /// The rewarded ad on screen is watched to the end and closed.
    void EarnAndClose() {
        // The controller's shield is up for a moment before the ad shows.
        Step(1);
        ASSERT_TRUE(rig.Fakes().mobileAds.EarnReward());
        ASSERT_TRUE(rig.Fakes().mobileAds.Close(platform::FakeAdMobSlot::Rewarded));
        Step(0.5);
    }

    /// The placement the last rewarded ad was shown for, as the ad analytics report it (the
    /// AdMob adapter names it with "_admob" after the game's placement).
    std::string RewardedPlacement() {
        std::string placement;
        for (const auto& event : rig.Events("ad_track")) {
            if (event.count("action_name") && event.at("action_name") == "_show" &&
                event.count("ad_format") && event.at("ad_format") == "Rewarded_Video" &&
                event.count("placement")) {
                placement = event.at("placement");
            }
        }
        return placement;
    }

    engine::ui::TapResult Tap(std::string_view path) {
        EXPECT_NE(rig.Scene().Directory().Find(path), nullptr) << path;
        return rig.Tap(path);
    }

    engine::ui::Node& Named(std::string_view path) { return rig.Node(path); }

    /// From now on, Logged looks only at what goes to analytics later.
    void ForgetLogged() { eventsBefore_ = rig.Fakes().analytics.Events().size(); }

    /// Whether an analytics event since the launch (or ForgetLogged) carried `text` as one of its
    /// texts.
    bool Logged(std::string_view text) {
        const auto events = rig.Fakes().analytics.Events();
        for (std::size_t i = eventsBefore_; i < events.size(); ++i) {
            for (const auto& parameter : events[i].parameters) {
                const auto* value = std::get_if<std::string>(&parameter.value);
                if (value != nullptr && *value == text) {
                    return true;
                }
            }
        }
        return false;
    }

    /// The texts of the floating messages on screen.
    std::vector<std::string> FloatingTexts() {
        std::vector<std::string> texts;
        if (UI().tfText == nullptr) {
            return texts;
        }
        UI().tfText->Walk([&](engine::ui::Node& node) {
            if (node.GetLabel() != nullptr && node.ActiveInHierarchy()) {
                texts.push_back(node.GetLabel()->text);
            }
        });
        return texts;
    }

    engine::LogCapture quiet;
    SceneRig rig;

private:
    std::size_t eventsBefore_ = 0;
};

}  // namespace boltwise::testing
