// What a player earns is kept however the game ends or however fast the player goes on: gems
// still flying, a win left before its victory panel, a chest left open, a Next tapped before
// the avatar lands. Each case plays as an impatient player does and then quits or is killed;
// the next launch must hold, and offer once, everything that was earned.
#include <functional>
#include <string>
#include <vector>

#include "Popup/HomeUI.h"
#include "Popup/MapControl.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupRewardTheme.h"
#include "Popup/PopupWeeklyTutorial.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

/// How the game ends before its next launch.
enum class Ending {
    /// The app quits: it saves as it goes.
    Quit,
    /// The process is killed: only what was committed to the store is there.
    Kill,
};

const char* Name(Ending ending) {
    return ending == Ending::Quit ? "quit" : "kill";
}

class EarningKeptTest : public MetaTest {
protected:
    /// The game ends as `ending` says and comes up again on the home screen.
    void EndAndRelaunch(Ending ending) {
        if (ending == Ending::Quit) {
            rig.GetLaunch().OnApplicationQuit();
        }
        LaunchToHome();
    }

    /// From the home screen, the level before `reached` played and won by the solver's taps;
    /// returns as the winning move is taken.
    void WinInto(int reached) {
        rig.StartLevel(reached - 1);
        rig.WinBySolver();
    }

    /// The home screen the win comes back to, with the avatar landed.
    void UntilLanded() {
        ASSERT_TRUE(rig.RunUntil([&] { return UI().uiHome->IsShown(); }, 20));
        Step(3.5);
    }

    /// The weekly run's introduction, when it opens, is closed unread.
    void CloseWeeklyIntroduction() {
        if (UI().popupWeeklyTutorial->IsOpen()) {
            UI().popupWeeklyTutorial->ClickClose();
        }
    }

    PopupRewardChest& Chest() { return *UI().popupRewardChest; }

    /// The chest's free claim, tapped once it has grown in.
    void ClaimChest() {
        ASSERT_TRUE(rig.RunUntil(
            [&] { return Canvas().Probe(Named("PopupRewardChest/btnClaim")).taken; }, 8));
        ASSERT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
    }
};

// ---- Gems still flying ----

constexpr const char* kOnline = "HomeUI/btnOnlineReward";
constexpr const char* kOnlineClaim = "PopupDailyReward/btnFree";
constexpr const char* kBonus = "HomeUI/btnDailybonus";
constexpr const char* kBonusClaim = "PopupDailyBonus/btnClaim";

struct FlightCase {
    /// The home screen's button that opens the reward, and the claim in its popup.
    const char* open;
    const char* claim;
    int gems;
    double secondsAfterClaim;
    Ending ending;
};

class GemsInFlightTest : public EarningKeptTest,
                         public ::testing::WithParamInterface<FlightCase> {};

TEST_P(GemsInFlightTest, AClaimsGemsAreKeptWhateverLandedBeforeTheEnd) {
    const FlightCase c = GetParam();
    LaunchToHome([](GameData& record) {
        record.level = 12;
        record.diamond = 0;
    });
    ASSERT_TRUE(rig.RunUntil([&] { return Canvas().Probe(Named(c.open)).taken; }, 5));
    ASSERT_TRUE(Tap(c.open).taken);
    Step(0.5);
    ASSERT_TRUE(Tap(c.claim).taken);
    Step(c.secondsAfterClaim);

    EndAndRelaunch(c.ending);
    EXPECT_EQ(Record().diamond, c.gems);
    // The claim's clock went into the store with the gems: nothing can be claimed twice.
    if (c.open == kOnline) {
        EXPECT_GT(GetWorld().Database().GetTimeNextOnline(), 59 * 60);
    } else {
        EXPECT_EQ(Record().dayin7, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, GemsInFlightTest,
                         ::testing::Values(FlightCase{kOnline, kOnlineClaim, 10, 0.2, Ending::Quit},
                                           FlightCase{kOnline, kOnlineClaim, 10, 0.8, Ending::Quit},
                                           FlightCase{kOnline, kOnlineClaim, 10, 1.4, Ending::Quit},
                                           FlightCase{kOnline, kOnlineClaim, 10, 0.0, Ending::Kill},
                                           FlightCase{kOnline, kOnlineClaim, 10, 0.8, Ending::Kill},
                                           FlightCase{kBonus, kBonusClaim, 20, 0.3, Ending::Quit},
                                           FlightCase{kBonus, kBonusClaim, 20, 0.3, Ending::Kill}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             const std::string source =
                                 info.param.open == kOnline ? "online" : "dailyBonus";
                             return source + "_" + Name(info.param.ending) + "After" +
                                    std::to_string(
                                        static_cast<int>(info.param.secondsAfterClaim * 10)) +
                                    "Tenths";
                         });

// ---- Leaving the win before its victory panel ----

struct LeaveCase {
    const char* name;
    /// The taps that leave the play screen, each "Owner/field".
    std::vector<const char*> taps;
};

class LeavingTheWinTest : public EarningKeptTest,
                          public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheWinTest, TheWinIsKeptWithItsGemsJumpAndChest) {
    const LeaveCase& c = GetParam();
    LaunchToHome([](GameData& record) {
        record.diamond = 0;
        record.countHeart = 5;
        record.showNewWeekly = true;
    });
    WinInto(20);
    // Well within the moments before the victory panel.
    Step(0.5);
    for (const char* tap : c.taps) {
        SCOPED_TRACE(tap);
        const engine::ui::TapResult result = Tap(tap);
        ASSERT_TRUE(result.taken) << result.why;
        Step(0.3);
    }
    ASSERT_TRUE(rig.RunUntil([&] { return UI().uiHome->IsShown(); }, 20));
    EXPECT_TRUE(UI().uiHome->isWin) << "the home screen after a win";
    Step(3.5);

    EXPECT_EQ(Record().level, 20);
    EXPECT_EQ(Record().countHeart, 5) << "no heart spent on a won level";
    EXPECT_EQ(rig.ScreenShown(), "home") << "the won level is not played again";
    EXPECT_EQ(Record().diamond, 10);
    EXPECT_EQ(UI().uiHome->mapControl->indexPos, MapControl::kCurrentNode)
        << "the avatar jumped onto level 20";
    ASSERT_TRUE(Chest().IsOpen()) << "the chest of level 20";
    EXPECT_EQ(Chest().popupHide, PopupHide::Win);
    EXPECT_FALSE(UI().objNextStep->objPopup->ActiveInHierarchy())
        << "no victory panel over the home screen";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheWinTest,
    ::testing::Values(
        LeaveCase{"Home", {"PlayUI/ClickHome"}},
        LeaveCase{"SettingsHome", {"UIManager/ButtonSetting", "PopupSetting/Continue"}},
        LeaveCase{"SettingsRetry",
                  {"UIManager/ButtonSetting", "PopupSetting/Retry", "PopupReplay/ClickReplay"}}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(EarningKeptTest, AWinKilledBeforeItsVictoryPanelIsShownAtTheNextStart) {
    LaunchToHome([](GameData& record) {
        record.diamond = 0;
        record.showNewWeekly = true;
    });
    WinInto(20);
    Step(0.5);
    EndAndRelaunch(Ending::Kill);

    EXPECT_EQ(Record().level, 20);
    EXPECT_EQ(Record().diamond, 10);
    EXPECT_TRUE(UI().uiHome->isWin) << "the home screen after the win comes at the start";
    Step(3.5);
    ASSERT_TRUE(Chest().IsOpen());
    Chest().ClaimReward();

    // Shown once: the next start is an ordinary one.
    EndAndRelaunch(Ending::Kill);
    EXPECT_FALSE(UI().uiHome->isWin);
    Step(3);
    EXPECT_FALSE(Chest().IsOpen());
}

// ---- A chest left open ----

TEST_F(EarningKeptTest, AWeeklyChestLeftOpenIsOfferedAgainAfterTheGameEnds) {
    for (const Ending ending : {Ending::Quit, Ending::Kill}) {
        SCOPED_TRACE(Name(ending));
        // One win short of the first milestone of a running week.
        LaunchToHome([](GameData& record) {
            record.level = 16;
            record.diamond = 0;
            record.indexWeekly = 0;
            record.scoreWeekly = 1;
            record.timeEndWeekly = 20261227000000;
            record.showNewWeekly = true;
        });
        WinInto(17);
        UntilLanded();
        ASSERT_TRUE(rig.RunUntil([&] { return Chest().IsOpen(); }, 5)) << "the milestone's chest";
        const std::vector<RewardData> offered = Chest().rewardDatas1;
        ASSERT_EQ(offered.size(), 1u);
        const int gems = offered[0].count;

        EndAndRelaunch(ending);
        EXPECT_EQ(Record().indexWeekly, 1);
        EXPECT_EQ(Record().diamond, 10) << "the win's gems; the chest's wait for its claim";
        ASSERT_TRUE(rig.RunUntil([&] { return Chest().IsOpen(); }, 5)) << "offered again";
        EXPECT_EQ(Chest().popupHide, PopupHide::None);
        EXPECT_EQ(Chest().rewardDatas1, offered);
        ClaimChest();
        EXPECT_EQ(Record().diamond, 10 + gems);

        EndAndRelaunch(Ending::Kill);
        EXPECT_EQ(Record().diamond, 10 + gems);
        Step(3);
        EXPECT_FALSE(Chest().IsOpen()) << "claimed once";
    }
}

TEST_F(EarningKeptTest, APendingChestOfUnknownKindsOrModeOpensPlainlyAndPaysWhatItKnows) {
    // As a record written by a later version, or damaged, might hold it.
    LaunchToHome([](GameData& record) {
        record.diamond = 0;
        record.pending.rewards = {
            PendingReward{7, false, 9, {PendingItem{0, 25, false}, PendingItem{42, 3, false}}}};
    });
    ASSERT_TRUE(rig.RunUntil([&] { return Chest().IsOpen(); }, 5));
    EXPECT_EQ(Chest().popupHide, PopupHide::None);
    ClaimChest();
    EXPECT_EQ(Record().diamond, 25);
    EXPECT_TRUE(Record().pending.rewards.empty());
    EndAndRelaunch(Ending::Kill);
    EXPECT_EQ(Record().diamond, 25);
    EXPECT_TRUE(Record().pending.rewards.empty());
}

// ---- Next tapped before the avatar lands ----

TEST_F(EarningKeptTest, NextAtOnceAfterAWinKeepsTheWeeklyPoint) {
    LaunchToHome([](GameData& record) {
        record.scoreWeekly = 0;
        record.indexWeekly = 0;
        record.timeEndWeekly = 20261227000000;
        record.showNewWeekly = true;
    });
    GetWorld().Store().SetInt("rated", 1);
    WinInto(21);
    ASSERT_TRUE(rig.RunUntil([&] { return Canvas().Probe(Named("HomeUI/objBtnNext")).taken; }, 20));
    ASSERT_TRUE(Tap("HomeUI/objBtnNext").taken);
    EXPECT_EQ(Record().scoreWeekly, 1);
    EndAndRelaunch(Ending::Kill);
    EXPECT_EQ(Record().scoreWeekly, 1);
    // The widget shows the point it had no time to fly in; the first milestone needs two.
    EXPECT_EQ(rig.Text("UIWeekly/txtScore"), "1/2");
}

struct RoadOfferCase {
    int reached;
    bool theme;
};

class RoadOfferTest : public EarningKeptTest,
                      public ::testing::WithParamInterface<RoadOfferCase> {};

TEST_P(RoadOfferTest, NextBeforeTheLandingOffersTheNodesRewardAtTheNextHomeScreen) {
    const RoadOfferCase c = GetParam();
    LaunchToHome([](GameData& record) { record.showNewWeekly = true; });
    GetWorld().Store().SetInt("rated", 1);
    WinInto(c.reached);
    ASSERT_TRUE(rig.RunUntil([&] { return Canvas().Probe(Named("HomeUI/objBtnNext")).taken; }, 20));
    ASSERT_TRUE(Tap("HomeUI/objBtnNext").taken);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "play"; }, 5));
    Step(3);
    EXPECT_FALSE(Chest().IsOpen());
    EXPECT_FALSE(UI().popupRewardTheme->IsOpen());

    // The game quits during the next level, or is killed, and starts again.
    for (const Ending ending : {Ending::Quit, Ending::Kill}) {
        SCOPED_TRACE(Name(ending));
        EndAndRelaunch(ending);
        Step(2);
        const bool offered = c.theme ? UI().popupRewardTheme->IsOpen() : Chest().IsOpen();
        ASSERT_TRUE(offered) << "the node's reward is offered at the home screen";
    }
    if (c.theme) {
        ASSERT_TRUE(Tap("PopupRewardTheme/ClickLostIt").taken);
    } else {
        ClaimChest();
    }
    EndAndRelaunch(Ending::Kill);
    Step(2);
    EXPECT_FALSE(Chest().IsOpen()) << "offered once";
    EXPECT_FALSE(UI().popupRewardTheme->IsOpen()) << "offered once";
}

INSTANTIATE_TEST_SUITE_P(Nodes, RoadOfferTest,
                         ::testing::Values(RoadOfferCase{20, false}, RoadOfferCase{15, true}),
                         [](const ::testing::TestParamInfo<RoadOfferCase>& info) {
                             return std::string(info.param.theme ? "Theme" : "Chest") + "At" +
                                    std::to_string(info.param.reached);
                         });

}  // namespace
}  // namespace boltwise::testing
