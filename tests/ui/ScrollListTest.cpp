// The recycling list: few rows however many items, rows bound to the items in sight, jumps,
// and rows out of sight that cannot be tapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {
namespace {

std::unique_ptr<Node> MakeRow(const std::string& name) {
    auto row = std::make_unique<Node>(name);
    row->AddLabel();
    row->AddButton();
    return row;
}

/// A 1000-tall viewport over a table of 200 rows of 100, with a taller row for the player.
struct ListFixture : ::testing::Test {
    Canvas canvas{{1000, 1000}};
    Node& viewport = canvas.Root().AddChild("Table");
    ScrollList& list = viewport.AddScrollList();
    int playerIndex = 57;
    std::vector<int> tapped;

    ListFixture() {
        viewport.anchorMin = {0, 0};
        viewport.anchorMax = {1, 1};
        list.AddTemplate("Rank", 100, [] { return MakeRow("Rank"); });
        list.AddTemplate("Me", 150, [] { return MakeRow("Me"); });
        list.SetTemplateChooser([this](int i) { return i == playerIndex ? "Me" : "Rank"; });
        list.SetBinder([this](int index, Node& row) {
            row.GetLabel()->text = "#" + std::to_string(index + 1);
            row.GetButton()->onClick = [this, index] { tapped.push_back(index); };
        });
        list.SetItemCount(200);
    }

    std::string TextOf(int index) const {
        Node* row = list.RowFor(index);
        return row == nullptr ? "" : row->GetLabel()->text;
    }
};

TEST_F(ListFixture, OnlyTheRowsInSightExist) {
    EXPECT_EQ(list.ContentHeight(), 199 * 100 + 150);
    EXPECT_EQ(list.VisibleItems().front(), 0);
    EXPECT_EQ(list.VisibleItems().back(), 9);
    for (float y = 0; y <= list.MaxScroll(); y += 37) {
        list.SetScrollPosition(y);
    }
    list.SetScrollPosition(list.MaxScroll());
    EXPECT_EQ(list.VisibleItems().back(), 199);
    EXPECT_EQ(TextOf(199), "#200");
    // Ten rows fill the viewport and an eleventh is half in sight while scrolling.
    EXPECT_LE(list.RowsBuilt("Rank"), 12);
    EXPECT_EQ(list.RowsBuilt("Me"), 1);
}

TEST_F(ListFixture, JumpToItemPutsItWhereAsked) {
    list.JumpToItem(playerIndex, 0.5f);
    const float middle = list.ItemOffset(playerIndex) + 75;
    EXPECT_FLOAT_EQ(list.ScrollPosition() + 500, middle);
    EXPECT_EQ(TextOf(playerIndex), "#58");
    EXPECT_EQ(list.RowFor(playerIndex)->name, "Me");

    list.JumpToItem(199);  // the end cannot come to the top: the list stops at its end
    EXPECT_FLOAT_EQ(list.ScrollPosition(), list.MaxScroll());
    list.JumpToItem(-5);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 0);
}

TEST_F(ListFixture, RowsTakeTheirTemplateAgainAfterTheItemsChange) {
    list.JumpToItem(playerIndex);
    playerIndex = 58;
    list.SetItemCount(200);
    EXPECT_EQ(list.RowFor(57)->name, "Rank");
    EXPECT_EQ(list.RowFor(58)->name, "Me");
    EXPECT_EQ(TextOf(58), "#59");

    list.SetItemCount(3);  // shorter than the viewport: nothing to scroll
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 0);
    EXPECT_EQ(list.VisibleItems(), (std::vector<int>{0, 1, 2}));
    list.SetItemCount(0);
    EXPECT_TRUE(list.VisibleItems().empty());
}

TEST_F(ListFixture, TapsReachRowsInSightOnly) {
    viewport.anchorMin = {0, 0.25f};  // the table shows between 250 and 750
    viewport.anchorMax = {1, 0.75f};
    list.Relayout();
    list.SetScrollPosition(20);  // row 5 spans 170..270: its lower part is cut off

    Node* cut = list.RowFor(5);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(canvas.Probe(*cut).why, "hidden");  // its centre lies outside the table
    EXPECT_FALSE(canvas.TapAt({500, 200}).taken);
    EXPECT_TRUE(canvas.TapAt({500, 260}).taken);
    EXPECT_TRUE(canvas.TapAt({500, 740}).taken);
    EXPECT_EQ(tapped, (std::vector<int>{5, 0}));
}

}  // namespace
}  // namespace engine::ui
