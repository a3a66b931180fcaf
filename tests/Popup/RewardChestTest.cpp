/*
 * Opens the reward chest popup in a test scene, taps its claim buttons and checks what each claim
 * leaves in the player's record. Tests that pay out mostly clear the counters they read, call
 * Open, tap a claim, and step time for gems before comparing. Claims paid for with an ad also need
 * LoadRewarded before the tap and EarnAndClose after it. The card animation test calls ShowPopup
 * itself so it can look at the scene midway, and the random draw is also tested as a plain
 * function without a chest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Popup/ItemReward.h"
#include "Popup/PopupRewardChest.h"
#include "data/PopupHide.h"
#include "data/RewardData.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

class RewardChestTest : public MetaTest {
protected:
    PopupRewardChest& Chest() { return *UI().popupRewardChest; }

    /// Opens the chest and runs its animation until the free claim has grown in.
    void Open(PopupHide mode, std::vector<RewardData> rewards) {
        Chest().ShowPopup(mode, std::move(rewards));
        // The phases follow one another, so their sum is when the free claim reaches full size.
        // The extra 0.1 seconds keeps a tap from landing on the very last frame of the growth.
        Step(PopupRewardChest::kShowRewardTime + PopupRewardChest::kClaimDelay +
             PopupRewardChest::kClaimTime + 0.1);
    }

    /// Long enough for every gem icon to land in the counter.
    void LetGemsLand() { Step(5); }
};

TEST_F(RewardChestTest, EachModeOffersItsOwnClaims) {
    struct Case {
        PopupHide mode;
        bool claimAll;
        bool claimX2;
    };
    const Case cases[] = {
        {PopupHide::Win, true, false},
        {PopupHide::None, false, true},
        {PopupHide::Legue, false, false},
        {PopupHide::OnlineReward, false, true},
    };
    // All rounds share one scene and the same single gem reward, so a difference in the buttons
    // can only come from the mode. Each round must close the chest and let its gems land before
    // the next one opens it.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Open(c.mode, {{RewardType::Gem, 10, false}});
        EXPECT_TRUE(Chest().IsOpen());
        EXPECT_EQ(Named("PopupRewardChest/btnClaimAll").ActiveInHierarchy(), c.claimAll);
        EXPECT_EQ(Named("PopupRewardChest/btnClaimx2").ActiveInHierarchy(), c.claimX2);
        EXPECT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
        EXPECT_FALSE(Chest().IsOpen());
        LetGemsLand();
    }
}

TEST_F(RewardChestTest, CardsFlyInAfterTheChestOpensAndTheFreeClaimGrowsInLast) {
    Chest().ShowPopup(PopupHide::None, {{RewardType::Gem, 10, false},
                                        {RewardType::RollBack, 1, false},
                                        {RewardType::AddStick, 2, true}});
    EXPECT_FALSE(Chest().objReward->IsActiveSelf());
    EXPECT_EQ(Tap("PopupRewardChest/btnClaim").taken, false) << "no claim before the cards";
    // Stops when the cards have arrived but the claim has not finished growing, so both halves of
    // the order can be checked from one moment.
    Step(PopupRewardChest::kShowRewardTime + PopupRewardChest::kCardDelay +
         PopupRewardChest::kCardTime + 0.05);
    EXPECT_TRUE(Chest().objReward->ActiveInHierarchy());
    // Three cards are centred on x = 0 and spaced 300 apart: -300, 0, 300.
    const float xs[] = {-300, 0, 300};
    for (int i = 0; i < 3; ++i) {
        const engine::ui::Node& card = *Chest().objRewards[i]->root;
        EXPECT_TRUE(card.ActiveInHierarchy());
        EXPECT_FLOAT_EQ(card.localPosition.x, xs[i]);
        EXPECT_FLOAT_EQ(card.localPosition.y, 300);
        EXPECT_FLOAT_EQ(card.localScale.x, 1);
    }
    EXPECT_FALSE(Chest().objRewards[3]->root->IsActiveSelf());
    EXPECT_EQ(Chest().objRewards[1]->txtCount->GetLabel()->text, "x1");
    EXPECT_FALSE(Chest().objRewards[1]->iconAds->IsActiveSelf());
    EXPECT_TRUE(Chest().objRewards[2]->iconAds->IsActiveSelf());
    EXPECT_LT(Chest().btnClaim->localScale.x, 1) << "the claim waits three seconds";
    // The clock already stands kCardDelay + kCardTime + 0.05 past kShowRewardTime. That much has
    // to cover kClaimTime for the claim to be full size after this step, so a longer growth time
    // can fail the check below.
    Step(PopupRewardChest::kClaimDelay);
    EXPECT_FLOAT_EQ(Chest().btnClaim->localScale.x, 1);
}

TEST_F(RewardChestTest, RoadChestFreeClaimGrantsOnlyTheGems) {
    Record().diamond = 0;
    Record().itemRollBack = 0;
    // The true flag marks the booster as needing an ad, so the free claim pays the 20 gems and
    // leaves itemRollBack at 0.
    Open(PopupHide::Win, {{RewardType::Gem, 20, false}, {RewardType::RollBack, 1, true}});
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
    LetGemsLand();
    EXPECT_EQ(Record().diamond, 20);
    EXPECT_EQ(Record().itemRollBack, 0);
    EXPECT_TRUE(Logged("open_chest"));
    EXPECT_FALSE(Chest().IsOpen());
    EXPECT_FALSE(UI().goMask->IsActiveSelf());
}

TEST_F(RewardChestTest, RoadChestClaimAllForAnAdGrantsTheBoosterToo) {
    Record().diamond = 0;
    Record().itemAddStick = 0;
    Open(PopupHide::Win, {{RewardType::Gem, 10, false}, {RewardType::AddStick, 1, true}});
    LoadRewarded();
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaimAll").taken);
    EXPECT_EQ(Record().itemAddStick, 0) << "nothing before the ad is watched";
    EarnAndClose();
    LetGemsLand();
    EXPECT_EQ(Record().diamond, 10);
    EXPECT_EQ(Record().itemAddStick, 1);
    EXPECT_TRUE(Logged("reward_chest_ads"));
    // The claim-all and double buttons share this placement, so the logged event is what tells
    // them apart: reward_chest_ads here, open_chest_x2 for the double.
    EXPECT_EQ(RewardedPlacement(), "ra_get_all_chest_admob");
    EXPECT_FALSE(Chest().IsOpen());
}

TEST_F(RewardChestTest, NoAdLeavesTheChestOpenWithTheFreeClaimStillThere) {
    Record().diamond = 0;
    Open(PopupHide::Win, {{RewardType::Gem, 10, false}, {RewardType::RollBack, 1, true}});
    // No ad was loaded, yet the button still accepts the press. What must not follow is a grant or
    // a closed chest.
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaimAll").taken);
    Step(0.5);
    EXPECT_TRUE(Chest().IsOpen());
    EXPECT_EQ(Record().itemRollBack, 0);
    EXPECT_FALSE(UI().goMask->ActiveInHierarchy());
    EXPECT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
    LetGemsLand();
    EXPECT_EQ(Record().diamond, 10);
}

TEST_F(RewardChestTest, WeeklyChestDoubledByAnAdCreditsTwiceTheGems) {
    Record().diamond = 0;
    Record().itemShufferColor = 0;
    Open(PopupHide::None, {{RewardType::Gem, 50, false}, {RewardType::ShufferColor, 2, false}});
    LoadRewarded();
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaimx2").taken);
    EarnAndClose();
    LetGemsLand();
    // Both rewards are doubled: 50 gems become 100 and 2 shuffles become 4.
    EXPECT_EQ(Record().diamond, 100);
    EXPECT_EQ(Record().itemShufferColor, 4);
    EXPECT_TRUE(Logged("open_chest_x2"));
    EXPECT_EQ(RewardedPlacement(), "ra_get_all_chest_admob");
}

TEST_F(RewardChestTest, FreeBoosterIsGrantedWithTheChestPlacement) {
    Record().itemRollBack = 0;
    Open(PopupHide::Legue, {{RewardType::RollBack, 3, false}});
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
    EXPECT_EQ(Record().itemRollBack, 3);
    EXPECT_TRUE(Logged("reward_chest"));
}

TEST_F(RewardChestTest, RandomItemBecomesABoosterTheLevelAllows) {
    struct Case {
        int level;
        int r;
        RewardType expected;
    };
    // The draw is passed in as r, so no random source is involved. Neighbouring rows pin the
    // edges: at level 12, moving r from 300 to 301 turns RollBack into AddStick.
    const Case cases[] = {
        {1, 1, RewardType::RollBack},        {6, 999, RewardType::RollBack},
        {7, 4, RewardType::RollBack},        {11, 5, RewardType::AddStick},
        {12, 300, RewardType::RollBack},     {12, 301, RewardType::AddStick},
        {40, 302, RewardType::ShufferColor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PopupRewardChest::DrawRandomItem(c.level, c.r), c.expected)
            << "level " << c.level << ", r " << c.r;
    }
}

TEST_F(RewardChestTest, RandomItemIsDecidedWhenShownAndGrantedAsThatBooster) {
    Record().level = 6;
    Record().itemRollBack = 0;
    Open(PopupHide::None, {{RewardType::RandomItem, 2, false}});
    // The random entry has already been replaced in the chest's own list before any claim, so the
    // card shown and the booster granted agree. The count of 2 carries over.
    EXPECT_EQ(Chest().rewardDatas1[0].rewardType, RewardType::RollBack);
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
    EXPECT_EQ(Record().itemRollBack, 2);
}

TEST_F(RewardChestTest, RewardsBeyondFourAreStillGranted) {
    Record().diamond = 0;
    std::vector<RewardData> five(5, RewardData{RewardType::Gem, 10, false});
    Open(PopupHide::None, five);
    EXPECT_TRUE(quiet.Contains("only the first four"));
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
    LetGemsLand();
    // Five rewards of 10 gems make 50; a total of 40 would mean the one without a card was lost.
    EXPECT_EQ(Record().diamond, 50);
}

}  // namespace
}  // namespace boltwise::testing
