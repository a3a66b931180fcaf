#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "MetaFixture.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/PopupRating.h"
#include "Popup/PopupShop.h"

namespace boltwise::testing {
namespace {

class RatingTest : public MetaTest {
protected:
    PopupRating& Popup() { return *ui->popupRating; }
    std::string Text() { return Named("PopupRating/txtContent").GetLabel()->text; }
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
    EXPECT_EQ(world->Store().GetInt(PopupRating::RATED), 0) << "half a second later";
    Step(PopupRating::kStarDelay + 0.05);
    EXPECT_EQ(world->Store().GetInt(PopupRating::RATED), 1);
    // No store services here: the review request fails and the thanks show at once.
    EXPECT_EQ(Text(), PopupRating::content_thank);
}

TEST_F(RatingTest, FewerStarsAskForFeedbackAndLeaveTheRatingOpen) {
    Popup().ShowRating();
    ASSERT_TRUE(Tap("PopupRating/ButtonStar3").taken);
    EXPECT_EQ(GoldStars(), 3);
    Step(PopupRating::kStarDelay + 0.05);
    EXPECT_EQ(Text(), PopupRating::content_feedback);
    ASSERT_TRUE(Tap("PopupRating/ClickFeedBack").taken);
    EXPECT_EQ(Text(), PopupRating::content_thank);
    EXPECT_EQ(Named("PopupRating/imgLike").GetImage()->sprite, Popup().iconHeart);
    EXPECT_EQ(world->Store().GetInt(PopupRating::RATED), 0);
}

TEST_F(RatingTest, ALaunchedReviewThanksTwoSecondsLater) {
    int requests = 0;
    Popup().reviewClient = [&](std::function<void(bool)> done) {
        ++requests;
        done(true);
    };
    Popup().ShowRating();
    ASSERT_TRUE(Tap("PopupRating/ButtonStar5").taken);
    Step(PopupRating::kStarDelay + 0.05);
    EXPECT_EQ(requests, 1);
    EXPECT_NE(Text(), PopupRating::content_thank);
    Step(PopupRating::kThankDelay);
    EXPECT_EQ(Text(), PopupRating::content_thank);
}

TEST_F(RatingTest, ShowingAgainStartsFromTheUnlitStars) {
    Popup().ShowRating();
    ASSERT_TRUE(Tap("PopupRating/ButtonStar2").taken);
    Step(1);
    ASSERT_TRUE(Tap("PopupRating/ClosePopUp").taken);
    Popup().ShowRating();
    EXPECT_EQ(GoldStars(), 0);
    EXPECT_EQ(Text(), PopupRating::content_rateus);
}

class ShopTest : public MetaTest {
protected:
    PopupShop& Shop() { return *ui->popupShop; }
    int Owned() {
        return static_cast<int>(
            std::count(Record().themeUnlocked.begin(), Record().themeUnlocked.end(), true));
    }
};

TEST_F(ShopTest, BuyingARandomThemeWithExactlyThePrice) {
    Record().diamond = PopupShop::kPrice;
    const int owned = Owned();
    const int worn = Record().curTheme;
    Shop().ShowPopup();
    ASSERT_TRUE(Tap("PopupShop/buttonUnlock").taken);
    EXPECT_EQ(Record().diamond, 0);
    EXPECT_EQ(Owned(), owned + 1);
    ASSERT_GE(Shop().idUnlockNew, 0);
    EXPECT_TRUE(Record().themeUnlocked[Shop().idUnlockNew]);
    EXPECT_TRUE(Named("PopupShop/popupRewardTheme").ActiveInHierarchy());
    EXPECT_EQ(Named("PopupShop/imgNewTheme").GetImage()->sprite,
              "theme_" + std::to_string(Shop().idUnlockNew));
    EXPECT_EQ(Record().curTheme, worn) << "bought, not yet worn";
    EXPECT_TRUE(Logged("unlock_theme"));

    ASSERT_TRUE(Tap("PopupShop/OnClickClaim").taken);
    EXPECT_EQ(Record().curTheme, Shop().idUnlockNew);
    EXPECT_EQ(ui->imgBG->GetImage()->sprite, "theme_" + std::to_string(Shop().idUnlockNew));
    EXPECT_TRUE(Named("PopupShop/goSelected").ActiveInHierarchy());
}

TEST_F(ShopTest, OneGemShortOffersFreeGemsAndKeepsTheShopOpen) {
    Record().diamond = PopupShop::kPrice - 1;
    const int owned = Owned();
    Shop().ShowPopup();
    ASSERT_TRUE(Tap("PopupShop/buttonUnlock").taken);
    EXPECT_EQ(Owned(), owned);
    EXPECT_EQ(Record().diamond, PopupShop::kPrice - 1);
    const auto texts = FloatingTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Not enough gems"), texts.end());
    EXPECT_TRUE(ui->popupFreeGem->IsOpen());
    EXPECT_TRUE(Shop().IsOpen());
}

TEST_F(ShopTest, LaterKeepsTheBoughtThemeWithoutWearingIt) {
    Record().diamond = PopupShop::kPrice;
    const int worn = Record().curTheme;
    Shop().ShowPopup();
    ASSERT_TRUE(Tap("PopupShop/buttonUnlock").taken);
    ASSERT_TRUE(Tap("PopupShop/OnClickLater").taken);
    EXPECT_FALSE(Named("PopupShop/popupRewardTheme").ActiveInHierarchy());
    EXPECT_TRUE(Record().themeUnlocked[Shop().idUnlockNew]);
    EXPECT_EQ(Record().curTheme, worn);
}

TEST_F(ShopTest, LeavingFromHomeGoesHomeWithTheWornTheme) {
    ui->ShowUIHome();
    Shop().ShowPopup();
    ASSERT_TRUE(Tap("PopupShop/OnClickBack").taken);
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_FALSE(ui->isPlaying);
    EXPECT_EQ(ui->imgBG->GetImage()->sprite, "theme_" + std::to_string(Record().curTheme));
}

}  // namespace
}  // namespace boltwise::testing
