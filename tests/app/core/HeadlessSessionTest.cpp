// The headless game driven as a script drives it, checked against what it drew: a click at
// a drawn button or column reaches it, a popup keeps the board from input, the same script
// gives the same pictures, a label's text shows inside its rectangle, and a picture file put on
// the background shows behind the board.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Popup/PlayUI.h"
#include "Popup/UIManager.h"
#include "app/art/SpriteAtlas.h"
#include "app/core/FocusRing.h"
#include "app/core/HeadlessSession.h"
#include "app/core/InputRouter.h"
#include "engine/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/ScrollList.h"
#include "game/Launch.h"
#include "game/MainScene.h"
#include "runner/PlayRunner.h"
#include "tests/app/HeadlessFixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;

/// Small, so a test's hundreds of frames stay quick, and tall like a phone.
constexpr int kWidth = 270;
// The error texts expected further down spell the window as 270x585, and their bad coordinates lie
// just past its edges, so a change of kWidth or kHeight has to be carried into those literals too.
constexpr int kHeight = 585;

// The tests talk to the game through script lines sent with Ask and read its answers as JSON, or
// reach through session_ into the running launch and the drawn surface. Open has to come first,
// since it makes the session, and StartLevelOne has to follow it wherever a test needs the play
// screen with its columns and pause button.
class HeadlessGame : public HeadlessFixture {
protected:
    HeadlessGame() : HeadlessFixture("boltwise-app-core") {}

    /// A session on a fresh data folder `name` under the test's folder, shots into `shots`.
    void Open(const std::string& name = "data", Overlays overlays = {}) {
        // The same literal and window size go into each session opened here, so two sessions under
        // different names differ just in their folders. The test that compares the pictures of two
        // runs depends on that.
        HeadlessOptions options = Options(name, "20260105100000", engine::Vec2{kWidth, kHeight});
        // The shots folder lies beside the data folder, directly under the test's own. A shot
        // named "../outside" would therefore end up in that parent folder, which is where the test
        // of bad names looks for it.
        options.shotsDir = tmp_ / (name + "-shots");
        options.overlays = std::move(overlays);
        OpenSession(std::move(options));
    }

    /// The splash handed over and the first level is in play, nothing in hand.
    void StartLevelOne() {
        // The wait carries the game past the splash. The checks below are ASSERT macros, which
        // return from the function they fail in, so this helper has to stay void.
        Ask("wait 5");
        Json state = Ask("state");
        ASSERT_EQ(state["screen"], "play");
        // A hand of -1 means no nut is lifted. Otherwise it is the index of the column the nut
        // came from, so 0 is a real answer and must not be read as empty.
        ASSERT_EQ(state["hand"], -1);
        ASSERT_EQ(state["canClickHop"], true);
        ASSERT_FALSE(state["columns"].empty());
    }
};

// The answer to "buttons" holds two parallel arrays: entry i of "rects" is where entry i of
// "buttons" was drawn. The test looks the button up by path, clicks the centre of its rectangle
// and expects the same path back.
TEST_F(HeadlessGame, AClickOnADrawnButtonTapsThatButton) {
    Open();
    StartLevelOne();
    Json buttons = Ask("buttons");
    ASSERT_EQ(buttons["buttons"].size(), buttons["rects"].size());
    // Index 0 is a valid place for the button, so an empty optional, not a number, stands for not
    // found.
    std::optional<std::size_t> settings;
    for (std::size_t i = 0; i < buttons["buttons"].size(); ++i) {
        if (buttons["buttons"][i] == "UIManager/ButtonSetting") {
            settings = i;
        }
    }
    ASSERT_TRUE(settings) << buttons.dump();
    // A rectangle is four numbers in the order x, y, width, height, with y counted down from the
    // top of the window.
    Json rect = buttons["rects"][*settings];
    // The rectangle is in this window's pixels, not in canvas units: the button sits in the
    // top right corner of a 270 pixel wide window.
    const int middleX = rect[0].get<int>() + rect[2].get<int>() / 2;
    const int middleY = rect[1].get<int>() + rect[3].get<int>() / 2;
    // In whole numbers the bounds are 202 and 270 across and 146 down. Coordinates left in the
    // larger canvas units would fall outside them.
    EXPECT_GT(middleX, kWidth * 3 / 4);
    EXPECT_LT(middleX, kWidth);
    EXPECT_LT(middleY, kHeight / 4);

    Json click = Ask("click " + CentreOf(rect));
    EXPECT_EQ(click["tap"], "UIManager/ButtonSetting");
    EXPECT_EQ(click["taken"], true);
    Json state = Ask("state");
    EXPECT_NE(std::find(state["popups"].begin(), state["popups"].end(), "PopupSetting"),
              state["popups"].end())
        << state["popups"].dump();
}

TEST_F(HeadlessGame, ThePicturesAndTextsOfAFrameStayWithinTheirBudgets) {
    Open();
    StartLevelOne();
    // Going to the home screen makes the caches hold what two different screens drew, which is a
    // harder case for the budgets than the level alone.
    ASSERT_EQ(Ask("tap PlayUI/ClickHome")["taken"], true);
    Ask("wait 2");
    const SpriteAtlas& atlas = session_->Frame().Atlas();
    const TextCache& text = session_->Frame().Text();
    EXPECT_EQ(atlas.ByteBudget(), SpriteAtlas::ByteBudgetFor(kWidth, kHeight))
        << "the window's size sets what the pictures may take";
    // The counts must be above zero, or the upper bounds below would also hold for caches that
    // nothing had gone into.
    EXPECT_GT(atlas.CachedCount(), 0u);
    EXPECT_LE(atlas.CachedBytes(), atlas.ByteBudget());
    EXPECT_GT(text.CachedCount(), 0u);
    EXPECT_LE(text.CachedBytes(), TextCache::kDefaultByteBudget);
    EXPECT_LE(text.OpenFaces(), TextCache::kFacesKept);
    EXPECT_LE(text.FontFileReads(), 4) << "each font file read once, whatever the sizes drawn";
}

// This test calls the pointer router directly, because a script's click is a press and a release
// at one spot and cannot show what happens in between. SceneDrawer::Pressed tells after each step
// which node is drawn as held.
TEST_F(HeadlessGame, AFingerSlidingOffAButtonLetsItGo) {
    Open();
    StartLevelOne();
    Json buttons = Ask("buttons");
    // Stays at 0, 0 if the button is not among the drawn ones, which the assertion after the loop
    // catches before any press is sent.
    SDL_FPoint on{};
    for (std::size_t i = 0; i < buttons["buttons"].size(); ++i) {
        if (buttons["buttons"][i] == "UIManager/ButtonSetting") {
            const Json& r = buttons["rects"][i];
            on = {r[0].get<float>() + r[2].get<float>() / 2,
                  r[1].get<float>() + r[3].get<float>() / 2};
        }
    }
    ASSERT_GT(on.x, 0);
    const SDL_FPoint off{kWidth / 2.0f, kHeight / 2.0f};
    const SDL_Rect viewport{0, 0, kWidth, kHeight};
    boltwise::Launch& launch = *session_->CurrentLaunch();
    // This router is the test's own but works on the session's frame, so the pressed look it sets
    // can be read from that frame's scene.
    InputRouter pointer(session_->Frame());
    const SceneDrawer& scene = session_->Frame().Scene();

    // The order matters: the press picks the button, the moves decide whether it still looks
    // pressed, and the release acts just when it ends on the button.
    pointer.Press(launch, on, viewport);
    ASSERT_NE(scene.Pressed(), nullptr) << "held, the button is drawn pressed";
    pointer.Move(launch, off, viewport);
    EXPECT_EQ(scene.Pressed(), nullptr) << "slid off, it is drawn as usual";
    pointer.Move(launch, on, viewport);
    EXPECT_NE(scene.Pressed(), nullptr) << "and pressed again when the finger comes back";
    pointer.Move(launch, off, viewport);
    const PointerOutcome away = pointer.Release(launch, off, viewport);
    // The outcome still names the button that was pressed, even though it did not act. A caller
    // has to look at taken, not at path, to know whether something happened.
    EXPECT_EQ(away.path, "UIManager/ButtonSetting");
    EXPECT_FALSE(away.taken);
    EXPECT_EQ(scene.Pressed(), nullptr);
    EXPECT_TRUE(Ask("state")["popups"].empty()) << "let go elsewhere, the button does not act";

    // A second press on the same router shows that the abandoned one left nothing behind that
    // would block the next tap.
    pointer.Press(launch, on, viewport);
    EXPECT_TRUE(pointer.Release(launch, on, viewport).taken);
    Json state = Ask("state");
    EXPECT_FALSE(state["popups"].empty());
}

TEST_F(HeadlessGame, AListFollowsAFingerDraggingItAndTheMouseWheel) {
    Open();
    StartLevelOne();
    ASSERT_EQ(Ask("tap PlayUI/ClickHome")["taken"], true);
    Ask("wait 1");
    ASSERT_EQ(Ask("tap HomeUI/btnListLevel")["taken"], true);
    Ask("wait 1.5");
    // Puts the list at a known place before its position is read into start, so the drag below is
    // measured from there and has room to move.
    Ask("scroll PopupListLevel/scrollView 0");
    boltwise::MainScene& main = *session_->CurrentLaunch()->Main();
    engine::ui::Node& view = *main.Directory().Find("PopupListLevel/scrollView");
    engine::ui::ScrollList& list = *view.GetScrollList();
    const engine::ui::Canvas& canvas = main.Canvas();
    const engine::ui::Rect r = view.CanvasRect();
    const float s = canvas.ScaleFactor();
    const int x = static_cast<int>((r.x + r.width / 2) * s);
    // Canvas units count up from the bottom and window pixels down from the top, so the upper edge
    // is the screen height less the scaled top of the rectangle. With a scale of 0.25, a height of
    // 585, r.y of 400 and r.height of 1000, top is 585 - 350 = 235 and bottom is 585 - 100 = 485.
    const int top = static_cast<int>(canvas.ScreenSize().y - (r.y + r.height) * s);
    const int bottom = static_cast<int>(canvas.ScreenSize().y - r.y * s);
    const float start = list.ScrollPosition();

    // Up by 100 pixels from low in the list: the content moves up with the finger.
    const std::string from = std::to_string(bottom - 20);
    const std::string to = std::to_string(bottom - 120);
    Json drag = Ask("drag " + std::to_string(x) + " " + from + " " + std::to_string(x) + " " + to);
    EXPECT_EQ(drag["list"], "PopupListLevel/scrollView") << drag.dump();
    // The finger moves in pixels and the list in canvas units, so the distance is divided by the
    // scale: at 0.25, 100 pixels are 400 units. The tolerance of 1 is in canvas units as well.
    EXPECT_NEAR(list.ScrollPosition() - start, 100 / s, 1);
    // The drag started on a row, which did not act: the list is still the open popup.
    Json state = Ask("state");
    // The size is asserted before the first entry is read, so a popup closed or opened by the drag
    // stops the test here.
    ASSERT_EQ(state["popups"].size(), 1u) << state["popups"].dump();
    EXPECT_EQ(state["popups"][0], "PopupListLevel");

    const float dragged = list.ScrollPosition();
    // The point is 40 pixels below the list's upper edge, inside its rectangle. The wheel goes to
    // what lies under the pointer, as the last check shows from the other side.
    Json wheel = Ask("wheel " + std::to_string(x) + " " + std::to_string(top + 40) + " 1");
    EXPECT_EQ(wheel["scrolled"], true);
    EXPECT_LT(list.ScrollPosition(), dragged) << "a notch away from the person scrolls up";
    // Outside the list nothing scrolls.
    EXPECT_EQ(Ask("wheel 2 2 -1")["scrolled"], false);
}

TEST_F(HeadlessGame, AClickOnADrawnColumnTapsThatColumn) {
    Open();
    StartLevelOne();
    // The columns come as rectangles in board order, so an index into this array is the number
    // that "tapStick" reports.
    Json columns = Ask("state")["columns"];
    // The last column, so a click that landed on the first by mistake would show.
    const int last = static_cast<int>(columns.size()) - 1;
    Json click = Ask("click " + CentreOf(columns[last]));
    // The default of -1 makes an answer without "tapStick" fail as a plain mismatch, since no
    // column has that index.
    EXPECT_EQ(click.value("tapStick", -1), last) << click.dump();
    EXPECT_EQ(Ask("state")["hand"], -1) << "level 1's last column is empty: nothing to lift";
    Json first = Ask("click " + CentreOf(columns[0]));
    EXPECT_EQ(first.value("tapStick", -1), 0) << first.dump();
    // Lifting a nut counts as taken, and the hand then names column 0 as its source. Together with
    // the empty column above, this shows that a tap can reach a column without changing the game.
    EXPECT_EQ(first["taken"], true);
    EXPECT_EQ(Ask("state")["hand"], 0);
}

TEST_F(HeadlessGame, WhatLiesOverTheGameIsDrawnLastAndHearsThePointerFirst) {
    // A strip over the top of the window, as a banner would lie.
    int presses = 0;
    int releases = 0;
    Overlays strip;
    // The fill is opaque, so whatever the game drew underneath leaves no trace in the colour. That
    // is why the pixel can be compared exactly further down.
    strip.draw = [](const FrameView& view) {
        SDL_SetRenderDrawColor(view.renderer, 0, 255, 0, 255);
        const SDL_Rect top{0, 0, view.viewport.w, 100};
        SDL_RenderFillRect(view.renderer, &top);
    };
    // Returning true keeps the event from the game and false lets it through. Row 100 is the first
    // one let through, which matches a strip covering rows 0 to 99.
    strip.pointer = [&](boltwise::Launch&, SDL_FPoint pixel, SDL_Rect, bool down) {
        if (pixel.y >= 100) {
            return false;
        }
        (down ? presses : releases) += 1;
        return true;
    };
    Open("data", strip);
    StartLevelOne();
    // The settings button lies under the strip: the strip takes the click, the button hears
    // nothing, and the pixel where the button is drawn shows the strip.
    Json buttons = Ask("buttons");
    std::string settings;
    for (std::size_t i = 0; i < buttons["buttons"].size(); ++i) {
        if (buttons["buttons"][i] == "UIManager/ButtonSetting") {
            settings = CentreOf(buttons["rects"][i]);
            // The whole button has to lie above row 100. If its lower edge stuck out, the click at
            // its centre might miss the strip and the test would prove nothing.
            ASSERT_LT(buttons["rects"][i][1].get<int>() + buttons["rects"][i][3].get<int>(), 100);
        }
    }
    ASSERT_FALSE(settings.empty());
    Json click = Ask("click " + settings);
    EXPECT_EQ(click["overlay"], true) << click.dump();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(Ask("state")["popups"].empty());
    // CentreOf gives the two numbers a click line takes, parted by a space: "250 30" splits into x
    // 250 and y 30.
    const int x = std::stoi(settings.substr(0, settings.find(' ')));
    const int y = std::stoi(settings.substr(settings.find(' ') + 1));
    const Uint32 pixel = static_cast<const Uint32*>(session_->Surface()->pixels)[y * kWidth + x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, session_->Surface()->format, &r, &g, &b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(0, 255, 0));
    // Below it the board hears the pointer as before.
    Json columns = Ask("state")["columns"];
    EXPECT_EQ(Ask("click " + CentreOf(columns[0])).value("tapStick", -1), 0);
    // Still one press after the click on the column, so the strip let that event through without
    // counting it.
    EXPECT_EQ(presses, 1);
}

TEST_F(HeadlessGame, AnOpenPopupKeepsClicksAndKeysOffTheBoard) {
    Open();
    StartLevelOne();
    // Read before the popup opens, so the click below goes exactly where the column was drawn on
    // the free board.
    Json columns = Ask("state")["columns"];
    ASSERT_EQ(Ask("tap UIManager/ButtonSetting")["taken"], true);
    Ask("wait 0.5");

    Json click = Ask("click " + CentreOf(columns[0]));
    EXPECT_EQ(click.contains("tapStick"), false) << click.dump();
    EXPECT_EQ(click["taken"], false);
    boltwise::Launch& launch = *session_->CurrentLaunch();
    InputRouter keys(session_->Frame());
    // Key returns an optional with two levels of refusal: empty when the key has no use at the
    // moment, and filled with taken false when it was understood but changed nothing. A board key
    // under a popup is the second kind.
    const auto key = keys.Key(launch, SDLK_1, KMOD_NONE);
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->taken);
    EXPECT_EQ(Ask("state")["hand"], -1);

    // Esc closes the settings; the same key then reaches the board.
    const auto escape = keys.Key(launch, SDLK_ESCAPE, KMOD_NONE);
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->pressed, "PopupSetting/ClosePopup");
    EXPECT_TRUE(escape->taken);
    Ask("wait 0.5");
    EXPECT_TRUE(Ask("state")["popups"].empty());
    const auto again = keys.Key(launch, SDLK_1, KMOD_NONE);
    ASSERT_TRUE(again);
    // The number keys count from one and the columns from zero, so the 1 key is column 0.
    EXPECT_EQ(again->column, 0);
    EXPECT_TRUE(again->taken);
    EXPECT_EQ(Ask("state")["hand"], 0);
}

TEST_F(HeadlessGame, TheFocusRingShowsWhileTheKeysAreUsedAndNotAfterAClick) {
    Open();
    StartLevelOne();
    boltwise::Launch& launch = *session_->CurrentLaunch();
    engine::ui::Canvas& canvas = launch.Main()->Canvas();
    const engine::ui::Node* pause = launch.Main()->Directory().Find("UIManager/ButtonSetting");
    // The pause button holds the focus from the start, although no ring is drawn yet. Having the
    // focus and showing it are separate states, and this test is about the second.
    ASSERT_EQ(canvas.Focus().Focused(), pause);
    // The middle of the ring's top edge, in the white band between its two dark edges.
    const SDL_FRect outer = FocusRing::OuterRect(canvas, *pause);
    const int x = static_cast<int>(outer.x + outer.w / 2);
    const int y = static_cast<int>(outer.y + (5 + 4.5f) * canvas.ScaleFactor());
    // Draws a fresh frame before reading the pixel, because a change in the ring is not on the
    // surface until then. The limit of 230 still accepts a white slightly blended with the dark
    // edge beside it.
    const auto whiteAtRing = [&] {
        session_->DrawFrame();
        SDL_Surface* surface = session_->Surface();
        // The pitch is a row's length in bytes and a pixel takes four, so dividing by 4 gives the
        // step from one row to the next in pixels.
        const Uint32 pixel =
            static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return r > 230 && g > 230 && b > 230;
    };
    EXPECT_FALSE(whiteAtRing()) << "no ring before the keyboard is used";
    // The key moves nothing and is not taken, yet it brings the ring up: using the keyboard is
    // enough, whether or not the focus finds somewhere to go.
    const Json up = Ask("key Up");
    EXPECT_EQ(up["taken"], false) << "nothing above the pause button";
    EXPECT_EQ(up["focus"], "UIManager/ButtonSetting");
    EXPECT_TRUE(whiteAtRing());
    // A press of the pointer anywhere puts the ring away.
    Json columns = Ask("state")["columns"];
    Ask("click " + CentreOf(columns[0]));
    EXPECT_FALSE(whiteAtRing());
}

TEST_F(HeadlessGame, TheWindowsKeysMoveThePressAndCloseAsThePlayKeysDo) {
    Open();
    StartLevelOne();
    boltwise::Launch& launch = *session_->CurrentLaunch();
    InputRouter keys(session_->Frame());
    // Escape presses a different button depending on what is open: the pause button on the bare
    // play screen, and the close button while the settings are up.
    const auto escape = keys.Key(launch, SDLK_ESCAPE, KMOD_NONE);
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->pressed, "UIManager/ButtonSetting");
    Ask("wait 0.5");
    ASSERT_EQ(Ask("state")["focus"], "PopupSetting/ClosePopup");
    // Shift+Tab walks back round the popup; Tab brings the focus home again.
    const auto back = keys.Key(launch, SDLK_TAB, KMOD_LSHIFT);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->moved);
    EXPECT_NE(Ask("state")["focus"], "PopupSetting/ClosePopup");
    // One step back and one step forward must cancel out, which also shows that Shift reverses the
    // direction and is not ignored.
    ASSERT_TRUE(keys.Key(launch, SDLK_TAB, KMOD_NONE));
    EXPECT_EQ(Ask("state")["focus"], "PopupSetting/ClosePopup");
    // The keypad's Enter presses as Return does; the popup closes and the focus goes back.
    const auto enter = keys.Key(launch, SDLK_KP_ENTER, KMOD_NONE);
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->pressed, "PopupSetting/ClosePopup");
    EXPECT_TRUE(enter->taken);
    Ask("wait 0.5");
    const Json state = Ask("state");
    EXPECT_TRUE(state["popups"].empty());
    // Closing the popup hands the focus back to the button that opened it, so the keyboard can go
    // on from where it was.
    EXPECT_EQ(state["focus"], "UIManager/ButtonSetting");
    EXPECT_FALSE(keys.Key(launch, SDLK_F1, KMOD_NONE)) << "a key the game has no use for";
}

TEST_F(HeadlessGame, AFieldWithTheKeyboardTakesLettersInsteadOfShortcuts) {
    Open();
    StartLevelOne();
    ASSERT_EQ(Ask("tap PlayUI/ClickHome")["taken"], true);
    Ask("wait 1");
    ASSERT_EQ(Ask("tap HomeUI/ClickSetting")["taken"], true);
    Ask("wait 0.6");
    boltwise::Launch& launch = *session_->CurrentLaunch();
    InputRouter keys(session_->Frame());
    // Checked before and after the tap, so the differing answers to the same U key can be put down
    // to the field having the keyboard.
    ASSERT_FALSE(InputRouter::Typing(launch));
    // This checks that the key is recognised, not that it did anything; the taken flag is left out
    // of it.
    EXPECT_TRUE(keys.Key(launch, SDLK_u, KMOD_NONE)) << "U is the undo key while nobody types";

    ASSERT_EQ(Ask("tap PopupProfile/inputField")["taken"], true);
    ASSERT_TRUE(InputRouter::Typing(launch));
    EXPECT_FALSE(keys.Key(launch, SDLK_u, KMOD_NONE)) << "a U typed into a name is no undo";
    EXPECT_FALSE(keys.Key(launch, SDLK_SPACE, KMOD_NONE)) << "a space in a name presses nothing";
    EXPECT_FALSE(keys.Key(launch, SDLK_1, KMOD_NONE));
    // The text is UTF-8, where the last letter is the two bytes C3 A9: four characters in five
    // bytes. Cutting a single byte would leave a lone C3, which is not valid text.
    EXPECT_TRUE(InputRouter::Type(launch, "Ann\xC3\xA9"));
    EXPECT_EQ(Ask("node PopupProfile/inputField")["text"], "Ann\xC3\xA9");
    // Backspace takes the whole last character, not its last byte.
    const auto erased = keys.Key(launch, SDLK_BACKSPACE, KMOD_NONE);
    ASSERT_TRUE(erased);
    EXPECT_TRUE(erased->taken);
    EXPECT_EQ(Ask("node PopupProfile/inputField")["text"], "Ann");
}

TEST_F(HeadlessGame, BadShotsClicksDragsAndWheelsAreNamedErrorsThatWriteNothing) {
    Open();
    // Several cases sit right at a limit: x runs from 0 to 269, so 270 is the first value outside,
    // and 10001 notches is one more than allowed. The drag starts inside and ends at row 600, past
    // the last row, 584, so its end point has to be checked as well.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"click", "click needs a window pixel"},
        {"click 10", "click needs a window pixel"},
        {"click 1.5 2", "click needs a window pixel"},
        {"click 270 10", "outside the 270x585 window"},
        {"click -1 10", "outside the 270x585 window"},
        {"drag 10 10 10 600", "leaves the 270x585 window"},
        {"wheel 10 10 10001", "notches N from -10000 to 10000"},
        {"wheel 10 10 -2000000000", "notches N from -10000 to 10000"},
        {"wheel 10 600 1", "outside the 270x585 window"},
        {"shot", "shot needs one name"},
        {"shot ../outside", "shot needs one name"},
        {"shot .hidden", "shot needs one name"},
        {"shot a b", "shot needs one name"},
    };
    for (const auto& c : cases) {
        // Empties the output first, so that what is parsed below is the answer to this line alone.
        out_.str({});
        // The second argument is the line's number in the script, and the answer has to carry it
        // back so that a script's writer can find the mistake.
        EXPECT_FALSE(session_->Line(c.line, 7)) << c.line;
        auto answer = engine::ParseJson(out_.str());
        ASSERT_TRUE(answer.ok()) << c.line << ": " << out_.str();
        EXPECT_EQ(answer.value()["line"], 7) << c.line;
        EXPECT_NE(answer.value()["error"].get<std::string>().find(c.says), std::string::npos)
            << c.line << ": " << out_.str();
    }
    EXPECT_FALSE(fs::exists(tmp_ / "outside.png"));
    // Either outcome is fine, a folder never made or one left empty, as long as no refused shot
    // wrote into it.
    EXPECT_TRUE(!fs::exists(tmp_ / "data-shots") || fs::is_empty(tmp_ / "data-shots"));
    // The session goes on after a bad line, as the script runner's own errors leave it.
    EXPECT_EQ(Ask("shot fine")["shot"], "fine");
    EXPECT_TRUE(fs::exists(tmp_ / "data-shots" / "fine.png"));
}

TEST_F(HeadlessGame, TheTourForScreenshotsPlaysToItsEnd) {
    // The screenshots of the README come from this script; a renamed button or a changed flow
    // must show here, not as a missing picture later.
    Open();
    std::ifstream tour(std::string(BOLTWISE_RESOURCES_DIR) + "/demo/tour.play");
    ASSERT_TRUE(tour) << "resources/demo/tour.play";
    std::vector<std::string> shots;
    int number = 0;
    for (std::string line; std::getline(tour, line);) {
        out_.str({});
        // The lines build on each other in one session, so the first that fails ends the test
        // instead of setting off a row of later errors. The number counts from 1, as an editor
        // does.
        ASSERT_TRUE(session_->Line(line, ++number)) << "line " << number << ": " << out_.str();
        // Finding "shot " at position 0 is a test for the prefix, and its five characters are then
        // cut off: "shot level" gives "level".
        if (line.rfind("shot ", 0) == 0) {
            shots.push_back(line.substr(5));
        }
    }
    ASSERT_FALSE(shots.empty());
    // Starts empty, so the first comparison also fails for a picture file without content. After
    // that each shot is compared with its direct neighbour; the same picture may well come back
    // later in the tour.
    std::string previous;
    for (const std::string& shot : shots) {
        std::ifstream file(tmp_ / "data-shots" / (shot + ".png"), std::ios::binary);
        ASSERT_TRUE(file) << shot;
        std::string picture{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_NE(picture, previous) << shot << " shows the same as the shot before it";
        previous = std::move(picture);
    }
}

TEST_F(HeadlessGame, TheSameScriptDrawsTheSamePictures) {
    const std::string script[] = {"wait 3", "shot level", "tap-stick 0", "wait 0.2", "shot lifted"};
    std::vector<std::string> pictures;
    for (const std::string name : {"first", "second"}) {
        // Opening again under another name gives the second run its own data folder, so no
        // progress saved by the first can change what it draws.
        Open(name);
        for (const auto& line : script) {
            Ask(line);
        }
        for (const std::string shot : {"level", "lifted"}) {
            std::ifstream file(tmp_ / (name + "-shots") / (shot + ".png"), std::ios::binary);
            // The pictures are stored run by run: 0 and 1 are the first run's level and lifted
            // nut, 2 and 3 the second run's. The comparisons after the loops rely on this order.
            pictures.emplace_back(std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>());
            // A file that is missing reads as an empty string, and two empty strings would compare
            // as equal, so the size is checked here first.
            EXPECT_GT(pictures.back().size(), 1000u) << name << "/" << shot;
        }
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of two whole PNG files.
    EXPECT_TRUE(pictures[0] == pictures[2]) << "the level differs between two runs";
    EXPECT_TRUE(pictures[1] == pictures[3]) << "the lifted nut differs between two runs";
    // And the pictures follow the game: lifting a nut changes what is drawn.
    EXPECT_FALSE(pictures[0] == pictures[1]);
}

TEST_F(HeadlessGame, ALabelIsDrawnInsideItsRectangleInItsColour) {
    Open();
    StartLevelOne();
    boltwise::MainScene& main = *session_->CurrentLaunch()->Main();
    engine::ui::Node& level = *main.UI().uiPlaying->textLevel;
    ASSERT_TRUE(level.ActiveInHierarchy());
    engine::ui::Label& label = *level.GetLabel();
    // A colour no theme or picture of the play screen uses.
    label.color = engine::Color{1, 0, 1, 1};
    const engine::ui::Canvas& canvas = main.Canvas();
    const engine::ui::Rect r = level.CanvasRect();
    const float s = canvas.ScaleFactor();
    // The label's rectangle turned into window pixels, with the vertical axis flipped because the
    // canvas counts upwards.
    const SDL_Rect box{static_cast<int>(r.x * s),
                       static_cast<int>(canvas.ScreenSize().y - (r.y + r.height) * s),
                       static_cast<int>(r.width * s), static_cast<int>(r.height * s)};
    // Counts the magenta pixels on one side of the box's edge, inside for true and outside for
    // false. Two calls on the same frame thus cover the whole surface without counting a pixel
    // twice.
    auto magentaInside = [&](bool inside) {
        SDL_Surface* surface = session_->Surface();
        int count = 0;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                const SDL_Point p{x, y};
                if (SDL_PointInRect(&p, &box) != inside) {
                    continue;
                }
                const Uint32 pixel =
                    static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
                Uint8 red = 0, green = 0, blue = 0;
                SDL_GetRGB(pixel, surface->format, &red, &green, &blue);
                // The comparison adds 1 or 0. Its limits let in the softened edges of the strokes
                // as long as they are mostly magenta, and a green below 60 keeps white and pale
                // greys out.
                count += red > 200 && blue > 200 && green < 60;
            }
        }
        return count;
    };
    // The label is changed directly, without a script line, so it shows just after the next
    // DrawFrame. The same goes for clearing it below.
    label.text = "Level 88";
    session_->DrawFrame();
    const int drawn = magentaInside(true);
    EXPECT_GT(drawn, 20) << "the text's strokes are in the label's colour";
    EXPECT_EQ(magentaInside(false), 0) << "and stay inside its rectangle";
    label.text.clear();
    session_->DrawFrame();
    // The counterpart to the first count: if magenta were still there, it would have come from
    // something other than the text.
    EXPECT_EQ(magentaInside(true), 0) << "with no text the colour is gone";
}

TEST_F(HeadlessGame, APictureFileOnTheBackgroundShowsBehindTheBoard) {
    Open();
    StartLevelOne();
    // The picture is one flat colour, so its pixels stay the same however it is scaled or cropped
    // to a window of another shape.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 9, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 30, 200, 90, 255));
    const fs::path file = tmp_ / "green.bmp";
    ASSERT_EQ(SDL_SaveBMP(picture, file.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(picture);
    // The pointer is fetched once and read after several frames, so the test relies on the session
    // drawing into the same surface throughout.
    const SDL_Surface* surface = session_->Surface();
    auto share = [&](Uint8 r, Uint8 g, Uint8 b) {
        const Uint32 want = SDL_MapRGB(surface->format, r, g, b);
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        int count = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            // The mask leaves out the top byte, so just the lower 24 bits of the two pixel values
            // are compared.
            count += (pixels[i] & 0xFFFFFF) == (want & 0xFFFFFF) ? 1 : 0;
        }
        return static_cast<double>(count) / (kWidth * kHeight);
    };
    boltwise::MainScene& main = *session_->CurrentLaunch()->Main();
    main.UI().SetBackground("file:" + file.string());
    session_->DrawFrame();
    // The window has 157950 pixels, so a share of 0.3 means more than 47385 of them. The board and
    // the buttons cover part of the picture, which is why the bound is far below 1.
    EXPECT_GT(share(30, 200, 90), 0.3) << "the picture does not show";
    const Json columns = Ask("state")["columns"];
    // The middle of the first column, from its x, y, width and height. A nut or the bolt is drawn
    // there, so the picture's colour must not show through.
    const int x = columns[0][0].get<int>() + columns[0][2].get<int>() / 2;
    const int y = columns[0][1].get<int>() + columns[0][3].get<int>() / 2;
    const Uint32 middle = static_cast<const Uint32*>(surface->pixels)[y * kWidth + x];
    EXPECT_NE(middle & 0xFFFFFF, SDL_MapRGB(surface->format, 30, 200, 90) & 0xFFFFFF)
        << "the board is drawn over the picture";

    // A file that does not load leaves the frame's own backdrop where the picture would be.
    main.UI().SetBackground("file:" + (tmp_ / "none.png").string());
    session_->DrawFrame();
    // Exactly zero, so the picture loaded before must not linger when its replacement fails. The
    // next check finds the backdrop's own colour in its place, with the same bound as the picture
    // had.
    EXPECT_EQ(share(30, 200, 90), 0);
    EXPECT_GT(share(28, 34, 52), 0.3);
}

}  // namespace
}  // namespace app
