/*
 * Opens the profile popup, the league table and its help page on a complete interface over fakes,
 * and checks what taps and typed keys leave in the record and on screen. The profile tests go
 * through Popup() and compare the saved name or flag with what the popup displays. A starting flag
 * is written to the record before ShowPopup, since the popup takes its first mark from there. The
 * league tests move between screens by their buttons and check which of them stay visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetaFixture.h"
#include "Popup/PopupProfile.h"
#include "Popup/PopupRank.h"
#include "Popup/PopupTutorialRank.h"
#include "Popup/UITop.h"

namespace boltwise::testing {
namespace {

class LeagueTest : public MetaTest {
protected:
    PopupProfile& Popup() { return *ui->popupProfile; }
    // Counts the lit marks instead of looking for one, so a mark left behind on the old flag gives
    // 2 and a lost mark gives 0.
    int Marks() {
        int marks = 0;
        for (const auto& item : Popup().flagItems) {
            marks += item.iconSlected->IsActiveSelf() ? 1 : 0;
        }
        return marks;
    }
};

TEST_F(LeagueTest, TheNameIsKeptExactlyAsTypedIntoTheTappedField) {
    Popup().ShowPopup();
    Step(1);
    EXPECT_FALSE(canvas->TypeText("x")) << "keys go nowhere before the field is tapped";
    ASSERT_TRUE(Tap("PopupProfile/inputField").taken);
    ASSERT_TRUE(canvas->TypeText("  Ana"));
    ASSERT_TRUE(canvas->TypeText("\xC3\xAB  "));  // "ë", two bytes
    EXPECT_EQ(Record().userName, "  Ana\xC3\xAB  ");
    // The tail is the two-byte letter and two spaces, so three erases leave "  Ana". Erasing by
    // bytes would leave half of the letter behind.
    ASSERT_TRUE(canvas->EraseLastCharacter());
    ASSERT_TRUE(canvas->EraseLastCharacter());
    ASSERT_TRUE(canvas->EraseLastCharacter());
    EXPECT_EQ(Record().userName, "  Ana") << "one erase takes a whole character";
    ASSERT_TRUE(Tap("PopupProfile/HidePopup").taken);
    Step(1);
    EXPECT_FALSE(canvas->TypeText("y")) << "the field went with its popup";
    Popup().ShowPopup();
    EXPECT_EQ(Named("PopupProfile/inputField").GetLabel()->text, "  Ana");
    EXPECT_EQ(Record().userName, "  Ana");
}

TEST_F(LeagueTest, TappingAFlagMovesTheOnlyMarkToIt) {
    Record().Flag = "us";
    Popup().ShowPopup();
    EXPECT_EQ(Marks(), 1);
    // The test relies on "us" being the first entry of the flag list.
    EXPECT_TRUE(Popup().flagItems[0].iconSlected->IsActiveSelf());
    ASSERT_TRUE(Tap("PopupProfile/SelectFlag4").taken);
    EXPECT_EQ(Record().Flag, Popup().flagNames[4]);
    EXPECT_EQ(Named("PopupProfile/iconFlag").GetImage()->sprite,
              PopupProfile::FlagSprite(Popup().flagNames[4]));
    EXPECT_EQ(Marks(), 1);
    EXPECT_TRUE(Popup().flagItems[4].iconSlected->IsActiveSelf());
}

TEST_F(LeagueTest, AFlagOutsideTheListChangesNothing) {
    Record().Flag = "us";
    Popup().ShowPopup();
    // The size is the first index past the end. The refusal has to leave the record alone and
    // write a log line, which the fixture's capture holds.
    Popup().SelectFlag(static_cast<int>(Popup().flagNames.size()));
    EXPECT_EQ(Record().Flag, "us");
    EXPECT_TRUE(quiet.Contains("no flag"));
}

TEST_F(LeagueTest, TheLeagueTableHidesTheTopBarsCountersWhileOpen) {
    // Home is shown first so that the counters have a visible state to come back to once the table
    // closes.
    ui->ShowUIHome();
    ui->popupRank->ShowPopup();
    EXPECT_FALSE(ui->uiTop->objGem->ActiveInHierarchy());
    EXPECT_FALSE(ui->uiTop->objHeart->ActiveInHierarchy());
    ASSERT_TRUE(Tap("PopupRank/HidePopup").taken);
    EXPECT_FALSE(ui->popupRank->IsOpen());
    EXPECT_TRUE(ui->uiTop->objGem->ActiveInHierarchy());
    EXPECT_TRUE(ui->uiTop->objHeart->ActiveInHierarchy());
}

TEST_F(LeagueTest, TheHelpLeadsBackToTheTable) {
    ui->popupRank->ShowPopup();
    ASSERT_TRUE(Tap("PopupRank/ShowTut").taken);
    EXPECT_TRUE(ui->popupTutorialRank->IsOpen());
    ASSERT_TRUE(Tap("PopupTutorialRank/SwapToLeague").taken);
    EXPECT_FALSE(ui->popupTutorialRank->IsOpen());
    EXPECT_TRUE(ui->popupRank->IsOpen());
}

}  // namespace
}  // namespace boltwise::testing
