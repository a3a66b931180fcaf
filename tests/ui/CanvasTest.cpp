// Layout of anchored nodes, the canvas's scale for a screen, and where taps land.
#include <gtest/gtest.h>

#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeTweens.h"

namespace engine::ui {
namespace {

// Checks the four fields to within 0.001, because anchors, pivots and scales are worked out in
// floating point. The x and y are the rectangle's lower left corner, with y growing upwards.
void ExpectRect(const Rect& actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

TEST(CanvasLayout, AnchorsPivotsAndOffsetsPlaceNodes) {
    Canvas canvas({1000, 2000});
    Node& panel = canvas.Root().AddChild("Panel");
    // With the anchors at opposite corners, the size is added to the parent's span: 1000 - 100 =
    // 900 wide and 2000 - 200 = 1800 tall. The default pivot is the centre, so the loss is shared
    // equally between opposite sides.
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    panel.size = {-100, -200};  // 50 and 100 in from each side
    ExpectRect(panel.CanvasRect(), {50, 100, 900, 1800});

    // Offsets are measured from the parent's anchor point, not from the canvas. The panel's top
    // right is (950, 1900), the offset moves the pivot to (940, 1880), and a pivot of {1, 1} puts
    // the lower left at (740, 1780).
    Node& corner = panel.AddChild("TopRight");
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    corner.size = {200, 100};
    corner.localPosition = {-10, -20, 0};
    ExpectRect(corner.CanvasRect(), {740, 1780, 200, 100});

    // Each axis is laid out by itself: x stretches over the panel's 900, while y has a single
    // anchor, so 150 is the full height. The pivot at the bottom makes the bar grow upwards from
    // the panel's lower edge at y = 100.
    Node& bar = panel.AddChild("BottomBar");
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.size = {0, 150};
    ExpectRect(bar.CanvasRect(), {50, 100, 900, 150});
}

// The box sets no anchors or pivot, so it sits centred on (500, 500). Doubling 100 x 50 about that
// point gives a left edge of 500 - 100 = 400 and a bottom of 500 - 50 = 450.
TEST(CanvasLayout, ScaleAndRotationTurnAboutThePivot) {
    Canvas canvas({1000, 1000});
    Node& box = canvas.Root().AddChild("Box");
    box.size = {100, 50};
    box.localScale = {2, 2, 1};
    ExpectRect(box.CanvasRect(), {400, 450, 200, 100});

    // The scale goes back to 1 first, so that the next rectangle shows the rotation alone.
    box.localScale = {1, 1, 1};
    box.localEuler = {0, 0, 90};
    ExpectRect(box.CanvasRect(), {475, 450, 50, 100});
    // After the quarter turn the box reaches 50 up but only 25 sideways. Both points are 40 from
    // the centre, so an unrotated hit test would give the opposite answers.
    EXPECT_TRUE(box.ContainsCanvasPoint({500, 540}));
    EXPECT_FALSE(box.ContainsCanvasPoint({540, 500}));
}

// One screen and what it must give. A match of 0 follows the width, 1 the height, and values
// between blend the two; scale is screen pixels per canvas unit, so canvasSize is screen divided
// by scale.
struct ScreenCase {
    Vec2 screen;
    float match;
    float scale;
    Vec2 canvasSize;
};

class CanvasScale : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScale, FollowsTheMatchedSide) {
    const ScreenCase& c = GetParam();
    Canvas canvas({1080, 1920});
    canvas.SetScreenSize(c.screen);
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 0.01);
    EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 0.01);
    ExpectRect(canvas.Root().CanvasRect(), {0, 0, c.canvasSize.x, c.canvasSize.y});
}

// Measured against the 1080 x 1920 reference. In the second case the height is matched: 2400 /
// 1920 = 1.25, which leaves 1080 / 1.25 = 864 units of width.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(ScreenCase{{1080, 1800}, 0, 1, {1080, 1800}},
                      ScreenCase{{1080, 2400}, 1, 1.25f, {864, 1920}},
                      ScreenCase{{540, 960}, 0, 0.5f, {1080, 1920}},
                      // Twice as wide and half as tall cancels out halfway in log space.
                      ScreenCase{{2160, 960}, 0.5f, 1, {2160, 960}}));

// Both sides are half the reference, so the scale is 0.5 whichever side is matched. Screen y
// counts down from the top: 96 pixels are 192 units below the canvas's top edge.
TEST(CanvasScale, ScreenPixelsMapToCanvasUnitsWithYFlipped) {
    Canvas canvas({1080, 1920});
    canvas.SetScreenSize({540, 960});
    const Vec2 p = canvas.ScreenToCanvas({54, 96});
    EXPECT_NEAR(p.x, 108, 1e-3);
    EXPECT_NEAR(p.y, 1920 - 192, 1e-3);
    const Vec2 back = canvas.CanvasToScreen(p);
    EXPECT_NEAR(back.x, 54, 1e-3);
    EXPECT_NEAR(back.y, 96, 1e-3);
}

/// A screen with one button, a label on it, and a full-screen mask drawn above both.
struct TapFixture : ::testing::Test {
    // The canvas must stay declared before the node references, since members are initialised in
    // order and these nodes are created inside it.
    Canvas canvas{{1000, 1000}};
    int clicks = 0;
    Node& screen = canvas.Root().AddChild("Home");
    Node& play = screen.AddChild("btnPlay");
    // Added to the root after Home, so it is drawn above the whole screen.
    Node& mask = canvas.Root().AddChild("goMask");

    TapFixture() {
        screen.anchorMin = {0, 0};
        screen.anchorMax = {1, 1};
        play.size = {200, 100};
        play.AddImage("button");
        play.AddButton([this] { ++clicks; });
        // The label stretches over the whole button, so a tap at any point of the button meets the
        // text first.
        Node& text = play.AddChild("Text");
        text.anchorMin = {0, 0};
        text.anchorMax = {1, 1};
        text.AddLabel("Play");
        mask.anchorMin = {0, 0};
        mask.anchorMax = {1, 1};
        mask.AddImage();
        mask.SetActive(false);
    }
};

TEST_F(TapFixture, ATapOnAButtonOrItsTextActs) {
    EXPECT_TRUE(canvas.Tap(play).taken);
    const TapResult onText = canvas.TapAt({520, 510});  // the label covers the button
    EXPECT_TRUE(onText.taken);
    // The result names the button that acted, not the label under the finger.
    EXPECT_EQ(onText.node, &play);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(canvas.ReachableButtons(), std::vector<Node*>{&play});
}

TEST_F(TapFixture, AMaskDrawnAboveSwallowsTheTap) {
    mask.SetActive(true);
    const TapResult result = canvas.Tap(play);
    EXPECT_FALSE(result.taken);
    EXPECT_EQ(result.why, "covered by Canvas/goMask");
    EXPECT_FALSE(canvas.TapAt({500, 500}).taken);
    EXPECT_TRUE(canvas.ReachableButtons().empty());
    EXPECT_EQ(clicks, 0);

    // Drawn first, the mask lies under the screen and stops nothing.
    mask.SetAsFirstSibling();
    EXPECT_TRUE(canvas.Tap(play).taken);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapFixture, HiddenOrGreyedOutButtonsDoNotAct) {
    // Only the parent is switched off; the button itself stays active and is still hidden.
    screen.SetActive(false);
    EXPECT_EQ(canvas.Tap(play).why, "hidden");
    screen.SetActive(true);

    play.GetButton()->interactable = false;
    EXPECT_EQ(canvas.Tap(play).why, "not interactable");
    EXPECT_FALSE(canvas.TapAt({500, 500}).taken);
    play.GetButton()->interactable = true;

    // A popup that is still scaled to nothing at the start of its opening tween.
    screen.localScale = {0, 0, 1};
    EXPECT_EQ(canvas.Tap(play).why, "hidden");
    EXPECT_EQ(canvas.HitTest({500, 500}), nullptr);
    EXPECT_EQ(clicks, 0);
}

TEST_F(TapFixture, AButtonPastTheScreenEdgeIsNotTappedButItsPartOnTheScreenIs) {
    // The button is 200 x 100 on a screen of 1000 x 1000; its pivot is its centre.
    struct Place {
        Vec3 offset;  // from the screen's middle
        bool reachable;
        const char* where;
    };
    // The button spans 100 to each side of its centre and 50 up and down. At x offset 560 it
    // covers 960 to 1160, leaving 40 units in sight; at y offset -540 it covers -90 to 10, leaving
    // 10. A tap aimed at the centre would miss both.
    const Place places[] = {
        {{0, 0, 0}, true, "in the middle"},
        {{560, 0, 0}, true, "its left end still on the screen, its centre past the edge"},
        {{656, 0, 0}, false, "wholly past the right edge"},
        {{-700, 0, 0}, false, "wholly past the left edge"},
        {{0, 600, 0}, false, "wholly above the top"},
        {{0, -540, 0}, true, "its top strip still on the screen"},
        {{0, -560, 0}, false, "wholly below the bottom"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.where);
        play.localPosition = place.offset;
        // Clicks add up over the places, so each one is compared with the count just before it.
        const int before = clicks;
        const TapResult result = canvas.Tap(play);
        EXPECT_EQ(result.taken, place.reachable);
        EXPECT_EQ(clicks, before + (place.reachable ? 1 : 0));
        EXPECT_EQ(canvas.ReachableButtons().size(), place.reachable ? 1u : 0u);
        if (!place.reachable) {
            EXPECT_EQ(result.why, "off screen");
            EXPECT_EQ(result.node, &play);
        }
    }
    // A point off the screen reaches nothing, even where a button reaches past the edge.
    play.localPosition = {560, 0, 0};
    // Containment is pure geometry and ignores the screen's edge; the tap below is what applies
    // it.
    EXPECT_TRUE(play.ContainsCanvasPoint({1080, 500}));
    const TapResult outside = canvas.TapAt({1080, 500});
    EXPECT_FALSE(outside.taken);
    EXPECT_EQ(outside.why, "off screen");
}

TEST_F(TapFixture, NodesAreFoundByPathAndNamedByTheirPath) {
    // A path starts below the node it is searched from, whereas Path() begins with the root's own
    // name.
    EXPECT_EQ(canvas.Root().Find("Home/btnPlay/Text"), play.Find("Text"));
    EXPECT_EQ(canvas.Root().Find("Home/missing"), nullptr);
    EXPECT_EQ(play.Path(), "Canvas/Home/btnPlay");
}

TEST(CanvasTweens, DestroyingANodeKillsTheTweensOfItsSubtree) {
    // Declared outside the block so that it outlives the canvas, which holds a pointer to it.
    TweenManager tweens;
    // Kept to ask about the nodes after they are destroyed; the test itself never reads through
    // them.
    const Node* icon = nullptr;
    const Node* floating = nullptr;
    {
        Canvas canvas({1000, 1000}, &tweens);
        Node& popup = canvas.Root().AddChild("Popup");
        Node& iconNode = popup.AddChild("Icon");
        iconNode.AddImage("gem");
        icon = &iconNode;
        ScaleTo(tweens, popup, 1.1f, 1.0);
        FadeImage(tweens, iconNode, 0.0f, 1.0);
        FillImage(tweens, iconNode, 0.0f, 1.0);

        // Taken out of the tree and then dropped, as a pooled message might be.
        Node& message = canvas.Root().AddChild("Message");
        floating = &message;
        MoveLocal(tweens, message, {0, 200, 0}, 1.0);
        // A tenth of the one-second tweens, so all of them are still running when the nodes go.
        tweens.Update(0.1, 0.1);
        ASSERT_TRUE(tweens.IsTweening(icon));
        // Detach hands over ownership, and reset destroys the node. Its tween must end while those
        // of the popup's subtree carry on.
        message.Detach().reset();
        EXPECT_FALSE(tweens.IsTweening(floating));
        EXPECT_TRUE(tweens.IsTweening(icon));
    }
    // The canvas went at the closing brace and took the popup with its icon, so the scale, fade
    // and fill tweens must all be gone.
    EXPECT_FALSE(tweens.IsTweening(icon));
    EXPECT_EQ(tweens.ActiveCount(), 0);
    tweens.Update(1.0, 1.0);  // would write into freed nodes had a tween survived them
}

}  // namespace
}  // namespace engine::ui
