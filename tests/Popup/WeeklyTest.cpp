/*
 * Checks the weekly reward ladder in two stages. The first tests hand JSON text straight to the
 * parser and read back the milestones or the error. The rest run in a game rig whose ladder is
 * replaced by three milestones. They write the saved record directly, then win levels or open
 * popups, and compare the record with the labels on screen. The wanted milestone fields are
 * written after ResetWeekly, so that what the reset writes cannot replace them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Popup/DataWeekly.h"
#include "Popup/HomeUI.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupWeeklyRun.h"
#include "Popup/PopupWeeklyTutorial.h"
#include "Popup/UIWeekly.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

// An empty or absent type both come out as gems, as ranks 5 and 6 show. Scores run two ahead of
// the rank, so the loop can expect id + 2: rank 1 needs 3 and rank 6 needs 8.
TEST(DataWeekly, TheDesignersListBecomesTheLadder) {
    auto data = DataWeekly::SwapData(R"([
        {"rank": 1, "type": "gems", "amount": 20, "score": 3},
        {"rank": 2, "type": "undo", "amount": 1, "score": 4},
        {"rank": 3, "type": "stick", "amount": 2, "score": 5},
        {"rank": 4, "type": "shuffle", "amount": 3, "score": 6},
        {"rank": 5, "type": "", "amount": 40, "score": 7},
        {"rank": 6, "amount": 50, "score": 8}
    ])",
                                     "weekly.json");
    ASSERT_TRUE(data.ok()) << data.error();
    const RewardType kinds[] = {RewardType::Gem,      RewardType::RollBack,
                                RewardType::AddStick, RewardType::ShufferColor,
                                RewardType::Gem,      RewardType::Gem};
    ASSERT_EQ(data->weekly.size(), 6u);
    for (int id = 1; id <= 6; ++id) {
        const RewardData* reward = data->GetRewardByID(id);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->rewardType, kinds[id - 1]) << id;
        EXPECT_FALSE(reward->ads);
        EXPECT_EQ(data->weekly[id - 1].score, id + 2);
    }
    EXPECT_EQ(data->GetRewardByID(3)->count, 2);
    // Lookups go by rank, counted from 1, while the vector counts from 0. Ids just below and just
    // above the six ranks give null, so callers have to check the pointer.
    EXPECT_EQ(data->GetRewardByID(0), nullptr);
    EXPECT_EQ(data->GetRewardByID(7), nullptr);
}

TEST(DataWeekly, ABadListIsRefusedNamingTheFileAndTheMilestone) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Milestones in the messages are counted from 0, unlike the ranks: the entry with rank 2 and
    // no score is reported as milestone 1.
    const Case cases[] = {
        {"{", "weekly.json"},
        {R"({"rank": 1})", "not a JSON array"},
        {"[]", "no milestone"},
        {R"([{"rank": 1, "amount": 5, "score": 2}, {"rank": 2, "amount": 5}])",
         "milestone 1 has no whole number \"score\""},
        {R"([{"rank": 1, "amount": 5, "score": 0}])", "\"score\" is 0; it must be from 1"},
        // Wrapped round into an int, 4294967297 read as a score of 1.
        {R"([{"rank": 1, "amount": 5, "score": 4294967297}])", "\"score\" is 4294967297"},
        {R"([{"rank": 1, "amount": 2000000000, "score": 2}])",
         "milestone 0: \"amount\" is 2000000000; it must be from 1 to 100000"},
        {R"([{"rank": 1, "amount": -5, "score": 2}])", "\"amount\" is -5"},
        {R"([{"rank": "1", "amount": 5, "score": 2}])", "\"rank\""},
    };
    for (const Case& c : cases) {
        auto data = DataWeekly::SwapData(c.text, "weekly.json");
        ASSERT_FALSE(data.ok()) << c.text;
        EXPECT_NE(data.error().find(c.says), std::string::npos) << data.error();
        EXPECT_NE(data.error().find("weekly.json"), std::string::npos) << data.error();
    }
}

/// A ladder of three milestones in place of the shipped one.
RigOptions ThreeMilestones() {
    RigOptions options;
    // The three targets 3, 4 and 2 differ, so a label such as "0/4" is enough to tell which
    // milestone is current.
    options.files["Weekly/DataWeekly.json"] = R"([
        {"rank": 1, "type": "gems", "amount": 30, "score": 3},
        {"rank": 2, "type": "undo", "amount": 2, "score": 4},
        {"rank": 3, "type": "gems", "amount": 90, "score": 2}
    ])";
    return options;
}

class WeeklyTest : public MetaTest {
protected:
    WeeklyTest() : MetaTest(ThreeMilestones()) {}

    // The base set-up has to come first, because Widget() follows pointers from the UI. A failed
    // size check here skips the test body, so no test runs against another ladder.
    void SetUp() override {
        MetaTest::SetUp();
        ASSERT_EQ(Widget().dataWeekly.weekly.size(), 3u) << "the widget reads the ladder given";
    }

    UIWeekly& Widget() { return *UI().uiHome->uiWeekly; }
    std::string Score() { return Named("UIWeekly/txtScore").GetLabel()->text; }

    void Win() { PlayAndWin(); }
};

// The level is written straight into the record, so LoadUIStart is called again after each change
// to make the widget read it.
TEST_F(WeeklyTest, BelowLevelElevenTheWidgetIsHidden) {
    Record().level = 10;
    Widget().LoadUIStart();
    EXPECT_FALSE(Widget().root->IsActiveSelf());
    Record().level = 11;
    Widget().LoadUIStart();
    EXPECT_TRUE(Widget().root->IsActiveSelf());
    EXPECT_FLOAT_EQ(Widget().root->localPosition.x, 200);
    EXPECT_EQ(Score(), "0/3");
}

// The win that takes the player from 10 to 11 unlocks the week but is not counted towards it,
// hence a score of 0 after one win.
TEST_F(WeeklyTest, ReachingLevelElevenStartsTheWeekAndExplainsItWithoutScoring) {
    Record().level = 10;
    Win();
    EXPECT_TRUE(UI().popupWeeklyTutorial->IsOpen());
    EXPECT_TRUE(Record().showNewWeekly);
    // From a Friday the week ends at the coming Sunday's midnight.
    EXPECT_EQ(Record().timeEndWeekly, 20261227000000);
    EXPECT_EQ(Record().scoreWeekly, 0);
    EXPECT_EQ(Score(), "0/3");
}

TEST_F(WeeklyTest, TheThirdWinOpensTheFirstMilestonesChest) {
    // Three ordinary levels in a row; 13 hides its nuts from the solver that wins them here.
    Record().level = 14;
    GetWorld().Database().ResetWeekly();
    // Marks the week as already explained, which is what keeps the tutorial closed at the end of
    // this test.
    Record().showNewWeekly = true;
    Win();
    EXPECT_EQ(Score(), "1/3");
    EXPECT_EQ(Record().scoreWeekly, 1);
    Win();
    EXPECT_FALSE(UI().popupRewardChest->IsOpen());
    Win();
    ASSERT_TRUE(UI().popupRewardChest->IsOpen());
    ASSERT_EQ(UI().popupRewardChest->rewardDatas1.size(), 1u);
    EXPECT_EQ(UI().popupRewardChest->rewardDatas1[0].count, 30);
    EXPECT_EQ(UI().popupRewardChest->popupHide, PopupHide::None);
    // The third win meets the target of 3, so the index moves from 0 to 1 and the score starts
    // again at 0 against the next target, 4.
    EXPECT_EQ(Record().indexWeekly, 1);
    EXPECT_EQ(Record().scoreWeekly, 0);
    EXPECT_EQ(Score(), "0/4");
    EXPECT_FALSE(UI().popupWeeklyTutorial->IsOpen()) << "explained once a week";
}

TEST_F(WeeklyTest, ACompleteLadderCountsNoMoreWins) {
    Record().level = 20;
    GetWorld().Database().ResetWeekly();
    Record().showNewWeekly = true;
    // Index 2 is the last of the three milestones, with a target of 2. The first win lifts the
    // score from 1 to 2, and the two after it leave both score and index alone, so the bar stays
    // full at 2/2.
    Record().indexWeekly = 2;
    Record().scoreWeekly = 1;
    Win();
    EXPECT_EQ(Record().scoreWeekly, 2);
    EXPECT_FALSE(UI().popupRewardChest->IsOpen()) << "the final milestone has no chest";
    Win();
    Win();
    EXPECT_EQ(Record().scoreWeekly, 2);
    EXPECT_EQ(Record().indexWeekly, 2);
    EXPECT_EQ(Score(), "2/2");
    EXPECT_FLOAT_EQ(Widget().SlicedFilledImage->GetImage()->fillAmount, 1);
}

TEST_F(WeeklyTest, TheWeeklyPopupShowsTheCurrentMilestoneAndTheTimeLeft) {
    Record().level = 15;
    GetWorld().Database().ResetWeekly();
    Record().indexWeekly = 1;
    Record().scoreWeekly = 3;
    UI().popupWeeklyRun->ShowPopup();
    EXPECT_EQ(Named("PopupWeeklyRun/textCountWeekly").GetLabel()->text, "3/4");
    EXPECT_EQ(UI().popupWeeklyRun->txtCountItem->GetLabel()->text, "x2");
    // Index 1 is the second entry of the ladder, so the popup shows its target of 4, its amount of
    // 2 and the undo icon.
    EXPECT_EQ(UI().popupWeeklyRun->iconItem->GetImage()->sprite, "icons/undo");
    // Friday just after ten to Sunday's midnight, with the empty prefix's space.
    EXPECT_EQ(Named("PopupWeeklyRun/textTime").GetLabel()->text, " 1d 13h");
    // The help button swaps one popup for the other, and the tutorial shows the same progress as
    // the popup it replaces.
    ASSERT_TRUE(Tap("PopupWeeklyRun/ClickTut").taken);
    EXPECT_FALSE(UI().popupWeeklyRun->IsOpen());
    EXPECT_TRUE(UI().popupWeeklyTutorial->IsOpen());
    EXPECT_EQ(Named("PopupWeeklyTutorial/textCountWeekly").GetLabel()->text, "3/4");
}

// Opening the popup is enough to notice that the stored end has passed: the index returns to 0 and
// the end moves to the coming Sunday, with no win in between.
TEST_F(WeeklyTest, AnEndedWeekIsResetByThePopupsTicker) {
    Record().level = 15;
    GetWorld().Database().ResetWeekly();
    Record().indexWeekly = 2;
    Record().timeEndWeekly = 20261225000000;  // this morning
    UI().popupWeeklyRun->ShowPopup();
    EXPECT_EQ(Record().indexWeekly, 0);
    EXPECT_EQ(Record().timeEndWeekly, 20261227000000);
}

}  // namespace
}  // namespace boltwise::testing
