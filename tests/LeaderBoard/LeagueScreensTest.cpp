// The league's screens over the whole interface: the way in through the profile, the table's
// rows and scroll, and the week's reward paid once.
#include <vector>

#include "LeaderBoard/LeaderBoardDataSO.h"
#include "Popup/HomeUI.h"
#include "Popup/PopupProfile.h"
#include "Popup/PopupRank.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupRewardLeague.h"
#include "data/DateTimeUtil.h"
#include "engine/ui/ScrollList.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

// Plays the league through the home screen, profile, rank table and reward popups, mostly by
// tapping, and checks the saved record next to what is shown. The tests share one pattern: start a
// week, give the player a known place, end the week, show the home screen and claim. The tier
// moves on the claim in the league popup, but the gems arrive only when the chest is claimed, and
// several checks sit between those two steps. Tests that loop over cases reset the record's league
// fields before the next week starts.
class LeagueScreens : public MetaTest {
protected:
    // The base SetUp has to come first, since the record and the store used below belong to the
    // scene it builds.
    void SetUp() override {
        MetaTest::SetUp();
        Record().level = 25;
        // A player who rated the game before: no rating prompt after a win.
        GetWorld().Store().SetInt("rated", 1);
    }

    LeaderBoardDataSO& League() { return *UI().leaderBoardData; }

    /// A running week with the player at 0-based place `place` and 5 points.
    void PlacePlayerAt(int place) {
        // VerifyData makes sure a week is running before the points are added.
        League().VerifyData();
        League().AddPoint(5);
        int above = 0;
        for (auto& entry : Record().localUserDataLB) {
            // The first `place` opponents get 10 points and the others 1, around the player's 5,
            // so nobody ties with the player. The counter moves only for opponents, so it does not
            // matter where the player's entry sits. For place 6, six opponents are ahead and the
            // player is seventh.
            entry.point = !entry.controller ? 5 : above++ < place ? 10 : 1;
        }
    }

    /// The week ends as the player stands.
    void EndWeek() {
        League().EndLeague();
        Step(1);
    }
};

TEST_F(LeagueScreens, TheFirstLeagueTapAsksForANameThenOpensATableHoldingThePlayer) {
    ASSERT_NE(UI().leaderBoardData, nullptr);
    UI().ShowUIHome();
    Step(1);
    // Without a user name the tap leads to the profile popup; the same tap opens the table once a
    // name has been typed and the popup closed.
    ASSERT_TRUE(Tap("HomeUI/btnRank").taken);
    EXPECT_TRUE(UI().popupProfile->IsOpen());
    EXPECT_FALSE(UI().popupRank->IsOpen());
    ASSERT_TRUE(Tap("PopupProfile/inputField").taken);
    ASSERT_TRUE(Canvas().TypeText("Mira"));
    ASSERT_TRUE(Tap("PopupProfile/HidePopup").taken);

    ASSERT_TRUE(Tap("HomeUI/btnRank").taken);
    EXPECT_TRUE(UI().popupRank->IsOpen());
    // 199 opponents and the player, whose entry is the last one while it has no points.
    ASSERT_EQ(Record().localUserDataLB.size(), 200u);
    EXPECT_EQ(Record().localUserDataLB.back().name, "Mira");
    // -1 stands for no place: the player is in the table but has not scored this week.
    EXPECT_EQ(UI().popupRank->userRank, -1);
    // The podium shows places 1 to 3, the list the other 197.
    EXPECT_EQ(UI().popupRank->m_LoopListView->GetScrollList()->ItemCount(), 197);
}

TEST_F(LeagueScreens, ThePlayersRowShowsItsPlaceAndTheListOpensAFewRowsAboveIt) {
    struct Case {
        int place;
        int scrolledTo;
    };
    // The list starts at the fourth place, so place 6 is row 3 and place 40 is row 37. It opens
    // two rows above the player, at rows 1 and 35. Place 2 stands on the podium, and the list
    // stays at its top.
    for (const Case c : {Case{6, 1}, Case{2, 0}, Case{40, 35}}) {
        SCOPED_TRACE(c.place);
        PlacePlayerAt(c.place);
        UI().popupRank->ShowPopup();
        EXPECT_EQ(UI().popupRank->userRank, c.place);
        engine::ui::ScrollList& list = *UI().popupRank->m_LoopListView->GetScrollList();
        // Near the end of the list the wanted offset may lie beyond the last scroll position, so
        // the smaller of the two is expected.
        EXPECT_FLOAT_EQ(list.ScrollPosition(),
                        std::min(list.ItemOffset(c.scrolledTo), list.MaxScroll()));
        if (c.place >= 3) {
            engine::ui::Node* row = list.RowFor(c.place - 3);
            ASSERT_NE(row, nullptr);
            // Places are 0-based in code and 1-based on screen: place 6 reads "7".
            EXPECT_EQ(row->Find("imageRank/textRank")->GetLabel()->text,
                      std::to_string(c.place + 1));
            // Sprites 0 to 2 belong to the podium places; a row in the list uses sprite 3 together
            // with the number.
            EXPECT_EQ(row->Find("imageRank")->GetImage()->sprite, UserRank::spritesRank[3]);
            EXPECT_EQ(row->Find("imageFrame")->GetImage()->color, UserRank::colorsFrame[7]);
            EXPECT_EQ(row->Find("textName")->GetLabel()->color, UserRank::colorText[1]);
        } else {
            EXPECT_EQ(UI().popupRank->podium[c.place]->imageRank->GetImage()->sprite,
                      UserRank::spritesRank[c.place]);
            EXPECT_FALSE(UI().popupRank->podium[c.place]->textRank->IsActiveSelf());
        }
        UI().popupRank->HidePopup();
        // The total has to return to 0, or the next AddPoint(5) would add to the old points and
        // the total would no longer match the 5 in the table.
        Record().totalPointLB = 0;
        League().CreateNewTournament();
    }
}

TEST_F(LeagueScreens, TheWeeksRewardShowsThePlaceAndTheCupReachedAndPaysOnce) {
    struct Case {
        int place;
        int rank;
        const char* shown;  // the place label, or empty for a medal
        int cup;
        int tier;
    };
    // Place 59 keeps cup 2, and place 120 stays at cup 0. Place 1, the second, climbs from cup 2
    // to 3 and gets a medal in place of a number. The tier picks the reward list, and places 59
    // and 120 share tier 4.
    for (const Case c :
         {Case{59, 2, "60", 2, 4}, Case{1, 2, "", 3, 1}, Case{120, 0, "121", 0, 4}}) {
        SCOPED_TRACE(c.place);
        Record().idRank = c.rank;
        // The claim of the previous round left this mark set, so it is cleared before the new week
        // begins.
        Record().rewardedLB = false;
        Record().totalPointLB = 0;
        League().CreateNewTournament();
        PlacePlayerAt(c.place);
        EndWeek();
        UI().ShowUIHome();
        Step(1);
        ASSERT_TRUE(UI().popupRewardLeague->IsOpen());
        PopupRewardLeague& popup = *UI().popupRewardLeague;
        // Tests the first character of the label: an empty string means the medal is shown and the
        // number hidden.
        EXPECT_EQ(popup.objRank2->IsActiveSelf(), *c.shown != 0);
        EXPECT_EQ(popup.imgRank1->IsActiveSelf(), *c.shown == 0);
        if (*c.shown) {
            EXPECT_EQ(popup.txtRank2->GetLabel()->text, c.shown);
        }
        // The popup already shows the cup the player is moving to, before the claim.
        EXPECT_EQ(popup.imgCup->GetImage()->sprite, PopupRewardLeague::sprCup[c.cup]);

        ASSERT_TRUE(Tap("PopupRewardLeague/ClaimReward").taken);
        EXPECT_FALSE(popup.IsOpen());
        EXPECT_EQ(Record().idRank, c.cup);
        ASSERT_TRUE(UI().popupRewardChest->IsOpen());
        EXPECT_EQ(UI().popupRewardChest->rewardDatas1, League().RewardsOf(c.tier));
        // A late second claim pays nothing more.
        UI().popupRewardChest->rewardDatas1.clear();
        // Called directly because the popup is closed and its button can no longer be tapped. The
        // list was emptied first, so a second payment would show up in it.
        popup.ClaimReward();
        EXPECT_TRUE(UI().popupRewardChest->rewardDatas1.empty());
        EXPECT_EQ(Record().idRank, c.cup);
        UI().HidePoup(*UI().popupRewardChest);
        UI().HidePoup(*UI().uiHome);
    }
}

TEST_F(LeagueScreens, AWeeksRewardLeftInItsChestIsOfferedAgainAfterTheGameEnds) {
    // The two rounds differ only in whether OnApplicationQuit runs. The chest must survive without
    // it too, so it cannot depend on being saved at quit.
    for (const bool quits : {true, false}) {
        SCOPED_TRACE(quits ? "quit" : "kill");
        Record().level = 25;
        Record().rewardedLB = false;
        Record().totalPointLB = 0;
        League().CreateNewTournament();
        PlacePlayerAt(59);
        EndWeek();
        UI().ShowUIHome();
        Step(1);
        ASSERT_TRUE(UI().popupRewardLeague->IsOpen());
        ASSERT_TRUE(Tap("PopupRewardLeague/ClaimReward").taken);
        ASSERT_TRUE(UI().popupRewardChest->IsOpen());
        // A copy, to compare the chest before the relaunch with the one after it.
        const std::vector<RewardData> offered = UI().popupRewardChest->rewardDatas1;
        int gems = 0;
        for (const RewardData& reward : offered) {
            gems += reward.rewardType == RewardType::Gem ? reward.count : 0;
        }
        // Without gems in the reward, the balance checks below would pass even if nothing were
        // paid.
        ASSERT_GT(gems, 0);
        // Both values are read after the league claim and before the chest claim: the tier has
        // moved, the gems are still owed.
        const int before = Record().diamond;
        const int rank = Record().idRank;

        // The game ends with the chest open, unclaimed.
        if (quits) {
            rig.GetLaunch().OnApplicationQuit();
        }
        LaunchToHome();
        // The claimed week gave way to a new one, the tier already moved.
        EXPECT_EQ(Record().totalPointLB, 0);
        EXPECT_EQ(Record().idRank, rank);
        EXPECT_EQ(Record().diamond, before);
        ASSERT_TRUE(rig.RunUntil([&] { return UI().popupRewardChest->IsOpen(); }, 5))
            << "the week's chest is offered again";
        EXPECT_EQ(UI().popupRewardChest->popupHide, PopupHide::Legue);
        EXPECT_EQ(UI().popupRewardChest->rewardDatas1, offered);
        EXPECT_FALSE(UI().popupRewardLeague->IsOpen()) << "the week is claimed once";
        // An open chest does not take taps at once, so this waits until a probe finds the claim
        // button ready.
        ASSERT_TRUE(rig.RunUntil(
            [&] { return Canvas().Probe(Named("PopupRewardChest/btnClaim")).taken; }, 8));
        ASSERT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
        EXPECT_EQ(Record().diamond, before + gems);

        // Another launch shows that claiming also settled the debt: the balance stays and no chest
        // comes back.
        LaunchToHome();
        Step(3);
        EXPECT_EQ(Record().diamond, before + gems);
        EXPECT_FALSE(UI().popupRewardChest->IsOpen()) << "paid once";
    }
}

// One win is worth one point. The total is read some steps after the home screen appears, not the
// moment the level ends.
TEST_F(LeagueScreens, AWinsRoadStepScoresInTheLeague) {
    League().VerifyData();
    rig.StartLevel(25);
    rig.WinBySolver();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "home"; }, 20));
    Step(4);
    EXPECT_EQ(Record().totalPointLB, 1);
    ASSERT_EQ(Record().localUserDataLB.size(), 200u);
}

TEST_F(LeagueScreens, AWeekFromTheFirstLookToTheNextWeeksTable) {
    // With a name already set, the league does not ask for one.
    Record().userName = "Mira";
    UI().ShowUIHome();
    Step(1);
    ASSERT_EQ(Record().localUserDataLB.size(), 200u);
    // Kept aside because the record's own end time changes when the next week starts.
    const std::int64_t firstEnd = Record().endTimeLB;
    const auto opponentsTotal = [&] {
        int total = 0;
        for (const auto& entry : Record().localUserDataLB) {
            total += entry.controller ? entry.point : 0;
        }
        return total;
    };
    const int atStart = opponentsTotal();

    // Two days of wins, the app closed in between.
    for (int day = 0; day < 2; ++day) {
        League().AddPoint(12);
        // Only the wall clock moves, which stands for a day with the app closed.
        GetWorld().ManualClock().SetUtcNow(GetWorld().ManualClock().UtcNow() +
                                           std::chrono::days{1});
        UI().popupRank->ShowPopup();
        UI().popupRank->HidePopup();
    }
    // Twice 12 points: the days away add nothing to the player's total, while the opponents' sum
    // must have grown.
    EXPECT_EQ(Record().totalPointLB, 24);
    EXPECT_GT(opponentsTotal(), atStart);
    EXPECT_GE(UI().popupRank->userRank, 0);

    // Past the week's end the home screen offers the reward; the claim starts the next week.
    GetWorld().ManualClock().SetUtcNow(DateTimeUtil::ToUtc(firstEnd) + std::chrono::hours{30});
    // Nothing calls EndLeague here; showing the home screen 30 hours after the end has to notice
    // by the clock that the week is over.
    UI().ShowUIHome();
    ASSERT_TRUE(UI().popupRewardLeague->IsOpen());
    ASSERT_TRUE(Tap("PopupRewardLeague/ClaimReward").taken);
    EXPECT_TRUE(Record().rewardedLB);
    UI().HidePoup(*UI().popupRewardChest);
    UI().popupRank->ShowPopup();
    // The new week starts after the old one ended, with a full table, no points and so no place
    // for the player.
    EXPECT_GT(Record().startTimeLB, firstEnd);
    EXPECT_EQ(Record().totalPointLB, 0);
    EXPECT_EQ(Record().localUserDataLB.size(), 200u);
    EXPECT_EQ(UI().popupRank->userRank, -1);
}

}  // namespace
}  // namespace boltwise::testing
