// The game at every window shape a player may give it, from tall phones to desktop landscape:
// what a finger or the mouse can reach stays inside the window, off the board's columns and off
// each other, on the home screen, the play screen of a wide late level and its popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Node.h"
#include "tests/app/HeadlessFixture.h"
#include "tests/support/RunCommand.h"

namespace app {
namespace {

using engine::Json;

/// 14 columns of 12 colours: the widest board of the early catalogue.
constexpr int kWideLevel = 642;
constexpr const char* kNow = "20270105120000";

/// A window-pixel rectangle [x, y, w, h] of an answer; overlapping reads the same with y down.
engine::ui::Rect RectOf(const Json& r) {
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

bool Inside(const engine::ui::Rect& r, engine::Vec2 window) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= window.x && r.y + r.height <= window.y;
}

struct Shape {
    engine::Vec2 size;
    /// Whether to wait on the play screen until the in-game offer has slid in: a long wait of
    /// drawn frames, so only on the shapes where the board stands nearest the offer's corner.
    bool offer;
};

class WindowShapes : public HeadlessFixture, public testing::WithParamInterface<Shape> {
protected:
    WindowShapes() : HeadlessFixture("boltwise-shapes") {}

    /// A player who has reached the wide level, prepared as `save launch` and `save set` do.
    void OpenAtWideLevel() {
        const std::string tool = testsupport::ShellQuote(BOLTWISE_TOOLS_PATH) +
                                 " save --data-dir " +
                                 testsupport::ShellQuote((tmp_ / "data").string());
        ASSERT_EQ(
            testsupport::RunCommand(tool + " launch --now " + kNow + " >/dev/null 2>&1").exitCode,
            0);
        ASSERT_EQ(testsupport::RunCommand(tool + " set level " + std::to_string(kWideLevel) +
                                          " >/dev/null 2>&1")
                      .exitCode,
                  0);
        OpenSession(Options("data", kNow, GetParam().size));
    }

    /// Every control listed now is inside the window and none lies over another; with no popup
    /// open, none lies over a column either.
    void ExpectControlsFit(const std::string& where) {
        SCOPED_TRACE(where);
        const Json buttons = Ask("buttons");
        const Json state = Ask("state");
        ASSERT_EQ(buttons["buttons"].size(), buttons["rects"].size());
        ASSERT_FALSE(buttons["buttons"].empty()) << "something to press";
        std::vector<std::pair<std::string, engine::ui::Rect>> controls;
        for (std::size_t i = 0; i < buttons["buttons"].size(); ++i) {
            controls.emplace_back(buttons["buttons"][i].get<std::string>(),
                                  RectOf(buttons["rects"][i]));
        }
        const engine::Vec2 window = GetParam().size;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& [name, rect] = controls[i];
            EXPECT_TRUE(Inside(rect, window)) << name << " leaves the window";
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(rect.Overlaps(controls[j].second))
                    << name << " lies over " << controls[j].first;
            }
            // A popup dims the board and takes every tap over it: only the screen's own
            // controls must keep off the columns.
            if (!state["popups"].empty()) {
                continue;
            }
            for (const Json& column : state.value("columns", Json::array())) {
                EXPECT_FALSE(rect.Overlaps(RectOf(column))) << name << " lies over a column";
            }
        }
    }
};

TEST_P(WindowShapes, EveryControlFitsTheHomeScreenThePlayScreenAndTheirPopups) {
    OpenAtWideLevel();
    Ask("wait 5");
    ExpectControlsFit("home");
    ASSERT_EQ(Ask("tap HomeUI/btnShop")["taken"], true);
    Ask("wait 1");
    ExpectControlsFit("shop");
    ASSERT_EQ(Ask("tap PopupShop/OnClickBack")["taken"], true);
    Ask("wait 1");
    ASSERT_EQ(Ask("tap HomeUI/objBtnPlay")["taken"], true);
    // Long enough for the board to have dropped in, or for the in-game offer to have slid in.
    Ask(GetParam().offer ? "wait 22" : "wait 4");
    const Json state = Ask("state");
    ASSERT_EQ(state["level"], kWideLevel);
    ASSERT_EQ(state["columns"].size(), 14u);
    ExpectControlsFit("play");
    ASSERT_EQ(Ask("tap UIManager/ButtonSetting")["taken"], true);
    Ask("wait 1");
    ExpectControlsFit("settings");
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowShapes,
                         testing::Values(Shape{{540, 1170}, true}, Shape{{1080, 1920}, true},
                                         Shape{{1170, 2532}, false}, Shape{{768, 1024}, true},
                                         Shape{{1200, 1400}, false}, Shape{{1300, 1385}, false},
                                         Shape{{1600, 1200}, false}, Shape{{1920, 1080}, false}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.size.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.size.y));
                         });

}  // namespace
}  // namespace app
