/*
 * Covers the offer of a new theme: its delayed opening, the two ways to answer it and what each
 * leaves in the player's record. The record says which theme is next and whether it costs an
 * advertisement, and answering an offer switches that flag for the following one. Tests open an
 * offer through Offer, which remembers the theme on offer, then tap a button and compare ownership
 * and the worn theme separately, since a theme can be owned without being worn.
 */
#include <gtest/gtest.h>

#include <string>

#include "Popup/PopupRewardTheme.h"
#include "data/PopupHide.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

class ThemeRewardTest : public MetaTest {
protected:
    PopupRewardTheme& Popup() { return *UI().popupRewardTheme; }

    /// The road's offer as the home screen opens it after a win.
    void Offer(bool needsAd) {
        Record().adsNextTheme = needsAd;
        // Kept aside because claiming moves idNextTheme on to another theme.
        offered = Record().idNextTheme;
        ASSERT_GE(offered, 0);
        ASSERT_FALSE(Record().themeUnlocked[offered]);
        Popup().ShowNewTheme(PopupHide::Win);
        // The popup opens only after its delay; a tap made sooner would find no button.
        Step(PopupRewardTheme::kShowDelay + 0.05);
    }

    int offered = -1;
};

TEST_F(ThemeRewardTest, TheMaskCoversTheWaitThenTheOfferShowsItsClaim) {
    struct Case {
        bool needsAd;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.needsAd);
        Record().adsNextTheme = c.needsAd;
        Popup().ShowNewTheme(PopupHide::Win);
        // During the delay the mask is up and the popup is not yet open, so the home screen cannot
        // be used in between.
        EXPECT_TRUE(UI().goMask->IsActiveSelf());
        EXPECT_FALSE(Popup().IsOpen());
        Step(PopupRewardTheme::kShowDelay + 0.05);
        EXPECT_TRUE(Popup().IsOpen());
        EXPECT_FALSE(UI().goMask->IsActiveSelf());
        EXPECT_EQ(Named("PopupRewardTheme/btnClaim").ActiveInHierarchy(), !c.needsAd);
        EXPECT_EQ(Named("PopupRewardTheme/btnClaimAds").ActiveInHierarchy(), c.needsAd);
        // Closes the first offer so that the second case also starts from a closed popup.
        UI().HidePoup(Popup());
    }
}

TEST_F(ThemeRewardTest, FreeClaimOwnsAndWearsTheThemeAndTheNextOfferNeedsAnAd) {
    Offer(false);
    ASSERT_TRUE(Tap("PopupRewardTheme/btnClaim").taken);
    EXPECT_TRUE(Record().themeUnlocked[offered]);
    EXPECT_EQ(Record().curTheme, offered);
    EXPECT_TRUE(Record().adsNextTheme);
    EXPECT_NE(Record().idNextTheme, offered);
    EXPECT_EQ(UI().imgBG->GetImage()->sprite, "theme_" + std::to_string(offered));
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(ThemeRewardTest, PassingOverAFreeOfferStillOwnsItWithoutWearingIt) {
    const int worn = Record().curTheme;
    Offer(false);
    ASSERT_TRUE(Tap("PopupRewardTheme/ClickLostIt").taken);
    EXPECT_TRUE(Record().themeUnlocked[offered]);
    EXPECT_EQ(Record().curTheme, worn);
    EXPECT_FALSE(Popup().IsOpen());
}

// Unlike a free offer, which is owned even when passed over, one that asks for an advertisement is
// lost. The next one is free again.
TEST_F(ThemeRewardTest, PassingOverAnAdvertisedOfferDropsIt) {
    Offer(true);
    ASSERT_TRUE(Tap("PopupRewardTheme/ClickLostIt").taken);
    EXPECT_FALSE(Record().themeUnlocked[offered]);
    EXPECT_FALSE(Record().adsNextTheme) << "the offers alternate";
}

TEST_F(ThemeRewardTest, AdvertisedOfferIsWornOnlyWhenTheAdIsWatched) {
    Offer(true);
    ASSERT_TRUE(Tap("PopupRewardTheme/btnClaimAds").taken);
    Step(0.5);
    // Without an ad the claim gives nothing but leaves the offer open, so the same offer can be
    // claimed once an ad is loaded.
    EXPECT_FALSE(Record().themeUnlocked[offered]) << "no ad was ready";
    EXPECT_TRUE(Popup().IsOpen());

    LoadRewarded();
    ASSERT_TRUE(Tap("PopupRewardTheme/btnClaimAds").taken);
    EarnAndClose();
    EXPECT_TRUE(Record().themeUnlocked[offered]);
    EXPECT_EQ(Record().curTheme, offered);
    EXPECT_EQ(RewardedPlacement(), "ra_get_theme_admob");
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(ThemeRewardTest, AClaimedThemeIsInTheStoredRecord) {
    Offer(false);
    ASSERT_TRUE(Tap("PopupRewardTheme/btnClaim").taken);
    // Parsed back from the store, since the record in memory would look right even if the claim
    // had never been saved.
    auto stored =
        Database::ParseRecord(GetWorld().Store().GetString(Database::kRecordKey), GameData{});
    ASSERT_TRUE(stored.ok()) << stored.error();
    EXPECT_TRUE(stored->themeUnlocked[offered]);
    EXPECT_EQ(stored->curTheme, offered);
}

}  // namespace
}  // namespace boltwise::testing
