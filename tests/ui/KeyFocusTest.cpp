// The keyboard's focus on a small screen of buttons with a popup over it: Tab and the arrows
// move it among the buttons a finger could press, Enter presses as a tap does, Esc presses the
// close control, and the focus follows popups and screens as they come and go.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {
namespace {

/// A 1000 x 1000 screen: a top row (menu, title, gems), a middle row (left, play, right) and a
/// settings button at the bottom, with a popup (dimmer, panel, claim and close) over it.
struct FocusFixture : ::testing::Test {
    Canvas canvas{{1000, 1000}};
    std::string pressed;
    Node& screen = Stretch(canvas.Root(), "Home");
    Node& menu = AddButton(screen, "menu", {100, 900});
    Node& title = AddButton(screen, "title", {500, 920});
    Node& gems = AddButton(screen, "gems", {900, 900});
    Node& left = AddButton(screen, "left", {150, 490});
    Node& play = AddButton(screen, "play", {500, 480});
    Node& right = AddButton(screen, "right", {850, 510});
    Node& settings = AddButton(screen, "settings", {500, 100});
    Node& popup = Stretch(canvas.Root(), "Popup");
    Node& claim = AddButton(popup, "claim", {500, 450});
    Node& close = AddButton(popup, "close", {700, 650});

    FocusFixture() {
        play.GetButton()->focusFirst = true;
        settings.GetButton()->pressedByEscape = true;
        popup.AddImage("dim");
        popup.raycastTarget = true;
        claim.GetButton()->focusFirst = true;
        close.GetButton()->pressedByEscape = true;
        popup.SetActive(false);
    }

    static Node& Stretch(Node& parent, const std::string& name) {
        Node& node = parent.AddChild(name);
        node.anchorMin = {0, 0};
        node.anchorMax = {1, 1};
        return node;
    }

    Node& AddButton(Node& parent, const std::string& name, Vec2 centre) {
        Node& node = parent.AddChild(name);
        node.anchorMin = node.anchorMax = {0, 0};
        node.localPosition = {centre.x, centre.y, 0};
        node.size = {120, 80};
        node.AddImage("button");
        node.raycastTarget = true;
        node.AddButton([this, name] { pressed += name + " "; });
        return node;
    }

    std::string Focused() {
        const Node* node = canvas.Focus().Focused();
        return node != nullptr ? node->name : "none";
    }
};

TEST_F(FocusFixture, TabReadsRowByRowAndShiftTabGoesBack) {
    ASSERT_EQ(Focused(), "play") << "the screen's main action has the focus first";
    const char* const forwards[] = {"right", "settings", "menu", "title", "gems", "left", "play"};
    for (const char* expected : forwards) {
        EXPECT_TRUE(canvas.Focus().Step(FocusStep::Next));
        EXPECT_EQ(Focused(), expected);
    }
    EXPECT_TRUE(canvas.Focus().Step(FocusStep::Previous));
    EXPECT_EQ(Focused(), "left");
    EXPECT_TRUE(canvas.Focus().Step(FocusStep::Previous));
    EXPECT_EQ(Focused(), "gems");
    EXPECT_TRUE(pressed.empty()) << "moving presses nothing";
}

TEST_F(FocusFixture, ArrowsGoToTheNearestButtonThatWay) {
    const struct {
        Node* from;
        FocusStep step;
        const char* to;  // null: nothing that way, the focus stays
    } cases[] = {
        {&play, FocusStep::Left, "left"},      {&play, FocusStep::Right, "right"},
        {&play, FocusStep::Up, "title"},       {&play, FocusStep::Down, "settings"},
        {&left, FocusStep::Up, "menu"},        {&right, FocusStep::Up, "gems"},
        {&settings, FocusStep::Up, "play"},    {&menu, FocusStep::Right, "title"},
        {&menu, FocusStep::Left, nullptr},     {&menu, FocusStep::Up, nullptr},
        {&settings, FocusStep::Down, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->name);
        canvas.Focus().Follow(*c.from);
        EXPECT_EQ(canvas.Focus().Step(c.step), c.to != nullptr);
        EXPECT_EQ(Focused(), c.to != nullptr ? c.to : c.from->name);
    }
}

TEST_F(FocusFixture, TheFocusSkipsHiddenOffScreenAndCoveredButtons) {
    menu.SetActive(false);
    gems.localPosition = {1200, 900, 0};  // parked past the right edge, waiting to slide in
    Node& cover = canvas.Root().AddChild("cover");
    cover.anchorMin = cover.anchorMax = {0, 0};
    cover.localPosition = {500, 920, 0};
    cover.size = {300, 200};
    cover.AddImage("banner");
    cover.raycastTarget = true;
    std::vector<Node*> focusable = canvas.Focus().Focusable();
    EXPECT_EQ(focusable, (std::vector<Node*>{&left, &play, &right, &settings}));
    for (int i = 0; i < 8; ++i) {
        canvas.Focus().Step(FocusStep::Next);
        EXPECT_NE(Focused(), "menu");
        EXPECT_NE(Focused(), "gems");
        EXPECT_NE(Focused(), "title");
    }
}

TEST_F(FocusFixture, EnterPressesAsATapDoesAndIsRefusedOnAGreyedOutButton) {
    EXPECT_TRUE(canvas.Focus().Press().taken);
    EXPECT_EQ(pressed, "play ");

    // A greyed-out button takes the focus, so the player sees it, but a press does nothing.
    right.GetButton()->interactable = false;
    ASSERT_TRUE(canvas.Focus().Step(FocusStep::Right));
    ASSERT_EQ(Focused(), "right");
    const TapResult refused = canvas.Focus().Press();
    EXPECT_FALSE(refused.taken);
    EXPECT_EQ(refused.why, "not interactable");
    EXPECT_EQ(pressed, "play ");

    // A tap leaves the focus where it landed, and a popup it opens gives it back there.
    ASSERT_TRUE(canvas.Tap(menu).taken);
    popup.SetActive(true);
    EXPECT_EQ(Focused(), "claim");
    popup.SetActive(false);
    EXPECT_EQ(Focused(), "menu");
}

TEST_F(FocusFixture, APopupTakesTheFocusAndGivesItBackWhenItCloses) {
    ASSERT_EQ(Focused(), "play");
    canvas.Focus().Follow(gems);
    ASSERT_EQ(Focused(), "gems");
    popup.SetActive(true);
    EXPECT_EQ(Focused(), "claim") << "the popup's main action";
    EXPECT_EQ(canvas.Focus().Focusable(), (std::vector<Node*>{&claim, &close}))
        << "nothing under the dimmer";

    // Esc presses the popup's close control, not the settings under it.
    const TapResult escape = canvas.Focus().PressEscape();
    EXPECT_TRUE(escape.taken);
    EXPECT_EQ(escape.node, &close);
    EXPECT_EQ(pressed, "close ");
    popup.SetActive(false);
    EXPECT_EQ(Focused(), "gems") << "back to the control that had it before";

    // With no popup, Esc presses the screen's own Esc button.
    EXPECT_EQ(canvas.Focus().PressEscape().node, &settings);
    EXPECT_EQ(pressed, "close settings ");
}

TEST_F(FocusFixture, EscLeavesAPopupWithoutACloseControlAlone) {
    close.SetActive(false);
    popup.SetActive(true);
    const TapResult escape = canvas.Focus().PressEscape();
    EXPECT_FALSE(escape.taken);
    EXPECT_EQ(escape.why, "nothing for Esc here");
    EXPECT_TRUE(pressed.empty()) << "the settings under the popup stay unpressed";
    EXPECT_EQ(Focused(), "claim");
}

TEST_F(FocusFixture, TheWayBackWaitsForTheOpenerToSlideBackIntoSight) {
    const auto openAndCloseAsTheOpenerSlidesOut = [this] {
        popup.SetActive(true);
        ASSERT_EQ(Focused(), "claim");
        popup.SetActive(false);
        gems.localPosition = {1200, 900, 0};
        ASSERT_EQ(Focused(), "play") << "the main action meanwhile";
    };
    ASSERT_EQ(Focused(), "play");
    canvas.Focus().Follow(gems);
    openAndCloseAsTheOpenerSlidesOut();
    gems.localPosition = {900, 900, 0};
    EXPECT_EQ(Focused(), "gems");

    // Once the player moves the focus, it is theirs.
    openAndCloseAsTheOpenerSlidesOut();
    ASSERT_TRUE(canvas.Focus().Step(FocusStep::Left));
    gems.localPosition = {900, 900, 0};
    EXPECT_EQ(Focused(), "left");
}

TEST_F(FocusFixture, AScreenShownBehindAMaskStartsAtItsMainAction) {
    ASSERT_EQ(Focused(), "play");
    canvas.Focus().Follow(menu);
    ASSERT_EQ(Focused(), "menu");
    popup.SetActive(true);
    ASSERT_EQ(Focused(), "claim");
    // The claim raises a mask over everything while the screen changes under it.
    Node& mask = Stretch(canvas.Root(), "goMask");
    mask.AddImage("mask");
    mask.raycastTarget = true;
    EXPECT_EQ(Focused(), "none");
    popup.SetActive(false);
    mask.SetActive(false);
    EXPECT_EQ(Focused(), "play") << "not back to the menu of before the mask";
}

TEST_F(FocusFixture, AMainActionComingIntoSightTakesTheFocusOnce) {
    play.SetActive(false);
    ASSERT_EQ(Focused(), "menu") << "the first in reading order without a main action";
    ASSERT_TRUE(canvas.Focus().Step(FocusStep::Right));
    play.SetActive(true);
    EXPECT_EQ(Focused(), "play");
    ASSERT_TRUE(canvas.Focus().Step(FocusStep::Left));
    EXPECT_EQ(Focused(), "left") << "a main action in sight does not pull the focus back";
}

TEST(KeyFocusInAList, ArrowsPastTheLastRowInSightScrollTheListOnARow) {
    // Five rows of 100 in sight of thirty; the focus starts on the first.
    Canvas canvas{{1000, 500}};
    Node& viewport = canvas.Root().AddChild("List");
    viewport.anchorMin = {0, 0};
    viewport.anchorMax = {1, 1};
    viewport.clipChildren = true;
    ScrollList& list = viewport.AddScrollList();
    list.AddTemplate("Row", 100, [] {
        auto row = std::make_unique<Node>("Row");
        row->AddImage("row");
        row->raycastTarget = true;
        row->AddLabel();
        row->AddButton();
        return row;
    });
    list.SetBinder([](int index, Node& row) { row.GetLabel()->text = std::to_string(index); });
    list.SetItemCount(30);
    const auto focusedItem = [&] {
        const Node* node = canvas.Focus().Focused();
        return node != nullptr ? node->GetLabel()->text : "none";
    };
    ASSERT_EQ(focusedItem(), "0");
    for (int item = 1; item < 30; ++item) {
        ASSERT_TRUE(canvas.Focus().Step(FocusStep::Down)) << item;
        ASSERT_EQ(focusedItem(), std::to_string(item));
    }
    EXPECT_FALSE(canvas.Focus().Step(FocusStep::Down)) << "the list's end";
    EXPECT_EQ(list.VisibleItems().back(), 29);
    for (int item = 28; item >= 0; --item) {
        ASSERT_TRUE(canvas.Focus().Step(FocusStep::Up)) << item;
        ASSERT_EQ(focusedItem(), std::to_string(item));
    }
    EXPECT_FALSE(canvas.Focus().Step(FocusStep::Up));
    EXPECT_EQ(list.ScrollPosition(), 0);
}

}  // namespace
}  // namespace engine::ui
