// The top bar's counters and heart countdown, the gem fly, and the heart and free-gem popups.
#include <chrono>
#include <string>
#include <vector>

#include "Popup/DiamondEffect.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"
#include "tests/support/PopupRig.h"

namespace boltwise::testing {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// The tests write hearts, gems and stamps straight into the record, then call one of the bar's
// Show methods to draw them; labels are read as the player would see them.
class GemsHeartsTest : public HomeScreen {
protected:
    UITop& top() { return *ui->uiTop; }
    std::string HeartTime() { return Text(top().textTimeHeart); }
};

TEST_F(GemsHeartsTest, FullHeartsShowFullAndThePlusSaysSo) {
    Record().countHeart = 5;
    top().ShowAll();
    EXPECT_EQ(HeartTime(), "Full");
    EXPECT_EQ(Text(top().textCountHeart), "5");
    // At five hearts there is nothing to wait for, so no ticker runs and the plus answers with a
    // floating message instead of the popup.
    EXPECT_FALSE(top().IsHeartTickerRunning());
    top().ClickMoreHeart();
    EXPECT_FALSE(ui->popupGetMoreHeart->IsOpen());
    EXPECT_TRUE(ShowsText(rig, "heart full!"));
}

TEST_F(GemsHeartsTest, TheLastMissingHeartCountsDownAndComesAtZero) {
    Record().countHeart = 4;
    Record().timeNextHeart = StampIn(seconds(90));
    top().ShowAll();
    EXPECT_EQ(HeartTime(), "01:30");
    // The extra 0.01 s puts each look just past a tick: 90 s less 1 shows 01:29, 88 more leave
    // 00:01, and the last second brings the heart.
    Run(1.01);
    EXPECT_EQ(HeartTime(), "01:29");
    Run(88);
    EXPECT_EQ(HeartTime(), "00:01");
    EXPECT_EQ(Record().countHeart, 4);
    Run(1);
    EXPECT_EQ(Record().countHeart, 5);
    EXPECT_EQ(Record().timeNextHeart, 0);
    EXPECT_EQ(HeartTime(), "Full");
    EXPECT_EQ(Text(top().textCountHeart), "5");
    EXPECT_FALSE(top().IsHeartTickerRunning());
}

TEST_F(GemsHeartsTest, AHeartBelowFourStartsANewHalfHour) {
    Record().countHeart = 3;
    Record().timeNextHeart = StampIn(seconds(1));
    top().ShowAll();
    Run(1.01);
    // 3 becomes 4, still one short of five, so the countdown starts over with a fresh stamp 30
    // minutes ahead and the ticker keeps running.
    EXPECT_EQ(Record().countHeart, 4);
    EXPECT_EQ(HeartTime(), "30:00");
    EXPECT_EQ(Record().timeNextHeart, StampIn(minutes(30)));
    EXPECT_TRUE(top().IsHeartTickerRunning());
}

TEST_F(GemsHeartsTest, MinutesAreNotCappedAtAnHour) {
    Record().countHeart = 1;
    Record().timeNextHeart = StampIn(minutes(90));
    top().ShowHeart();
    // Minutes are total minutes: 90 prints as 90:00, with no hours part.
    EXPECT_EQ(HeartTime(), "90:00");
}

TEST_F(GemsHeartsTest, ShowingAndHidingTheBarLeavesNoTickerBehind) {
    Record().countHeart = 2;
    Record().timeNextHeart = StampIn(seconds(90));
    // Each round shows the hearts twice and then hides them. A ticker that outlived its round
    // would report itself running, or move the text during the 5 s below.
    for (int i = 0; i < 4; ++i) {
        top().ShowAll();
        top().ShowHeart();
        top().HideaAll();
        top().ShowGemOnly();
    }
    EXPECT_FALSE(top().IsHeartTickerRunning());
    const std::string frozen = HeartTime();
    Run(5);
    EXPECT_EQ(HeartTime(), frozen);

    // Two shows in a row must still share one ticker. The 120 s pass the 90 s stamp once, so 2
    // hearts become 3, well short of a second half hour.
    top().ShowAll();
    top().ShowAll();
    Run(120);
    // One ticker gives one heart when the time comes, then counts a fresh half hour.
    EXPECT_EQ(Record().countHeart, 3);
    top().SetActive(false);
    EXPECT_FALSE(top().IsHeartTickerRunning());
}

TEST_F(GemsHeartsTest, AGemGrantIsCreditedWholeAtOnceAndTheIconsOnlyShowIt) {
    // A grant that is no multiple of the ten icons keeps its remainder.
    for (const int grant : {10, 25, 5, 50}) {
        SCOPED_TRACE(grant);
        Record().diamond = 100;
        // Draws 100 before the grant, so the checks after it can tell the label, which waits for
        // the icons, from the record, which is already raised.
        top().ShowGem();
        // Earlier coins are forgotten, so the ten counted below belong to this grant; even 5 gems,
        // fewer than the icons, play ten.
        world->Fakes().audio.ClearPlayed();
        ui->GetGem("win_game", grant);
        EXPECT_EQ(Record().diamond, 100 + grant);
        EXPECT_EQ(Text(top().textGem), "100");
        Run(5);
        EXPECT_EQ(Record().diamond, 100 + grant);
        EXPECT_EQ(Text(top().textGem), std::to_string(100 + grant));
        EXPECT_EQ(ClipsPlayed(rig, "coin"), 10) << "a coin for each of the ten icons";
        EXPECT_EQ(ui->diamondEffect->IconsInFlight(), 0);
    }
}

TEST_F(GemsHeartsTest, TheCounterClimbsOneShareAtATime) {
    Record().diamond = 0;
    top().ShowGem();
    // 45 gems: the first five icons carry 5, the other five 4.
    ui->GetGem("reward_win", 45);
    int last = 0;
    std::vector<int> steps;
    // 300 frames of 1/60 s make 5 s, and looking after each frame keeps landings apart; a longer
    // step could merge two shares into one jump.
    for (int frame = 0; frame < 300; ++frame) {
        Run(1.0 / 60);
        EXPECT_EQ(Record().diamond, 45);
        const int shown = std::stoi(Text(top().textGem));
        if (shown != last) {
            steps.push_back(shown - last);
        }
        last = shown;
    }
    EXPECT_EQ(steps, (std::vector<int>{5, 5, 5, 5, 5, 4, 4, 4, 4, 4}));
}

TEST_F(GemsHeartsTest, AGrantStartedWhileIconsFlyLosesNoGems) {
    Record().diamond = 0;
    top().ShowGem();
    ui->GetGem("win_game", 10);
    // 0.1 s in, the first grant's icons are still on their way. The second grant must not drop
    // their shares: the record holds 10 + 30 at once, and the label gets there too.
    Run(0.1);
    ui->GetGem("reward_win", 30);
    EXPECT_EQ(Record().diamond, 40);
    Run(5);
    EXPECT_EQ(Text(top().textGem), "40");
}

TEST_F(GemsHeartsTest, BuyingHeartsNeedsAHundredGems) {
    struct Case {
        int gems;
        int gemsAfter;
        int heartsAfter;
        bool bought;
    };
    // The cases sit at the edge of the price: 100 gems are spent to 0 and fill the hearts from 0
    // to 5, while 99 leave both untouched and lead to the free-gem popup.
    for (const Case c : {Case{100, 0, 5, true}, Case{99, 99, 0, false}}) {
        SCOPED_TRACE(c.gems);
        Record().diamond = c.gems;
        Record().countHeart = 0;
        ui->popupGetMoreHeart->ShowPopup();
        ui->popupGetMoreHeart->BuyHeart();
        EXPECT_EQ(Record().diamond, c.gemsAfter);
        EXPECT_EQ(Record().countHeart, c.heartsAfter);
        EXPECT_EQ(Text(top().textGem), std::to_string(c.gemsAfter));
        EXPECT_EQ(ui->popupGetMoreHeart->IsOpen(), c.bought);
        EXPECT_EQ(ui->popupFreeGem->IsOpen(), !c.bought);
        EXPECT_EQ(ShowsText(rig, "Not enough gems!"), !c.bought);
        // Which popup is open depends on the case, so each is closed if needed, and 3 s pass
        // before the next case starts.
        if (ui->popupFreeGem->IsOpen()) {
            ui->popupFreeGem->ClosePopup();
        }
        if (ui->popupGetMoreHeart->IsOpen()) {
            ui->popupGetMoreHeart->ClosePopup();
        }
        Run(3);
    }
}

TEST_F(GemsHeartsTest, TheHeartPopupShowsTheWholeBarAndClosingAtHomeKeepsIt) {
    Record().countHeart = 2;
    top().HideaAll();
    top().ClickMoreHeart();
    EXPECT_TRUE(ui->popupGetMoreHeart->IsOpen());
    EXPECT_TRUE(top().objGem->ActiveInHierarchy());
    EXPECT_TRUE(top().objHeart->ActiveInHierarchy());
    ASSERT_TRUE(rig.Tap("PopupGetMoreHeart/ClosePopup").taken);
    EXPECT_FALSE(ui->popupGetMoreHeart->IsOpen());
    EXPECT_TRUE(top().objHeart->ActiveInHierarchy());
    EXPECT_TRUE(top().objGem->ActiveInHierarchy());
}

TEST_F(GemsHeartsTest, TheHeartPopupClosedDuringALevelTakesTheBarAway) {
    rig.StartLevel(3);
    Record().countHeart = 0;
    // A retry without hearts asks for them.
    ui->popupEndGame->ShowPopup(TypeLevel::Move);
    ASSERT_TRUE(rig.Tap("PopupEndGame/ClickRetry").taken);
    ASSERT_TRUE(ui->popupGetMoreHeart->IsOpen());
    EXPECT_TRUE(top().objGem->ActiveInHierarchy());
    EXPECT_TRUE(top().objHeart->ActiveInHierarchy());
    ASSERT_TRUE(rig.Tap("PopupGetMoreHeart/ClosePopup").taken);
    EXPECT_FALSE(ui->popupGetMoreHeart->IsOpen());
    // During a level the bar comes up with the popup and must go with it; at home the same tap
    // leaves it up.
    EXPECT_FALSE(top().objHeart->ActiveInHierarchy());
    EXPECT_FALSE(top().objGem->ActiveInHierarchy());
}

TEST_F(GemsHeartsTest, AHeartForAnAdAddsOneHeart) {
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    Record().countHeart = 1;
    ui->popupGetMoreHeart->ShowPopup();
    ui->popupGetMoreHeart->ShowAds();
    // Gives the ad time to come up before it is finished. The reward is a single heart, 1 to 2,
    // not a full row.
    Run(0.1);
    FinishRewarded(rig, true);
    EXPECT_EQ(Record().countHeart, 2);
}

TEST_F(GemsHeartsTest, TheFreeGemButtonGivesWayToAnHourOfCountdown) {
    Record().diamond = 0;
    top().ClickMoreGemn();
    PopupFreeGem& popup = *ui->popupFreeGem;
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.objAds->ActiveInHierarchy());
    EXPECT_FALSE(popup.objTime->ActiveInHierarchy());
    EXPECT_TRUE(top().objGem->ActiveInHierarchy());
    EXPECT_FALSE(top().objHeart->ActiveInHierarchy());

    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    popup.ShowAds();
    Run(0.1);
    FinishRewarded(rig, true);
    EXPECT_FALSE(popup.objAds->ActiveInHierarchy());
    EXPECT_TRUE(popup.objTime->ActiveInHierarchy());
    EXPECT_EQ(Text(popup.txtTime), "60:00");
    Run(1.0);
    EXPECT_EQ(Text(popup.txtTime), "59:59");
    Run(5);
    EXPECT_EQ(Record().diamond, 50);

    // Closing stops the ticker but not the cooldown: reopened, the popup still hides the button.
    // Some 6 s have gone by then, so 3600 more pass the hour and the button returns while the
    // popup is open.
    popup.ClosePopup();
    EXPECT_FALSE(popup.IsTickerRunning());
    popup.ShowPopup();
    EXPECT_FALSE(popup.objAds->ActiveInHierarchy());
    Run(3600);
    EXPECT_TRUE(popup.objAds->ActiveInHierarchy());
    EXPECT_FALSE(popup.objTime->ActiveInHierarchy());
    EXPECT_FALSE(popup.IsTickerRunning());
}

TEST_F(GemsHeartsTest, TheFreeGemAdNotWatchedGivesNothingAndStartsNoCooldown) {
    Record().diamond = 0;
    ui->popupFreeGem->ShowPopup();
    ui->popupFreeGem->ShowAds();
    // No ad was served in this test, so ShowAds has no reward to bring; the gems stay at 0 and no
    // waiting time is left behind.
    Run(5);
    EXPECT_EQ(Record().diamond, 0);
    EXPECT_TRUE(ui->popupFreeGem->objAds->ActiveInHierarchy());
    EXPECT_LE(world->Database().GetTimeNextFreeGem(), 0);
}

TEST_F(GemsHeartsTest, AGemFlyIsReportedAsTenGemsInUnderItsPlacementWhateverItsAmount) {
    auto& analytics = world->Fakes().analytics;
    for (const int grant : {10, 50}) {
        // Cleared for each grant, so the single report counted below is this one's; events under
        // other placements are passed over. A grant of 50 must still report a value of 10.
        analytics.Clear();
        ui->GetGem("reward_win", grant);
        int reports = 0;
        for (const auto& event : analytics.Events()) {
            if (platform::FakeFirebaseAnalytics::Text(event, "placement") == "reward_win") {
                ++reports;
                EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(event, "value"), "10");
                EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(event, "action_name"), "_in");
                EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(event, "action_type"), "_action");
            }
        }
        EXPECT_EQ(reports, 1) << grant;
        Run(5);
    }
}

}  // namespace
}  // namespace boltwise::testing
