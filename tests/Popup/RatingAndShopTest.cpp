/*
 * Drives the rating popup and the theme shop through their named buttons and reads the outcome
 * from the record, the stored keys and the fake review and web services. A star tap takes effect
 * after half a second and leads to the store's review for five stars or to a feedback page for
 * fewer, and both ways end at the thanks. Shop tests put gems or ownership into Record() before
 * opening the shop. Owning a theme and wearing it are separate states, so the tests check
 * themeUnlocked and curTheme apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Popup/PopupFreeGem.h"
#include "Popup/PopupRating.h"
#include "Popup/PopupShop.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

/// The rating leads to the store page of the build's own settings.
RigOptions WithBuildSettings() {
    RigOptions options;
    options.shippedBuildConfig = true;
    return options;
}

class RatingTest : public MetaTest {
protected:
    RatingTest() : MetaTest(WithBuildSettings()) {}

    PopupRating& Popup() { return *UI().popupRating; }
    std::string Text() { return Named("PopupRating/txtContent").GetLabel()->text; }
    // Lighting a star swaps its sprite, so lit stars are counted by comparing each one with
    // starGold.
    int GoldStars() {
        return static_cast<int>(
            std::count_if(Popup().star.begin(), Popup().star.end(), [this](engine::ui::Node* star) {
                return star->GetImage()->sprite == Popup().starGold;
            }));
    }
};

TEST_F(RatingTest, FiveStarsMarkThePlayerAsHavingRated) {
    Popup().ShowRating();
    EXPECT_EQ(Text(), PopupRating::content_rateus);
    ASSERT_TRUE(Tap("PopupRating/ButtonStar5").taken);
    EXPECT_EQ(GoldStars(), 5);
    EXPECT_EQ(GetWorld().Store().GetInt(PopupRating::RATED), 0) << "only half a second later";
    Step(0.55);
    // The mark is stored before the store has answered anything, so it says that five stars were
    // chosen, not that a review was written.
    EXPECT_EQ(GetWorld().Store().GetInt(PopupRating::RATED), 1);
    // No store services on this phone: the review request fails and the thanks show at once.
    ASSERT_TRUE(GetWorld().Fakes().review.CompleteRequest("no store services"));
    EXPECT_EQ(Text(), PopupRating::content_thank);
    // A failed request ends the store's part, so no launch may follow it.
    EXPECT_EQ(GetWorld().Fakes().review.Launches(), 0);
}

TEST_F(RatingTest, TheStoresReviewIsRequestedThenLaunchedThenThanked) {
    // An empty launchError means the review was launched well, and the thanks then wait two
    // seconds. With an error there is nothing to wait for and they show at once.
    struct Case {
        const char* launchError;
        double thanksAfter;
    };
    for (const Case c : {Case{"", 2}, Case{"sheet failed", 0}}) {
        Popup().ShowRating();
        ASSERT_TRUE(Tap("PopupRating/ButtonStar5").taken);
        Step(0.55);
        ASSERT_TRUE(GetWorld().Fakes().review.CompleteRequest());
        ASSERT_TRUE(GetWorld().Fakes().review.LaunchPending());
        ASSERT_TRUE(GetWorld().Fakes().review.CompleteLaunch(c.launchError));
        // Checked before any time passes: the thanks must be there already in the failed case and
        // must not be in the other.
        EXPECT_EQ(Text() == PopupRating::content_thank, c.thanksAfter == 0) << c.launchError;
        Step(c.thanksAfter + 0.05);
        EXPECT_EQ(Text(), PopupRating::content_thank) << c.launchError;
        // Closing lets the next case open the same popup afresh.
        ASSERT_TRUE(Tap("PopupRating/ClosePopUp").taken);
    }
}

TEST_F(RatingTest, TheThankYouPageOpensTheApplicationsStorePage) {
    Popup().ShowRating();
    EXPECT_FALSE(Tap("PopupRating/DirectlyOpen").taken) << "not on the question page";
    // Three stars take the path through all three pages, question, feedback and thanks, so the
    // button can be tried on each.
    ASSERT_TRUE(Tap("PopupRating/ButtonStar3").taken);
    Step(1);
    EXPECT_FALSE(Tap("PopupRating/DirectlyOpen").taken) << "not on the feedback page";
    ASSERT_TRUE(Tap("PopupRating/ClickFeedBack").taken);
    ASSERT_TRUE(Tap("PopupRating/DirectlyOpen").taken);
    // Exactly one page was opened, so the two refused taps before it opened none.
    ASSERT_EQ(GetWorld().Fakes().web.Opened().size(), 1u);
    EXPECT_EQ(GetWorld().Fakes().web.Opened()[0],
              "https://play.google.com/store/apps/details?id=com.boltwise.nutsort");
}

TEST_F(RatingTest, FewerStarsAskForFeedbackAndLeaveTheRatingOpen) {
    Popup().ShowRating();
    ASSERT_TRUE(Tap("PopupRating/ButtonStar3").taken);
    EXPECT_EQ(GoldStars(), 3);
    Step(0.55);
    EXPECT_EQ(Text(), PopupRating::content_feedback);
    ASSERT_TRUE(Tap("PopupRating/ClickFeedBack").taken);
    EXPECT_EQ(Text(), PopupRating::content_thank);
    EXPECT_EQ(Named("PopupRating/imgLike").GetImage()->sprite, Popup().iconHeart);
    // Sending feedback is not rating: the mark stays unset all the way to the thanks.
    EXPECT_EQ(GetWorld().Store().GetInt(PopupRating::RATED), 0);
}

TEST_F(RatingTest, ALaunchedReviewThanksTwoSecondsLater) {
    auto& review = GetWorld().Fakes().review;
    // A phone whose store answers each step at once.
    review.SetAutoAnswer(true);
    Popup().ShowRating();
    ASSERT_TRUE(Tap("PopupRating/ButtonStar5").taken);
    Step(0.55);
    EXPECT_EQ(review.Requests(), 1);
    EXPECT_EQ(review.Launches(), 1);
    EXPECT_NE(Text(), PopupRating::content_thank);
    // The review is launched half a second after the tap and the thanks are due two seconds later,
    // at 2.5. The clock stands at 0.55 here, so this step reaches 2.45, just too early, and the
    // next reaches 2.55.
    Step(1.9);
    EXPECT_NE(Text(), PopupRating::content_thank);
    Step(0.1);
    EXPECT_EQ(Text(), PopupRating::content_thank);
}

TEST_F(RatingTest, ShowingAgainStartsFromTheUnlitStars) {
    Popup().ShowRating();
    ASSERT_TRUE(Tap("PopupRating/ButtonStar2").taken);
    // Lets the popup move on to the feedback page, so that showing it again has to bring back both
    // the question and the unlit stars.
    Step(1);
    ASSERT_TRUE(Tap("PopupRating/ClosePopUp").taken);
    Popup().ShowRating();
    EXPECT_EQ(GoldStars(), 0);
    EXPECT_EQ(Text(), PopupRating::content_rateus);
}

class ShopTest : public MetaTest {
protected:
    PopupShop& Shop() { return *UI().popupShop; }
    int Owned() {
        return static_cast<int>(
            std::count(Record().themeUnlocked.begin(), Record().themeUnlocked.end(), true));
    }
};

TEST_F(ShopTest, BuyingARandomThemeWithExactlyThePrice) {
    // 150 is the full price, so the purchase must go through and leave 0.
    Record().diamond = 150;
    const int owned = Owned();
    const int worn = Record().curTheme;
    Shop().ShowPopup();
    ASSERT_TRUE(Tap("PopupShop/buttonUnlock").taken);
    EXPECT_EQ(Record().diamond, 0);
    EXPECT_EQ(Owned(), owned + 1);
    // The theme is drawn at random, so the test learns which one it was from idUnlockNew and makes
    // sure it is no negative index before using it.
    ASSERT_GE(Shop().idUnlockNew, 0);
    EXPECT_TRUE(Record().themeUnlocked[Shop().idUnlockNew]);
    EXPECT_TRUE(Named("PopupShop/popupRewardTheme").ActiveInHierarchy());
    EXPECT_EQ(Named("PopupShop/imgNewTheme").GetImage()->sprite,
              "theme_" + std::to_string(Shop().idUnlockNew));
    EXPECT_EQ(Record().curTheme, worn) << "bought, not yet worn";
    EXPECT_TRUE(Logged("unlock_theme"));

    // Claim is the step that puts the theme on, which changes the record, the background and the
    // shop's selected mark.
    ASSERT_TRUE(Tap("PopupShop/OnClickClaim").taken);
    EXPECT_EQ(Record().curTheme, Shop().idUnlockNew);
    EXPECT_EQ(UI().imgBG->GetImage()->sprite, "theme_" + std::to_string(Shop().idUnlockNew));
    EXPECT_TRUE(Named("PopupShop/goSelected").ActiveInHierarchy());
}

TEST_F(ShopTest, OneGemShortOffersFreeGemsAndKeepsTheShopOpen) {
    // One gem under the price of 150: nothing may be taken or unlocked.
    Record().diamond = 149;
    const int owned = Owned();
    Shop().ShowPopup();
    ASSERT_TRUE(Tap("PopupShop/buttonUnlock").taken);
    EXPECT_EQ(Owned(), owned);
    EXPECT_EQ(Record().diamond, 149);
    const auto texts = FloatingTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Not enough gems"), texts.end());
    EXPECT_TRUE(UI().popupFreeGem->IsOpen());
    // The offer of free gems comes up without closing the shop.
    EXPECT_TRUE(Shop().IsOpen());
}

TEST_F(ShopTest, LaterKeepsTheBoughtThemeWithoutWearingIt) {
    Record().diamond = 150;
    const int worn = Record().curTheme;
    Shop().ShowPopup();
    ASSERT_TRUE(Tap("PopupShop/buttonUnlock").taken);
    // The theme was paid for and unlocked by the first tap, so Later only puts the reward page
    // away.
    ASSERT_TRUE(Tap("PopupShop/OnClickLater").taken);
    EXPECT_FALSE(Named("PopupShop/popupRewardTheme").ActiveInHierarchy());
    EXPECT_TRUE(Record().themeUnlocked[Shop().idUnlockNew]);
    EXPECT_EQ(Record().curTheme, worn);
}

TEST_F(ShopTest, LeavingFromHomeGoesHomeWithTheWornTheme) {
    // The shop is entered from the home screen, so going back must lead there and not into play.
    UI().ShowUIHome();
    Shop().ShowPopup();
    ASSERT_TRUE(Tap("PopupShop/OnClickBack").taken);
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_FALSE(UI().isPlaying);
    EXPECT_EQ(UI().imgBG->GetImage()->sprite, "theme_" + std::to_string(Record().curTheme));
}

}  // namespace
}  // namespace boltwise::testing

namespace boltwise::testing {
namespace {

class ShopGridTest : public MetaTest {
protected:
    PopupShop& Shop() { return *UI().popupShop; }
    bool Shown(const char* path) { return Named(path).ActiveInHierarchy(); }

    /// The first theme in shop order that is locked and of `kind` (or not of it).
    int LockedTheme(bool adventure) {
        // themeUnlocked is indexed by the theme's id, not by its place in themeDatas, which gives
        // the shop order.
        for (const ThemeData& theme : GetWorld().Database().themeDatas) {
            const bool isAdventure = theme.typeTheme == ThemeData::TypeTheme::Adventure;
            if (!Record().themeUnlocked[theme.id] && isAdventure == adventure) {
                return theme.id;
            }
        }
        // The failure is recorded but the test runs on, so the caller gets -1 as an id that no
        // theme was found for.
        ADD_FAILURE() << "no such theme";
        return -1;
    }
};

TEST_F(ShopGridTest, APortraitCanvasShowsThreeThemesARowAndTheLastRowHoldsOne) {
    Shop().ShowPopup();
    EXPECT_EQ(Shop().countItemInRow, 3);
    // m_Count counts rows: sixteen full rows of three and a last one with a single theme make 49
    // themes.
    EXPECT_EQ(Shop().m_Count, 17);
    const int last = GetWorld().Database().themeDatas.back().id;
    // The grid has cells only for the rows near the scroll position, so the last row is brought
    // into sight before its cell is asked for.
    Shop().MoveScroll(last);
    const auto* cell = Shop().CellFor(last);
    ASSERT_NE(cell, nullptr);
    // The single theme sits in the first of the three columns, left of the centre.
    EXPECT_FLOAT_EQ(cell->root->localPosition.x, -330);
    int shownCells = 0;
    for (const auto& child : cell->root->Parent()->Children()) {
        shownCells += child->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shownCells, 1) << "the row's other cells are hidden";
}

TEST_F(ShopGridTest, TheWornThemeIsFramedAndMarked) {
    Shop().ShowPopup();
    const auto* cell = Shop().CellFor(Record().curTheme);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->goSelected->IsActiveSelf());
    EXPECT_TRUE(cell->goSelectingUnlocked->IsActiveSelf());
    EXPECT_FALSE(cell->goLock->IsActiveSelf());
    // The shop's own selected mark is a different node from the one on the cell, and both must
    // agree.
    EXPECT_TRUE(Shown("PopupShop/goSelected"));
}

TEST_F(ShopGridTest, ALockedAdventureThemeOffersNothing) {
    Shop().ShowPopup();
    // Nothing to select, no ad to watch and no selected mark: an adventure theme can't be unlocked
    // from this grid.
    Shop().OnClickThemeCell(LockedTheme(true));
    EXPECT_FALSE(Shown("PopupShop/buttonSelect"));
    EXPECT_FALSE(Shown("PopupShop/buttonAds"));
    EXPECT_FALSE(Shown("PopupShop/goSelected"));
}

TEST_F(ShopGridTest, ALockedThemeIsUnlockedAndWornForAnAd) {
    Shop().ShowPopup();
    const int id = LockedTheme(false);
    Shop().OnClickThemeCell(id);
    // Choosing a theme does not promise that its cell is in sight, so the test scrolls there
    // before looking at it.
    Shop().MoveScroll(id);
    ASSERT_NE(Shop().CellFor(id), nullptr);
    EXPECT_TRUE(Shop().CellFor(id)->goSelectingLocked->IsActiveSelf());
    ASSERT_TRUE(Shown("PopupShop/buttonAds"));
    LoadRewarded();
    ASSERT_TRUE(Tap("PopupShop/buttonAds").taken);
    EarnAndClose();
    // The reward does both steps at once, unlocking and wearing, unlike a purchase with gems,
    // which leaves the wearing to Claim.
    EXPECT_TRUE(Record().themeUnlocked[id]);
    EXPECT_EQ(Record().curTheme, id);
    EXPECT_EQ(RewardedPlacement(), "ra_unlock_theme_admob");
    EXPECT_TRUE(Shown("PopupShop/goSelected"));
    // Once the theme is worn, the ad button gives way to the selected mark.
    EXPECT_FALSE(Shown("PopupShop/buttonAds"));
}

TEST_F(ShopGridTest, AnOwnedThemeIsWornWithSelect) {
    Record().themeUnlocked[0] = true;
    // If theme 0 were worn already, the checks at the end would hold without the button doing
    // anything.
    ASSERT_NE(Record().curTheme, 0);
    Shop().ShowPopup();
    Shop().OnClickThemeCell(0);
    ASSERT_TRUE(Shown("PopupShop/buttonSelect"));
    ASSERT_TRUE(Tap("PopupShop/buttonSelect").taken);
    EXPECT_EQ(Record().curTheme, 0);
    EXPECT_EQ(UI().imgBG->GetImage()->sprite, "theme_0");
    EXPECT_TRUE(Shown("PopupShop/goSelected"));
}

}  // namespace
}  // namespace boltwise::testing
