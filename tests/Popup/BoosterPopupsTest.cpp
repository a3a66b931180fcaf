/*
 * Buys, earns and receives boosters through taps on a running scene, then checks the saved record,
 * the widgets and the level clock. The fixture starts a timed level with no boosters owned, so a
 * count read after a tap is the amount granted. One table gives the sprite, labels, yields and
 * placements by booster, and the looping tests run its rows in a single scene, so a row starts
 * from the state the row before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Popup/PlayUI.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/PopupMoreItem.h"
#include "Popup/PopupUnlockItem.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

// Reads the saved count that belongs to an index of kBoosters. An index other than 0 or 1 falls
// through to the shuffle count, so a wrong index gives a plausible number and no failure.
int Count(const GameData& record, int booster) {
    switch (booster) {
        case 0:
            return record.itemRollBack;
        case 1:
            return record.itemAddStick;
        default:
            return record.itemShufferColor;
    }
}

class BoosterPopupsTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // A level against the clock, which the booster shop stops while it is open.
        rig.StartLevel(23);
        // A fatal failure in SetUp makes gtest skip the test body. The clock must be seen running
        // here, or the later checks that it stopped would prove nothing.
        ASSERT_EQ(Game().currentLevel.typeLevel, TypeLevel::Time);
        ASSERT_TRUE(UI().uiPlaying->ClockRunning());
        Record().itemRollBack = Record().itemAddStick = Record().itemShufferColor = 0;
    }

    PopupMoreItem& Shop() { return *UI().popupMoreItem; }
    PopupUnlockItem& Intro() { return *UI().popupUnlockItem; }
};

// One row of expectations. The labels are what the shop shows and the two numbers are what the
// record gains, so a changed yield must be edited in both: undo shows "x2" and "x4" and grants 2
// and 4.
struct Booster {
    int index;
    const char* sprite;
    const char* adsLabel;
    const char* gemLabel;
    int forAd;
    int forGems;
    const char* adPlacement;
    const char* spendPlacement;
};

const Booster kBoosters[] = {
    {0, "icons/undo", "x2", "x4", 2, 4, "ra_more_item_undo_admob", "buy_rollback"},
    {1, "icons/add_stick", "x1", "x2", 1, 2, "ra_more_item_stick_admob", "buy_addstick"},
    {2, "icons/shuffle", "x1", "x3", 1, 3, "ra_more_item_shuffer_admob", "buy_shuffer"},
};

TEST_F(BoosterPopupsTest, BuyingWithExactlyThePriceSpendsItAndRestartsTheClock) {
    for (const Booster& b : kBoosters) {
        SCOPED_TRACE(b.index);
        // Refilled for each row, because the purchase before it left 0. The booster counts need no
        // reset: each row reads a different one, still 0 from SetUp.
        Record().diamond = 150;
        Shop().ShowPopup(b.index);
        EXPECT_TRUE(Shop().IsOpen());
        // The shop stops the clock on opening; the check after the purchase shows that it was
        // started again, not merely left alone.
        EXPECT_FALSE(UI().uiPlaying->ClockRunning());
        EXPECT_EQ(Named("PopupMoreItem/imageIconGem").GetImage()->sprite, b.sprite);
        EXPECT_EQ(Named("PopupMoreItem/txtCountAds").GetLabel()->text, b.adsLabel);
        EXPECT_EQ(Named("PopupMoreItem/txtCountGem").GetLabel()->text, b.gemLabel);
        ASSERT_TRUE(Tap("PopupMoreItem/ClickBuy").taken);
        EXPECT_EQ(Record().diamond, 0);
        EXPECT_EQ(Count(Record(), b.index), b.forGems);
        EXPECT_TRUE(Logged(b.spendPlacement));
        EXPECT_TRUE(Logged("popup_more_item"));
        EXPECT_FALSE(Shop().IsOpen());
        EXPECT_TRUE(UI().uiPlaying->ClockRunning());
        Step(2);
    }
}

TEST_F(BoosterPopupsTest, OneGemShortShowsTheMessageAndHandsOverToFreeGems) {
    // One less than the 150 that the exact purchase spends, so the two tests together fix the
    // price limit from both sides.
    Record().diamond = 149;
    Shop().ShowPopup(0);
    ASSERT_TRUE(Tap("PopupMoreItem/ClickBuy").taken);
    EXPECT_EQ(Record().diamond, 149);
    EXPECT_EQ(Record().itemRollBack, 0);
    const auto texts = FloatingTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Not enough gems!"), texts.end());
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_TRUE(UI().popupFreeGem->IsOpen());
    // Closing the shop restarts the clock in the other tests. Here another popup takes its place,
    // so the player is still away from the board and time must not run.
    EXPECT_FALSE(UI().uiPlaying->ClockRunning()) << "the clock stays stopped";
}

TEST_F(BoosterPopupsTest, TheAdOfferGrantsOnlyWhenTheAdIsWatched) {
    for (const Booster& b : kBoosters) {
        SCOPED_TRACE(b.index);
        Shop().ShowPopup(b.index);
        LoadRewarded();
        ASSERT_TRUE(Tap("PopupMoreItem/ClickAds").taken);
        // Still 0 while the ad is showing: the tap alone grants nothing, and the boosters come
        // only once the reward is earned.
        EXPECT_EQ(Count(Record(), b.index), 0);
        EarnAndClose();
        EXPECT_EQ(Count(Record(), b.index), b.forAd);
        EXPECT_EQ(RewardedPlacement(), b.adPlacement);
        EXPECT_FALSE(Shop().IsOpen());
        EXPECT_TRUE(UI().uiPlaying->ClockRunning());
        Step(2);
    }
}

TEST_F(BoosterPopupsTest, NoAdKeepsTheShopOpenAndGrantsNothing) {
    Shop().ShowPopup(1);
    // No rewarded ad was loaded. The tap is still taken, which says only that the button received
    // it, not that an ad or a grant followed.
    ASSERT_TRUE(Tap("PopupMoreItem/ClickAds").taken);
    Step(0.5);
    EXPECT_TRUE(Shop().IsOpen());
    EXPECT_EQ(Record().itemAddStick, 0);
}

TEST_F(BoosterPopupsTest, ClosingRestartsTheClock) {
    Shop().ShowPopup(2);
    ASSERT_TRUE(Tap("PopupMoreItem/ClosePopup").taken);
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_TRUE(UI().uiPlaying->ClockRunning());
}

TEST_F(BoosterPopupsTest, AnUnknownBoosterOpensNothing) {
    // The valid indices are 0 to 2, so these are the nearest values outside the range on either
    // side.
    for (int id : {-1, 3}) {
        Shop().ShowPopup(id);
        EXPECT_FALSE(Shop().IsOpen());
        Intro().ShowPopup(id);
        EXPECT_FALSE(Intro().IsOpen());
    }
    EXPECT_TRUE(quiet.Contains("no booster 3"));
}

TEST_F(BoosterPopupsTest, TheIntroductionGivesTwoOfTheBoosterItShows) {
    // Levels 4, 7 and 12 introduce undo, add-column and shuffle-colour.
    for (const Booster& b : kBoosters) {
        SCOPED_TRACE(b.index);
        Intro().ShowPopup(b.index);
        EXPECT_TRUE(Intro().IsOpen());
        EXPECT_EQ(Named("PopupUnlockItem/imgItem").GetImage()->sprite, b.sprite);
        ASSERT_TRUE(Tap("PopupUnlockItem/GetIt").taken);
        // The gift is 2 for whichever booster is introduced and does not follow the shop's yields:
        // add-column gives 1 for an ad in the shop, but 2 here.
        EXPECT_EQ(Count(Record(), b.index), 2);
        EXPECT_TRUE(Logged("tutorial"));
        EXPECT_FALSE(Intro().IsOpen());
        Step(2);
    }
}

}  // namespace
}  // namespace boltwise::testing
