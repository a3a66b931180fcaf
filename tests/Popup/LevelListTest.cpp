/*
 * Runs the level list popup in the meta scene and checks its scroll list, the looks and taps of
 * its cells, and the jump back to the current level. Tests of the looks write Record().level first
 * and then open the popup with ButtonListLevel, so that the cells are drawn from the new value.
 * Cells are reached by row, and a row scrolled out of sight has none. Rows and levelID count from
 * 0 while labels count from 1, so row 10 reads "11".
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Popup/ButtonLevelController.h"
#include "Popup/PopupListLevel.h"
#include "engine/ui/ScrollList.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

class LevelListTest : public MetaTest {
protected:
    PopupListLevel& List() { return *UI().popupListLevel; }

    /// The cell of `row`, brought into sight.
    ButtonLevelController* Cell(int row) {
        // The jump has to come first, as CellFor gives null for a row that no cell holds. Since
        // cells are recycled, a pointer from an earlier call may stand for another row after the
        // next jump.
        List().List().JumpToItem(row, 0.5f);
        return List().CellFor(row);
    }
};

TEST_F(LevelListTest, HoldsEveryLevelOnAFewRecycledCells) {
    EXPECT_EQ(List().List().ItemCount(), 10000);
    ASSERT_EQ(List()._listLevelInfo.size(), 10000u);
    EXPECT_EQ(List()._listLevelInfo.back().levelID, 9999);
    List().List().JumpToItem(9999, 1);
    ButtonLevelController* last = List().CellFor(9999);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->textLevel->GetLabel()->text, "10000");
    // Ten thousand rows must share fewer than thirty cell objects, so a list that made one cell
    // per row would fail here.
    EXPECT_LT(List().listButtonLevels.size(), 30u);
}

TEST_F(LevelListTest, AtLevelTenTheWonRowsAreTickedTheNextOpenAndTheRestLocked) {
    Record().level = 10;
    List().ButtonListLevel();
    struct Case {
        int row;
        const char* label;
        bool ticked;
        bool locked;
        bool enabled;
    };
    // With level 10, rows 0 to 9 are won, row 10 is the next to play and row 11 starts the locked
    // ones. Both edges are covered from each side, along with the two ends of the list.
    const Case cases[] = {
        {0, "1", true, false, true},    {9, "10", true, false, true},
        {10, "11", false, false, true}, {11, "12", false, true, false},
        {40, "41", false, true, false}, {9999, "10000", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ButtonLevelController* found = Cell(c.row);
        ASSERT_NE(found, nullptr);
        ButtonLevelController& cell = *found;
        EXPECT_EQ(cell.levelID, c.row);
        EXPECT_EQ(cell.textLevel->GetLabel()->text, c.label);
        EXPECT_EQ(cell.goTick->IsActiveSelf(), c.ticked);
        EXPECT_EQ(cell.goLock->IsActiveSelf(), c.locked);
        EXPECT_EQ(cell.IsEnabled(), c.enabled);
    }
}

TEST_F(LevelListTest, ARecycledCellTakesTheLooksOfItsNewRow) {
    Record().level = 10;
    List().ButtonListLevel();
    List().List().SetScrollPosition(0);
    ASSERT_NE(Cell(2), nullptr);
    ASSERT_TRUE(Cell(2)->goTick->IsActiveSelf());
    List().List().JumpToItem(5000, 0);
    // Proves that row 2 has lost its cell, so the loop below looks at cells drawn for the new
    // place.
    ASSERT_EQ(List().CellFor(2), nullptr);
    for (ButtonLevelController* cell : List().listButtonLevels) {
        // Inactive spares stay in the list and show no row, so they are left out.
        if (cell->cell->IsActiveSelf()) {
            EXPECT_GT(cell->levelID, 11);
            EXPECT_TRUE(cell->goLock->IsActiveSelf());
            EXPECT_FALSE(cell->goTick->IsActiveSelf());
        }
    }
}

TEST_F(LevelListTest, ALockedCellRefusesTheTapAndAnOpenOneTakesIt) {
    Record().level = 10;
    List().ButtonListLevel();
    Step(2);
    ASSERT_NE(Cell(10), nullptr);
    EXPECT_TRUE(Canvas().Tap(*Cell(10)->cell).taken);
    ASSERT_NE(Cell(11), nullptr);
    const auto refused = Canvas().Tap(*Cell(11)->cell);
    EXPECT_FALSE(refused.taken);
    // The reason matters: the tap was refused because the button is disabled, not because it
    // missed the cell.
    EXPECT_EQ(refused.why, "not interactable");
    EXPECT_EQ(Record().level, 10);
}

TEST_F(LevelListTest, BackToTheCurrentLevelPutsFiveRowsAboveIt) {
    // topRow is the aimed row minus five: level 10 gives 5 and 600 gives 595. Level 12000 is first
    // cut to the last row, 9999, which gives 9994. A topRow of -1 stands for the start of the
    // list.
    struct Case {
        int level;
        int topRow;
    };
    // Under five the list starts at its top; past the last row it aims at the last row.
    const Case cases[] = {{0, -1}, {4, -1}, {5, 0}, {10, 5}, {600, 595}, {12000, 9994}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Record().level = c.level;
        // Starting away from the top means the press has to move the list even in the cases that
        // end at 0.
        List().List().SetScrollPosition(12345);
        List().OnClickBackToCurrentLevel();
        const float expected = c.topRow < 0 ? 0.0f : List().List().ItemOffset(c.topRow);
        EXPECT_FLOAT_EQ(List().List().ScrollPosition(),
                        std::min(expected, List().List().MaxScroll()));
        // Near the end the scroll can stop at MaxScroll before the wanted row reaches the top, so
        // the first visible row is compared only well before that.
        if (c.topRow >= 0 && c.topRow < 9990) {
            EXPECT_EQ(List().List().VisibleItems().front(), c.topRow);
        }
    }
}

// No interstitial has loaded, so the ad's end comes at once.
TEST_F(LevelListTest, OpeningRestsTheContentWhenTheInterstitialIsDoneAndClosesByItsButton) {
    List().List().SetScrollPosition(4000);
    List().ButtonListLevel();
    EXPECT_TRUE(List().IsOpen());
    Step(0.5);
    EXPECT_FALSE(GetWorld().Controller().IsAdsShowing());
    EXPECT_FLOAT_EQ(List().contentRt->localPosition.y, 300);
    ASSERT_TRUE(Tap("PopupListLevel/ClosePopup").taken);
    EXPECT_FALSE(List().IsOpen());
}

}  // namespace
}  // namespace boltwise::testing
