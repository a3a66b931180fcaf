// The home screen and its level road: the road's window around the player's level, the
// avatar's place and jump after a win, the side buttons, the flags and the win reward.
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Popup/DiamondEffect.h"
#include "Popup/HomeUI.h"
#include "Popup/MapControl.h"
#include "Popup/MapItem.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/PopupRating.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupRewardLeague.h"
#include "Popup/PopupRewardTheme.h"
#include "Popup/PopupUnlockItem.h"
#include "Popup/PopupWeeklyTutorial.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "data/Database.h"
#include "engine/ui/ScrollList.h"
#include "tests/support/PopupRig.h"

namespace boltwise::testing {
namespace {

/// The avatar's height against its node's base, in canvas units upwards.
constexpr float kAvatarY = -15;

// Tests reach the screen in two ways. ShowUI(false) is a plain visit with the Play button, and
// ShowUI(true) a visit after a win with the Next button. Both skip the level itself, while WinInto
// plays one and so also covers what is stored at the win. Record() is the player record in memory
// and Stored() the one written to the store.
class HomeScreenTest : public HomeScreen {
protected:
    HomeUI& home() { return *ui->uiHome; }
    MapControl& road() { return *home().mapControl; }

    /// The labels of the road's nodes from node 0 up, each scrolled into sight to be read.
    std::vector<std::string> RoadLabels() {
        std::vector<std::string> labels;
        for (int i = 0; i < road().m_Count; ++i) {
            // The list numbers its items from the opposite end to the road, so node 0 of a 15-node
            // road is list item 14. The jump has to come before Item(i), which gives null for a
            // node out of sight. The list is left scrolled to the last node, so a test that then
            // looks at the avatar's node must scroll back first.
            road().List().JumpToItem(road().m_Count - 1 - i, 0.5f);
            MapItem* item = road().Item(i);
            labels.push_back(item == nullptr ? "<out of sight>" : Text(item->txtLV));
        }
        return labels;
    }
    static std::vector<std::string> Levels(int first, int last) {
        std::vector<std::string> labels;
        // Both ends are included: Levels(7, 21) gives 15 labels, from "Lv.7" to "Lv.21".
        for (int level = first; level <= last; ++level) {
            labels.push_back("Lv." + std::to_string(level));
        }
        return labels;
    }
    /// The level before `reached` won by the solver's taps from the home screen, until the
    /// home screen the win comes back to shows.
    void WinInto(int reached) {
        ui->ShowUIHome();
        // Reaching a level means winning the one before it, so WinInto(20) plays level 19 and
        // comes home with the record at 20.
        rig.StartLevel(reached - 1);
        rig.WinBySolver();
        // A failed ASSERT in here returns from this helper only, and the calling test still runs
        // on.
        ASSERT_TRUE(rig.RunUntil([&] { return home().IsShown(); }, 20));
        ASSERT_TRUE(home().objBtnNext->ActiveInHierarchy()) << "home after the win";
    }
    /// The player record as the store holds it.
    GameData Stored() {
        // Parses the stored text afresh, so a value that was changed in memory but never saved
        // shows up as a difference. When parsing fails the error is reported and a default record
        // returned, which lets the caller's comparisons finish.
        auto stored =
            Database::ParseRecord(world->Store().GetString(Database::kRecordKey), GameData{});
        EXPECT_TRUE(stored) << stored.error();
        return stored ? stored.value() : GameData{};
    }
    /// Whether the avatar stands on node `index`'s base.
    bool AvatarStandsOn(int index) {
        // A node out of sight counts as not stood on, so the caller must have it in view.
        MapItem* item = road().Item(index);
        if (item == nullptr) {
            return false;
        }
        const engine::Vec2 base = item->objBase->CanvasPosition();
        const engine::Vec2 avatar = road().Player->CanvasPosition();
        // Each axis may be off by less than one canvas unit. With a base at (100, 200) the avatar
        // has to be near (100, 185), since kAvatarY puts it 15 units below the base.
        return std::abs(avatar.x - base.x) < 1 && std::abs(avatar.y - (base.y + kAvatarY)) < 1;
    }
};

TEST_F(HomeScreenTest, AtLevelTwoTheRoadStartsAtLevelOneAndTheAvatarStandsOnNodeOne) {
    Record().level = 2;
    home().ShowUI(false);
    EXPECT_EQ(road().indexPos, 1);
    // Read before RoadLabels, which scrolls the road away from the avatar's node.
    EXPECT_TRUE(AvatarStandsOn(1));
    EXPECT_EQ(RoadLabels(), Levels(1, 15));
    EXPECT_TRUE(home().objBtnPlay->ActiveInHierarchy());
    EXPECT_FALSE(home().objBtnNext->ActiveInHierarchy());
    EXPECT_FALSE(home().objBtnAds->ActiveInHierarchy());
}

TEST_F(HomeScreenTest, ReachingLevelTenTheAvatarJumpsFromNodeTwoToNodeThreeTwoSecondsLater) {
    Record().level = 10;
    home().ShowUI(true);
    // The window begins three levels below the one reached: node 0 is level 7, node 2 the level 9
    // just won and node 3 level 10.
    EXPECT_EQ(RoadLabels(), Levels(7, 21));
    // Reading the labels left the list at the last node. The low nodes are the last items of the
    // list, so the greatest scroll brings nodes 2 and 3 back into view.
    road().List().SetScrollPosition(road().List().MaxScroll());
    EXPECT_EQ(road().indexPos, 2);
    EXPECT_TRUE(AvatarStandsOn(2));
    // The node the avatar stands on looks plain, though level 9 is won.
    EXPECT_FALSE(road().Item(2)->doneLV->ActiveInHierarchy());
    EXPECT_FALSE(home().btnShop->ActiveInHierarchy());

    // The two runs bracket the two-second wait: 1.9 s is just before the jump and 2.1 s just after
    // its start.
    Run(1.9);
    EXPECT_EQ(road().playeranim, "Idle");
    EXPECT_FALSE(road().IsJumping());
    Run(0.2);
    EXPECT_EQ(road().playeranim, "Funny");
    EXPECT_TRUE(road().IsJumping());
    EXPECT_FALSE(road().shadow->IsActiveSelf());
    EXPECT_FALSE(home().btnShop->ActiveInHierarchy());

    // 3.1 s after the screen was shown the jump is over. Other tests wait that long to see what a
    // landing brings.
    Run(1.0);
    EXPECT_FALSE(road().IsJumping());
    EXPECT_EQ(road().indexPos, 3);
    EXPECT_TRUE(AvatarStandsOn(3));
    EXPECT_EQ(road().playeranim, "Idle");
    EXPECT_TRUE(road().shadow->IsActiveSelf());
    // The node left behind gets its won look at the landing, when the avatar no longer stands on
    // it, and that look replaces its label.
    EXPECT_TRUE(road().Item(2)->doneLV->ActiveInHierarchy());
    EXPECT_FALSE(road().Item(2)->txtLV->ActiveInHierarchy());
    EXPECT_FALSE(road().Item(3)->doneLV->ActiveInHierarchy());
    // Level 10 is a plain node: the side buttons come at once.
    EXPECT_TRUE(home().btnShop->ActiveInHierarchy());
    EXPECT_TRUE(home().btnOnlineReward->ActiveInHierarchy());
}

TEST_F(HomeScreenTest, RewardButtonsSlideInFromLevelTen) {
    struct Case {
        int level;
        bool rewards;
    };
    // Levels 9 and 10 lie on either side of the reward buttons' threshold. Both rounds use the
    // same screen, so the second also shows that ShowUI puts the shop button back at its starting
    // place.
    for (const Case c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.level);
        Record().level = c.level;
        home().ShowUI(false);
        EXPECT_TRUE(home().btnShop->ActiveInHierarchy());
        // Read before any time has run: the button is already active but still at x -200, and 0.6
        // s later it rests at x 60.
        EXPECT_FLOAT_EQ(home().btnShop->localPosition.x, -200);
        Run(0.6);
        EXPECT_FLOAT_EQ(home().btnShop->localPosition.x, 60);
        EXPECT_EQ(home().btnOnlineReward->ActiveInHierarchy(), c.rewards);
        EXPECT_EQ(home().btnDailybonus->ActiveInHierarchy(), c.rewards);
        if (c.rewards) {
            EXPECT_FLOAT_EQ(home().btnOnlineReward->localPosition.x, 60);
            EXPECT_FLOAT_EQ(home().btnOnlineReward->localPosition.y, -620);
            EXPECT_FLOAT_EQ(home().btnDailybonus->localPosition.y, -420);
        }
        // The league button needs a higher level than these two; the league tests further down see
        // it from level 20.
        EXPECT_FALSE(home().btnRank->ActiveInHierarchy());
    }
}

TEST_F(HomeScreenTest, ThePlayFlagNamesTheLevelKindOrHidesForPlainChestAndThemeLevels) {
    struct Case {
        int level;
        const char* flag;  // null: no flag
    };
    // Levels 20, 15 and 2 have no flag for three different reasons: a chest, a theme and a plain
    // level. The others cover each kind that has a flag.
    for (const Case c : {Case{17, "hard"}, Case{22, "hard"}, Case{27, "hard"}, Case{20, nullptr},
                         Case{15, nullptr}, Case{2, nullptr}, Case{28, "step"}, Case{13, "hidden"},
                         Case{18, "special"}, Case{23, "time"}}) {
        SCOPED_TRACE(c.level);
        Record().level = c.level;
        home().ShowUI(false);
        EXPECT_EQ(home().ImgFlag->ActiveInHierarchy(), c.flag != nullptr);
        if (c.flag != nullptr) {
            EXPECT_EQ(Text(home().txtFlag), c.flag);
            // The level kind's numeric value is the index into both sprFlags and colorFlags, so a
            // change to the order of LvState has to be matched in the two arrays.
            const auto state = static_cast<std::size_t>(HomeUI::GetLvStats(c.level));
            EXPECT_EQ(home().ImgFlag->GetImage()->sprite, home().sprFlags[state]);
            EXPECT_EQ(home().txtFlag->GetLabel()->color, home().colorFlags[state]);
        }
    }
}

TEST_F(HomeScreenTest, TheExtraGemsForAnAdAreThirtyFortyOrFifty) {
    Record().level = 12;
    std::set<int> seen;
    // The amount is drawn at random when the screen is shown. If the three amounts are equally
    // likely, 40 draws miss one of them about three times in ten million runs, so the exact set
    // can be expected.
    for (int i = 0; i < 40; ++i) {
        home().ShowUI(true);
        seen.insert(home().levelPassedReward);
        EXPECT_EQ(Text(home().txtBtnAds), "+" + std::to_string(home().levelPassedReward));
    }
    EXPECT_EQ(seen, (std::set<int>{30, 40, 50}));
}

TEST_F(HomeScreenTest, AWinsTenGemsAreStoredAtTheWinAndTheHomeScreenOnlyFliesThem) {
    Record().diamond = 0;
    ui->ShowUIHome();
    rig.StartLevel(5);
    rig.WinBySolver();
    // Checked before the home screen is back, in memory and in the store: quitting during the way
    // home must not cost the player the gems or the new level.
    EXPECT_EQ(Record().diamond, 10);
    EXPECT_EQ(Stored().diamond, 10);
    EXPECT_EQ(Stored().level, 6);
    ASSERT_TRUE(rig.RunUntil([&] { return home().IsShown(); }, 20));
    EXPECT_TRUE(home().objBtnNext->ActiveInHierarchy());
    EXPECT_TRUE(home().objBtnAds->ActiveInHierarchy());
    EXPECT_FALSE(home().objBtnPlay->ActiveInHierarchy());
    // Leaves time for the gems to fly. The total must still be 10 afterwards, as 20 would mean the
    // flight had paid them a second time.
    Run(5);
    EXPECT_EQ(Record().diamond, 10);
    EXPECT_EQ(Text(ui->textDiamond), "10");
}

TEST_F(HomeScreenTest, PlayAndNextWithoutHeartsOpenTheHeartPopupAndStayHome) {
    Record().level = 5;
    Record().countHeart = 0;
    home().ShowUI(false);
    home().ClickClassic();
    EXPECT_TRUE(ui->popupGetMoreHeart->IsOpen());
    // Closed here so that the next check passes only if Next opens the popup by itself.
    ui->popupGetMoreHeart->ClosePopup();

    home().ShowUI(true);
    home().ButtonNextLevel();
    EXPECT_TRUE(ui->popupGetMoreHeart->IsOpen());
    EXPECT_TRUE(home().IsShown());
    EXPECT_FALSE(ui->goMask->ActiveInHierarchy());
}

TEST_F(HomeScreenTest, TheExtraGemsWithoutAnAdGiveNothingAndStayHome) {
    Record().level = 5;
    Record().diamond = 0;
    home().ShowUI(true);
    // Lets the win's own gem flight settle before the count is taken, so a later difference could
    // come only from the ad button. No rewarded ad has been served in this test.
    Run(5);
    const int afterWinGems = Record().diamond;
    home().OnClickWatchAdsWinReward();
    Run(5);
    EXPECT_EQ(Record().diamond, afterWinGems);
    EXPECT_TRUE(home().IsShown());
}

TEST_F(HomeScreenTest, TheDailyBonusIsDueOnceItsDayHasCome) {
    // One second ahead is not yet due, while a stamp of this very moment is: the boundary itself
    // counts as come.
    Record().nextDayGetBonus = StampIn(std::chrono::seconds(1));
    EXPECT_FALSE(home().CheckDailyBonus());
    Record().nextDayGetBonus = StampIn(std::chrono::seconds(0));
    EXPECT_TRUE(home().CheckDailyBonus());
}

TEST_F(HomeScreenTest, TheLevelKindLookFollowsItsRulesInOrder) {
    struct Case {
        int level;
        LvState state;
    };
    // Some levels fit more than one pattern, so the order of the rules decides. 15 and 30 are
    // multiples of 5 like 5, 20 and 65, yet they are backgroud and not chest. The last digit alone
    // does not settle it either: 8 and 28 are step but 18 is special, and 13 is hidden but 23 is
    // time.
    for (const Case c :
         {Case{5, LvState::chest}, Case{20, LvState::chest}, Case{15, LvState::backgroud},
          Case{30, LvState::backgroud}, Case{8, LvState::step}, Case{28, LvState::step},
          Case{13, LvState::hidden}, Case{17, LvState::hard}, Case{18, LvState::special},
          Case{23, LvState::time}, Case{1, LvState::normal}, Case{4, LvState::normal},
          Case{65, LvState::chest}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(HomeUI::GetLvStats(c.level), c.state);
    }
}

TEST_F(HomeScreenTest, LandingOnTheChestOfLevelTwentyOpensItAndTheButtonsWaitForItsClaim) {
    WinInto(20);
    // Covers the two-second wait and the jump, since the chest opens at the landing.
    Run(3.1);
    PopupRewardChest& chest = *ui->popupRewardChest;
    ASSERT_TRUE(chest.IsOpen());
    EXPECT_EQ(chest.popupHide, PopupHide::Win);
    // An ASSERT, because the two entries are read by index below. The first is a free gem reward
    // and the second a booster that takes an ad.
    ASSERT_EQ(chest.rewardDatas1.size(), 2u);
    const RewardData gems = chest.rewardDatas1[0];
    EXPECT_EQ(gems.rewardType, RewardType::Gem);
    // The gem count may be either of two values, so both are accepted and the actual one is
    // printed on failure.
    EXPECT_TRUE(gems.count == 10 || gems.count == 20) << gems.count;
    EXPECT_FALSE(gems.ads);
    const RewardData booster = chest.rewardDatas1[1];
    EXPECT_NE(booster.rewardType, RewardType::Gem);
    EXPECT_TRUE(booster.ads);
    // The avatar has landed, yet the side buttons stay away while the chest is open. Compare level
    // 10, where they come with the landing.
    EXPECT_FALSE(home().btnShop->ActiveInHierarchy());

    chest.ClaimReward();
    EXPECT_FALSE(chest.IsOpen());
    EXPECT_TRUE(Stored().pending.rewards.empty()) << "the claim ends the chest's promise";
    EXPECT_TRUE(home().btnShop->ActiveInHierarchy());
    // Level 20 is also the first level with the league button, so it arrives together with the
    // others.
    EXPECT_TRUE(home().btnRank->ActiveInHierarchy());
}

TEST_F(HomeScreenTest, LandingOnAThemeLevelOffersTheThemeInsteadOfTheButtons) {
    // Both levels are won in the same scene, so each round has to answer its popups before the
    // next win begins.
    for (const int level : {15, 30}) {
        SCOPED_TRACE(level);
        WinInto(level);
        Run(3.5);
        EXPECT_TRUE(ui->popupRewardTheme->IsOpen());
        EXPECT_EQ(ui->popupRewardTheme->popupHide, PopupHide::Win);
        EXPECT_FALSE(home().btnShop->ActiveInHierarchy());
        // Turning the theme down is an answer too: it has to clear the pending offer just as
        // taking it would, or the offer would return on a later visit.
        ui->popupRewardTheme->ClickLostIt();
        Run(1);
        // The answer ends the offer (a weekly milestone's chest may still wait its turn).
        for (const PendingReward& left : Stored().pending.rewards) {
            EXPECT_FALSE(left.theme) << "the theme offer is still pending";
        }
        // The weekly run introduces itself after the first of these wins.
        Run(1);
        // Conditional because the introduction is not expected in both rounds.
        if (ui->popupWeeklyTutorial->IsOpen()) {
            ui->popupWeeklyTutorial->ClickClose();
        }
    }
}

TEST_F(HomeScreenTest, TheLeaguePointIsEarnedAtTheWinAndOnlyInsideTheLeagueWeek) {
    struct Case {
        std::chrono::seconds start;
        std::chrono::seconds end;
        int points;
    };
    // The first week began an hour ago and still runs, so the win earns one point. The second
    // ended a day ago and earns none.
    for (const Case c : {Case{std::chrono::hours(-1), std::chrono::hours(24), 1},
                         Case{std::chrono::hours(-48), std::chrono::hours(-24), 0}}) {
        ui->ShowUIHome();
        rig.StartLevel(24);
        // The week as it stands while the level is played.
        Record().totalPointLB = 0;
        Record().startTimeLB = StampIn(c.start);
        Record().endTimeLB = StampIn(c.end);
        rig.WinBySolver();
        EXPECT_EQ(Record().totalPointLB, c.points);
        EXPECT_EQ(Stored().totalPointLB, c.points);
        ASSERT_TRUE(rig.RunUntil([&] { return home().IsShown(); }, 20));
        // Long enough for the jump to land, which must not count the same win again.
        Run(3.1);
        EXPECT_EQ(Record().totalPointLB, c.points) << "the landing adds nothing more";
    }
}

TEST_F(HomeScreenTest, NextAsksForTheRatingOnlyWhenNeverRatedAndItsLevelHasCome) {
    struct Case {
        int rated;
        int levelRate;
        bool asked;
    };
    // Asking takes both conditions: rated is 0 and the level has reached levelRate. At level 12 a
    // levelRate of 12 or 11 is met and 13 is not, and a player who has rated is not asked even at
    // 12.
    for (const Case c :
         {Case{0, 12, true}, Case{0, 11, true}, Case{0, 13, false}, Case{1, 12, false}}) {
        SCOPED_TRACE(::testing::Message() << "rated " << c.rated << ", levelRate " << c.levelRate);
        world->Store().SetInt("rated", c.rated);
        Record().level = 12;
        Record().levelRate = c.levelRate;
        home().ShowUI(true);
        home().ButtonNextLevel();
        EXPECT_FALSE(home().IsShown());
        Run(3);
        EXPECT_EQ(ui->popupRating->IsOpen(), c.asked);
        // Being asked moves the next time seven levels on, so 12 becomes 19 and 11 becomes 18.
        // Without the question the value stays put.
        EXPECT_EQ(Record().levelRate, c.asked ? c.levelRate + 7 : c.levelRate);
        if (ui->popupRating->IsOpen()) {
            ui->popupRating->ClosePopUp();
        }
        // Level 12 introduces the shuffle once the rating is answered.
        Run(1);
        // Answers whatever is still open, so that the next round starts without a popup from this
        // one.
        if (ui->popupUnlockItem->IsOpen()) {
            ui->popupUnlockItem->GetIt();
        }
    }
}

TEST_F(HomeScreenTest, APopupClosedOnTheHomeScreenAfterAWinLeavesTheTopBarShowing) {
    WinInto(6);
    Run(5);
    // Makes sure the bar shows before the popup opens; otherwise the last check could not tell
    // keeping it from bringing it back.
    ASSERT_TRUE(ui->uiTop->objGem->ActiveInHierarchy());
    ASSERT_TRUE(rig.Tap("UITop/ClickMoreGemn").taken);
    Run(1);
    ASSERT_TRUE(rig.Tap("PopupFreeGem/ClosePopup").taken);
    EXPECT_TRUE(ui->uiTop->objGem->ActiveInHierarchy()) << "the home screen keeps its top bar";
}

TEST_F(HomeScreenTest, TheNativePanelNeverCoversTheRoadsCurrentNode) {
    // The first levels stand low on the road, on both sides of its zigzag; later ones at the
    // top where the road has scrolled to.
    for (int level : {1, 2, 3, 4, 5, 9, 40}) {
        SCOPED_TRACE(level);
        // Each round launches the game anew, so the screen is taken from rig.UI() after the launch
        // and not from a reference held since before it.
        rig.LaunchHome([level](GameData& record) { record.level = level; });
        Run(2);
        HomeUI& shown = rig.UI().uiHome.operator*();
        MapControl& map = *shown.mapControl;
        // Near the start of the road the node is the level less one: level 1 stands on node 0 and
        // level 2 on node 1. Later the window moves along with the player and the node stays at
        // kCurrentNode.
        const int current = std::min(level - 1, MapControl::kCurrentNode);
        const MapItem* node = map.Item(current);
        ASSERT_NE(node, nullptr);
        const engine::ui::Rect panel = shown.nativeController->CanvasRect();
        EXPECT_FALSE(panel.Overlaps(node->txtLV->CanvasRect())) << "over the level's label";
        EXPECT_FALSE(panel.Overlaps(map.Player->CanvasRect())) << "over the avatar";
    }
}

TEST_F(HomeScreenTest, TheRatingAndTheBoosterIntroductionOpenOneAfterTheOther) {
    world->Store().SetInt("rated", 0);
    Record().level = 12;
    Record().levelRate = 12;
    // A player without shuffles is due the introduction at level 12, and the levelRate of 12 makes
    // the rating due at the same moment, so the two compete.
    Record().itemShufferColor = 0;
    home().ShowUI(true);
    home().ButtonNextLevel();
    Run(3);
    EXPECT_TRUE(ui->popupRating->IsOpen());
    EXPECT_FALSE(ui->popupUnlockItem->IsOpen()) << "the introduction waits its turn";
    ui->popupRating->ClosePopUp();
    // The second popup has to open between 0.1 s and 0.6 s after the first closes: a visible gap,
    // but no long wait.
    Run(0.1);
    EXPECT_FALSE(ui->popupUnlockItem->IsOpen()) << "not in the same moment the rating goes";
    Run(0.5);
    EXPECT_TRUE(ui->popupUnlockItem->IsOpen());
    EXPECT_EQ(ui->OpenPopups().size(), 1u);
}

TEST_F(HomeScreenTest, TheWatchedExtraGemsFlyAndTwoSecondsLaterTheNextLevelIsAsked) {
    // The ad has to be ready before the button is tapped; the test without one above shows that
    // the tap then gives nothing.
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    // Marks the player as having rated, so the rating popup stays out of the way when the next
    // level begins.
    world->Store().SetInt("rated", 1);
    Record().level = 12;
    home().ShowUI(true);
    Run(5);
    const int gems = Record().diamond;
    home().OnClickWatchAdsWinReward();
    Run(0.1);
    FinishRewarded(rig, true);
    // Counted from the end of the ad, 1.5 s is still on the home screen and 2.1 s is past it,
    // which brackets the two seconds.
    Run(1.5);
    EXPECT_TRUE(home().IsShown());
    Run(0.6);
    EXPECT_FALSE(home().IsShown());
    // The gems are counted last, so leaving the home screen in the middle of their flight must not
    // lose any.
    Run(3);
    EXPECT_EQ(Record().diamond, gems + home().levelPassedReward);
}

TEST_F(HomeScreenTest, NextBeforeTheLandingKeepsThePointAndOffersTheChestAtTheNextHomeScreen) {
    world->Store().SetInt("rated", 1);
    Record().startTimeLB = StampIn(std::chrono::hours(-1));
    Record().endTimeLB = StampIn(std::chrono::hours(24));
    WinInto(20);
    // One second is inside the two-second wait, so Next is pressed before the jump has started.
    Run(1);
    home().ButtonNextLevel();
    Run(5);
    EXPECT_FALSE(home().IsShown());
    EXPECT_FALSE(road().IsJumping());
    EXPECT_FALSE(ui->popupRewardChest->IsOpen());
    EXPECT_EQ(Record().totalPointLB, 1);
    // The landing that would have opened the chest never happened, so the promise has to survive
    // in the store until the next visit home.
    ASSERT_EQ(Stored().pending.rewards.size(), 1u) << "the chest of the node is kept";
    EXPECT_EQ(Stored().pending.winLevel, 0) << "the jump is not shown again";

    // From here on this local hides the fixture's home(), so the screen is reached through ui
    // below.
    const auto home = rig.Tap("PlayUI/ClickHome");
    ASSERT_TRUE(home.taken) << home.why;
    ASSERT_TRUE(rig.RunUntil([&] { return ui->popupRewardChest->IsOpen(); }, 5));
    EXPECT_EQ(ui->popupRewardChest->popupHide, PopupHide::Win);
    Run(5);
    ui->popupRewardChest->ClaimReward();
    EXPECT_TRUE(Stored().pending.rewards.empty());
    // A second visit after the claim shows that the pending reward was used up.
    ui->ShowUIHome();
    Run(2);
    EXPECT_FALSE(ui->popupRewardChest->IsOpen()) << "offered once";
}

TEST_F(HomeScreenTest, EveryButtonOfTheHomeScreenAndTopBarIsWithinAFingersReach) {
    // High enough for the reward buttons, which start at level 10, and the league button, which
    // starts at 20.
    Record().level = 25;
    ui->ShowUIHome();
    // The side buttons start at x -200 and take up to 0.6 s to slide in, so they are probed after
    // that.
    Run(1);
    for (const char* path :
         {"HomeUI/objBtnPlay", "HomeUI/btnShop", "HomeUI/btnOnlineReward", "HomeUI/btnDailybonus",
          "HomeUI/btnRank", "HomeUI/ClickSetting", "UITop/ClickMoreGemn", "UITop/ClickMoreHeart"}) {
        SCOPED_TRACE(path);
        engine::ui::Node* button = Find(path);
        ASSERT_NE(button, nullptr);
        const engine::ui::TapResult probe = Canvas().Probe(*button);
        EXPECT_TRUE(probe.taken) << probe.why;
    }

    // Below the weekly run's first level, so its introduction does not open after the win.
    Record().level = 6;
    home().ShowUI(true);
    Run(4);
    for (const char* path : {"HomeUI/objBtnNext", "HomeUI/objBtnAds"}) {
        SCOPED_TRACE(path);
        const engine::ui::TapResult probe = Canvas().Probe(*Find(path));
        EXPECT_TRUE(probe.taken) << probe.why;
    }
    // Next has taken Play's place after the win, so a tap there must find nothing to press.
    EXPECT_FALSE(Canvas().Probe(*Find("HomeUI/objBtnPlay")).taken);
}

TEST_F(HomeScreenTest, ATapOnPlayWithoutHeartsOpensTheHeartPopupOverTheScreen) {
    Record().level = 3;
    Record().countHeart = 0;
    ui->ShowUIHome();
    EXPECT_TRUE(rig.Tap("HomeUI/objBtnPlay").taken);
    EXPECT_TRUE(ui->popupGetMoreHeart->IsOpen());
    // Play is still on the screen below, but the open popup has to keep taps from reaching it.
    const engine::ui::TapResult covered = Canvas().Probe(*Find("HomeUI/objBtnPlay"));
    EXPECT_FALSE(covered.taken);
    EXPECT_TRUE(rig.Tap("PopupGetMoreHeart/ClosePopup").taken);
    EXPECT_FALSE(ui->popupGetMoreHeart->IsOpen());
}

TEST_F(HomeScreenTest, AnEndedLeagueWeekWithPointsUnclaimedOpensItsRewardWithTheLeagueButton) {
    struct Case {
        int level;
        std::chrono::seconds endIn;
        int points;
        bool rewarded;
        bool opens;
    };
    using std::chrono::hours;
    // The first case meets all four conditions: level 20, a week that has ended, points earned and
    // no reward taken yet. Each of the others breaks just one of them, in that order.
    for (const Case c : {Case{20, hours(-1), 5, false, true}, Case{19, hours(-1), 5, false, false},
                         Case{20, hours(1), 5, false, false}, Case{20, hours(-1), 0, false, false},
                         Case{20, hours(-1), 5, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", points " << c.points);
        Record().level = c.level;
        Record().startTimeLB = StampIn(hours(-100));
        Record().endTimeLB = StampIn(c.endIn);
        Record().totalPointLB = c.points;
        Record().rewardedLB = c.rewarded;
        home().ShowUI(false);
        EXPECT_EQ(ui->popupRewardLeague->IsOpen(), c.opens);
        // The league button depends on the level alone, so it shows at level 20 even when no
        // reward is due.
        EXPECT_EQ(home().btnRank->ActiveInHierarchy(), c.level >= 20);
        if (ui->popupRewardLeague->IsOpen()) {
            // Closed so that the next case does not find this popup still open.
            ui->popupRewardLeague->HidePopup();
        }
    }
}

}  // namespace
}  // namespace boltwise::testing
