/*
 * Tests how a named layout changes a set of elements, first on two bare nodes and then on the
 * rating popup, which uses layouts as its pages. Applying a layout looks up an id among the
 * entries and makes the changes listed there. The rules pinned down are which entry counts when an
 * id appears twice, which change counts when an element is listed twice, and what happens with an
 * unknown id.
 */
#include <gtest/gtest.h>

#include "Popup/PopupRating.h"
#include "Popup/UILayout.h"
#include "engine/ui/Node.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

class UILayoutTest : public ::testing::Test {
protected:
    using Kind = UILayoutConfig::Kind;

    // A change holds its kind, its target, a position, a size and an active flag, and each kind
    // uses its own field. The table contains duplicates on purpose, so each wrong choice would
    // leave different numbers.
    UILayoutTest() {
        layout.typeLayout = {
            {"WIDE",
             {{Kind::SizeDelta, &panel, {}, {900, 300}, true},
              {Kind::AnchorPosition, &panel, {0, 100}, {}, true},
              {Kind::Active, &badge, {}, {}, false}}},
            {"TALL", {{Kind::SizeDelta, &panel, {}, {300, 900}, true}}},
            // A later entry of an id replaces the earlier one.
            {"WIDE",
             {{Kind::SizeDelta, &panel, {}, {1000, 200}, true},
              // Of two changes to one element, the first listed is the one that stays.
              {Kind::AnchorPosition, &panel, {10, 20}, {}, true},
              {Kind::AnchorPosition, &panel, {-50, -50}, {}, true}}},
        };
    }

    // The layout points at these nodes. Declared before it, they are destroyed after it.
    engine::ui::Node panel{"panel"};
    engine::ui::Node badge{"badge"};
    UILayout layout;
};

TEST_F(UILayoutTest, TheLastEntryOfAnIdIsAppliedWithItsFirstChangeWinning) {
    layout.SetCurrentLayout("WIDE");
    EXPECT_EQ(layout.CurrentLayout(), "WIDE");
    EXPECT_FLOAT_EQ(panel.size.x, 1000);
    EXPECT_FLOAT_EQ(panel.localPosition.x, 10);
    EXPECT_FLOAT_EQ(panel.localPosition.y, 20);
    // The replaced entry is the one that would switch the badge off, so an active badge shows the
    // two entries were not merged.
    EXPECT_TRUE(badge.IsActiveSelf()) << "the earlier WIDE entry is not applied";
}

TEST_F(UILayoutTest, AnIdNoEntryHasChangesNothing) {
    // A known layout goes first, so that the unknown id has something it could wrongly undo.
    layout.SetCurrentLayout("TALL");
    layout.SetCurrentLayout("ROUND");
    EXPECT_EQ(layout.CurrentLayout(), "TALL");
    EXPECT_FLOAT_EQ(panel.size.x, 300);
    EXPECT_FLOAT_EQ(panel.size.y, 900);
    EXPECT_FLOAT_EQ(panel.localPosition.x, 0);
}

class RatingPagesTest : public MetaTest {};

// The cases form one path through the popup, each starting on the page the previous one reached,
// so their order matters.
TEST_F(RatingPagesTest, EachPageShowsItsOwnElements) {
    PopupRating& popup = *UI().popupRating;
    struct Case {
        const char* tap;  // what leads from the page before, if anything
        const char* id;
        bool stars;
        bool feedback;
    };
    const Case cases[] = {
        {nullptr, "RATE", true, false},
        {"PopupRating/ButtonStar3", "FEEDBACK", false, true},
        {"PopupRating/ClickFeedBack", "THANK", false, false},
    };
    popup.ShowRating();
    for (const Case& c : cases) {
        if (c.tap != nullptr) {
            ASSERT_TRUE(Tap(c.tap).taken) << c.tap;
            // Fewer than five stars ask for feedback half a second later.
            Step(0.55);
        }
        EXPECT_EQ(popup.uiLayout.CurrentLayout(), c.id);
        EXPECT_EQ(popup.objStars->IsActiveSelf(), c.stars) << c.id;
        EXPECT_EQ(popup.objFeedback->IsActiveSelf(), c.feedback) << c.id;
    }
}

}  // namespace
}  // namespace boltwise::testing
