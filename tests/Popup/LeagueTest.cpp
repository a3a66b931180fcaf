/*
 * Drives the profile and league popups with taps and typed keys and compares the player record
 * with what the popups show. An edit goes into the record at once, with no confirming step, and a
 * popup opened again fills itself from the record. The table and its help page lead to each other,
 * and closing the table gives the top bar its counters back.
 */
#include <gtest/gtest.h>

#include <string>

#include "Popup/PopupProfile.h"
#include "Popup/PopupRank.h"
#include "Popup/PopupTutorialRank.h"
#include "Popup/UITop.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

class LeagueTest : public MetaTest {
protected:
    PopupProfile& Popup() { return *UI().popupProfile; }
    int Marks() {
        // Counts the marked flags instead of looking at one, so a mark left on the old flag is
        // noticed as well.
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
    EXPECT_FALSE(Canvas().TypeText("x")) << "keys go nowhere before the field is tapped";
    ASSERT_TRUE(Tap("PopupProfile/inputField").taken);
    ASSERT_TRUE(Canvas().TypeText("  Ana"));
    // Two more keys follow the letter, so the text ends in two spaces. The three erases below take
    // those spaces and then both bytes of the letter; stopping after one byte would leave broken
    // UTF-8 in the name.
    ASSERT_TRUE(Canvas().TypeText("\xC3\xAB  "));  // "ë", two bytes
    EXPECT_EQ(Record().userName, "  Ana\xC3\xAB  ");
    ASSERT_TRUE(Canvas().EraseLastCharacter());
    ASSERT_TRUE(Canvas().EraseLastCharacter());
    ASSERT_TRUE(Canvas().EraseLastCharacter());
    EXPECT_EQ(Record().userName, "  Ana") << "one erase takes a whole character";
    ASSERT_TRUE(Tap("PopupProfile/HidePopup").taken);
    Step(1);
    EXPECT_FALSE(Canvas().TypeText("y")) << "the field went with its popup";
    // Opened again to show that the name comes back from the record with its leading spaces
    // intact.
    Popup().ShowPopup();
    EXPECT_EQ(Named("PopupProfile/inputField").GetLabel()->text, "  Ana");
    EXPECT_EQ(Record().userName, "  Ana");
}

TEST_F(LeagueTest, TappingAFlagMovesTheOnlyMarkToIt) {
    Record().Flag = "us";
    Popup().ShowPopup();
    EXPECT_EQ(Marks(), 1);
    // The record's "us" belongs to the first flag, so the mark has to leave index 0 for index 4.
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
    // The size is one past the last valid index, the nearest value that has to be turned down.
    Popup().SelectFlag(static_cast<int>(Popup().flagNames.size()));
    EXPECT_EQ(Record().Flag, "us");
    EXPECT_TRUE(quiet.Contains("no flag"));
}

TEST_F(LeagueTest, TheLeagueTableHidesTheTopBarsCountersWhileOpen) {
    // The counters belong to the home screen's top bar, so that screen is shown first to give the
    // table something to hide.
    UI().ShowUIHome();
    UI().popupRank->ShowPopup();
    EXPECT_FALSE(UI().uiTop->objGem->ActiveInHierarchy());
    EXPECT_FALSE(UI().uiTop->objHeart->ActiveInHierarchy());
    ASSERT_TRUE(Tap("PopupRank/HidePopup").taken);
    EXPECT_FALSE(UI().popupRank->IsOpen());
    EXPECT_TRUE(UI().uiTop->objGem->ActiveInHierarchy());
    EXPECT_TRUE(UI().uiTop->objHeart->ActiveInHierarchy());
}

TEST_F(LeagueTest, TheHelpLeadsBackToTheTable) {
    UI().popupRank->ShowPopup();
    ASSERT_TRUE(Tap("PopupRank/ShowTut").taken);
    EXPECT_TRUE(UI().popupTutorialRank->IsOpen());
    ASSERT_TRUE(Tap("PopupTutorialRank/SwapToLeague").taken);
    EXPECT_FALSE(UI().popupTutorialRank->IsOpen());
    EXPECT_TRUE(UI().popupRank->IsOpen());
}

}  // namespace
}  // namespace boltwise::testing
