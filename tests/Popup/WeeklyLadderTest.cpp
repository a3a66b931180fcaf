/*
 * Checks the weekly ladder from its shipped list through the home widget, the reward chest and the
 * popup that shows the rungs. A win adds to the week's score; reaching the current milestone's
 * score opens a chest, moves the index on and starts the count from zero again. The week's end is
 * stored as a number in year, month, day, hour, minute, second order, and passing it resets the
 * ladder. The tests set the clock by hand, so expected ends such as 20261227000000 are fixed
 * dates, here midnight at the start of Sunday 27 December 2026.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "Popup/DataWeekly.h"
#include "Popup/HomeUI.h"
#include "Popup/ItemWeeklyRun.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupWeeklyRun.h"
#include "Popup/PopupWeeklyTutorial.h"
#include "Popup/UIWeekly.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/ui/ScrollList.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

TEST(ShippedWeeklyLadder, HasThirtyRanksInOrderWithKnownRewardKinds) {
    const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
    auto data = DataWeekly::Load(resources);
    ASSERT_TRUE(data.ok()) << data.error();
    ASSERT_EQ(data->weekly.size(), 30u);
    for (std::size_t i = 0; i < data->weekly.size(); ++i) {
        const WeeklyBase& milestone = data->weekly[i];
        // Ids count from one while the list index counts from zero, and the index is what the
        // record stores in indexWeekly.
        EXPECT_EQ(milestone.id, static_cast<int>(i) + 1);
        ASSERT_EQ(milestone.rewards.size(), 1u);
        EXPECT_GT(milestone.rewards[0].count, 0) << milestone.id;
    }
    // A misspelt kind would quietly become gems, so the list's own texts are checked.
    auto text = resources.LoadText(DataWeekly::kAsset);
    ASSERT_TRUE(text.ok());
    auto json = engine::ParseJson(text.value());
    ASSERT_TRUE(json.ok());
    const std::set<std::string> known{"gems", "undo", "stick", "shuffle"};
    for (const engine::Json& entry : json.value()) {
        EXPECT_TRUE(known.contains(entry["type"].get<std::string>())) << entry.dump();
    }
}

class WeeklyLadderTest : public MetaTest {
protected:
    UIWeekly& Widget() { return *UI().uiHome->uiWeekly; }
    PopupRewardChest& Chest() { return *UI().popupRewardChest; }
    std::string Score() { return Named("UIWeekly/txtScore").GetLabel()->text; }

    void Win() { PlayAndWin(); }
};

TEST_F(WeeklyLadderTest, TheShippedLadderShowsOnHomeFromLevelEleven) {
    Record().level = 11;
    UI().ShowUIHome();
    ASSERT_EQ(Widget().dataWeekly.weekly.size(), 30u);
    EXPECT_TRUE(Widget().root->ActiveInHierarchy());
    EXPECT_EQ(Score(), "0/" + std::to_string(Widget().dataWeekly.weekly[0].score));
}

// One long run, since each stage needs the state left by the one before: the week starting, a
// first and second scored win, the chest, the ladder popup and the following week.
TEST_F(WeeklyLadderTest, AWeekOfWinsClimbsOneMilestoneWithOneChestAndStartsAgainNextWeek) {
    const WeeklyBase first = Widget().dataWeekly.weekly[0];
    const WeeklyBase second = Widget().dataWeekly.weekly[1];
    // The scores expected below, 0/2, 1/2 and then a chest, hold for a first milestone of two
    // wins. Should the shipped list change, the test stops here with a clear reason.
    ASSERT_EQ(first.score, 2) << "the cycle below is written for a first step of two wins";
    ASSERT_EQ(first.rewards[0].rewardType, RewardType::Gem);
    Record().level = 10;
    UI().ShowUIHome();

    Win();  // reaches level 11: the week starts and is explained, nothing is scored
    ASSERT_TRUE(UI().popupWeeklyTutorial->IsOpen());
    EXPECT_EQ(Record().timeEndWeekly, 20261227000000);
    ASSERT_TRUE(Tap("PopupWeeklyTutorial/ClickClose").taken);
    EXPECT_EQ(Score(), "0/2");

    Win();
    EXPECT_EQ(Score(), "1/2");
    EXPECT_FALSE(Chest().IsOpen());

    Win();
    ASSERT_TRUE(Chest().IsOpen());
    EXPECT_EQ(Chest().rewardDatas1[0], first.rewards[0]);
    // The widget has already moved on to the second milestone while the chest is still open, so
    // the score does not wait for the claim.
    EXPECT_EQ(Score(), "0/" + std::to_string(second.score));
    EXPECT_EQ(Record().indexWeekly, 1);
    Step(PopupRewardChest::kShowRewardTime + PopupRewardChest::kClaimDelay +
         PopupRewardChest::kClaimTime + 0.1);
    // Taken after the chest has opened and before the claim, so the difference measured below is
    // the claim's alone.
    const int gems = Record().diamond;
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
    EXPECT_FALSE(Tap("PopupRewardChest/btnClaim").taken) << "the chest is gone after a claim";
    Step(5);
    EXPECT_EQ(Record().diamond, gems + first.rewards[0].count);

    // The popup's ladder: the first rung passed, the second current, the third ahead.
    UI().popupWeeklyRun->ShowPopup();
    // Rows are looked up by milestone index, and a null result means the list holds no row for it
    // just now. Checking for null first keeps the reads below from crashing.
    const ItemWeeklyRun* passed = UI().popupWeeklyRun->RowFor(0);
    const ItemWeeklyRun* current = UI().popupWeeklyRun->RowFor(1);
    const ItemWeeklyRun* ahead = UI().popupWeeklyRun->RowFor(2);
    ASSERT_NE(passed, nullptr) << "the list opens on the current milestone";
    ASSERT_NE(current, nullptr);
    ASSERT_NE(ahead, nullptr);
    EXPECT_TRUE(passed->objDone->IsActiveSelf());
    EXPECT_FALSE(current->objDone->IsActiveSelf());
    EXPECT_FALSE(current->objLock->IsActiveSelf());
    EXPECT_EQ(current->imgFrame->GetImage()->sprite, current->sprFrame);
    EXPECT_TRUE(ahead->objLock->IsActiveSelf());
    ASSERT_TRUE(Tap("PopupWeeklyRun/ClickClose").taken);

    // Past Sunday midnight the next win starts a new week from the first milestone.
    GetWorld().ManualClock().SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 12 / 28} +
                                       std::chrono::hours{9});
    // Level 13 hides its nuts from the solver that wins the levels here: a player who went on
    // past it.
    Record().level = 14;
    Win();
    EXPECT_EQ(Record().timeEndWeekly, 20270103000000);
    EXPECT_EQ(Record().indexWeekly, 0);
    EXPECT_TRUE(UI().popupWeeklyTutorial->IsOpen()) << "each week is explained once";
    // This win counts towards the new week, unlike the one that reached level 11 and started the
    // first week with a score of 0.
    EXPECT_EQ(Record().scoreWeekly, 1);
    EXPECT_EQ(Score(), "1/2");
    EXPECT_FALSE(Chest().IsOpen());
}

TEST_F(WeeklyLadderTest, AWeekEndingWhileThePopupShowsGivesWayToTheNextWeeksTime) {
    Record().level = 20;
    // Saturday 23:59:58: two seconds of this week left.
    GetWorld().ManualClock().SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 12 / 26} +
                                       std::chrono::hours{23} + std::chrono::minutes{59} +
                                       std::chrono::seconds{58});
    GetWorld().Database().ResetWeekly();
    ASSERT_EQ(Record().timeEndWeekly, 20261227000000);
    PopupWeeklyRun& popup = *UI().popupWeeklyRun;
    popup.ShowPopup();
    // Two seconds are left, so the time is down to seconds alone.
    EXPECT_EQ(popup.textTime->GetLabel()->text, " 02s");

    // From 23:59:58, these 3.5 seconds end just after midnight on Sunday. The new week then has a
    // little under seven days left, which reads as 6 days and 23 hours.
    Step(3.5);
    EXPECT_EQ(Record().timeEndWeekly, 20270103000000) << "the ticker started the next week";
    // A week away, in days and hours, rather than the old week's last second.
    EXPECT_THAT(popup.textTime->GetLabel()->text, ::testing::MatchesRegex(" [67]d [0-9]+h"));
}

// The rows run opposite to the milestones: the last milestone is row 0, so progress climbs up the
// screen. The current rung has to be in view on opening without any scrolling.
TEST_F(WeeklyLadderTest, TheLadderClimbsUpwardsAndOpensOnTheCurrentRung) {
    Record().level = 20;
    GetWorld().Database().ResetWeekly();
    Record().indexWeekly = 12;
    PopupWeeklyRun& popup = *UI().popupWeeklyRun;
    popup.ShowPopup();
    ASSERT_EQ(popup.m_Count, 30);
    engine::ui::ScrollList& list = *popup.m_LoopListView->GetScrollList();
    EXPECT_EQ(popup.ListItemOf(29), 0) << "the last milestone is the top row";
    const float viewport = popup.m_LoopListView->size.y;
    // The offset of the next row is the bottom edge of the current one, and subtracting the scroll
    // position makes it relative to the viewport. The rung must therefore rest 50 units above the
    // viewport's lower edge.
    const float bottomOfCurrent = list.ItemOffset(popup.ListItemOf(12) + 1) - list.ScrollPosition();
    EXPECT_FLOAT_EQ(bottomOfCurrent, viewport - 50);

    struct Case {
        int id;
        bool top;
        bool bottom;
    };
    // The two ends of the ladder: milestone 0 shows imgTop and milestone 29 shows imgBot, and
    // neither shows the other one.
    for (const Case c : {Case{0, true, false}, Case{29, false, true}}) {
        // Brings the rung into view first, as RowFor needs the list to hold a row for it.
        list.JumpToItem(popup.ListItemOf(c.id));
        const ItemWeeklyRun* row = popup.RowFor(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->imgTop->IsActiveSelf(), c.top) << c.id;
        EXPECT_EQ(row->imgBot->IsActiveSelf(), c.bottom) << c.id;
        EXPECT_EQ(row->textID->GetLabel()->text, std::to_string(c.id + 1));
    }
}

}  // namespace
}  // namespace boltwise::testing
