// The developer panels as a developer meets them on screen: switched on by five taps, driven
// by clicks and typing on what is drawn, never letting a press through to the game under
// them, and leaving the game's own input alone everywhere else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "app/core/HeadlessSession.h"
#include "app/dev/DevPanels.h"
#include "engine/Json.h"
#include "game/DeveloperTools.h"
#include "game/Launch.h"
#include "runner/PlayRunner.h"
#include "tests/app/HeadlessFixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// Wide enough for the panel's rows to lay out as a developer's window shows them.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;

class DevPanelsOnScreen : public HeadlessFixture {
protected:
    DevPanelsOnScreen() : HeadlessFixture("boltwise-app-dev") {
        OpenSession(Options("data", "20261228090000", engine::Vec2{kWidth, kHeight}));
    }

    /// Level 1 in play, then the settings popup's hidden control tapped five times.
    void SwitchPanelOn() {
        Ask("wait 5");
        Ask("tap UIManager/ButtonSetting");
        Ask("wait 1");
        for (int i = 0; i < 5; ++i) {
            Ask("tap PopupSetting/ClickCheat");
        }
        Ask("wait 1");
    }

    /// Where the panels drew `name` in the last frame.
    std::optional<Json> Control(const std::string& name) {
        const Json buttons = Ask("buttons");
        for (const Json& control : buttons["panels"]) {
            if (control["name"] == name) {
                return std::optional<Json>(std::in_place, control["rect"]);
            }
        }
        return std::nullopt;
    }

    /// A click in the middle of the control `name`; fails the test when it is not drawn.
    Json ClickControl(const std::string& name) {
        const std::optional<Json> rect = Control(name);
        EXPECT_TRUE(rect) << name << " is not drawn";
        return rect ? Ask("click " + CentreOf(*rect)) : Json();
    }

    boltwise::DeveloperTools& Tools() {
        boltwise::DeveloperTools* tools = session_->Runner().Dev().Tools();
        EXPECT_NE(tools, nullptr);
        return *tools;
    }

    SDL_Color PixelAt(int x, int y) {
        session_->DrawFrame();
        SDL_Surface* surface = session_->Surface();
        Uint32 value = 0;
        SDL_LockSurface(surface);
        value = static_cast<const Uint32*>(
            surface->pixels)[static_cast<std::size_t>(y) * (surface->pitch / 4) + x];
        SDL_UnlockSurface(surface);
        SDL_Color colour{};
        SDL_GetRGBA(value, surface->format, &colour.r, &colour.g, &colour.b, &colour.a);
        return colour;
    }
};

TEST_F(DevPanelsOnScreen, FiveTapsOpenThePanelAndItsClicksJumpSolveAndStepOnTheBoard) {
    Ask("wait 5");
    // Before the switch the panels draw nothing a press could land on.
    EXPECT_TRUE(Ask("buttons")["panels"].empty());
    SwitchPanelOn();
    ASSERT_TRUE(Control("DeveloperPanel/GotoLevel"));

    EXPECT_EQ(ClickControl("DeveloperPanel/inputFieldLevel")["panel"], true);
    const Json typed = Ask("type 5");
    EXPECT_EQ(typed["panel"], true);
    EXPECT_EQ(Tools().Panel().inputFieldLevel, "5");
    const Json jumped = ClickControl("DeveloperPanel/GotoLevel");
    EXPECT_EQ(jumped["control"], "DeveloperPanel/GotoLevel");
    EXPECT_EQ(jumped["done"], true);
    Ask("wait 3");
    EXPECT_EQ(Ask("state")["level"], 5);

    EXPECT_EQ(ClickControl("DeveloperPanel/InitGameSolver")["done"], true);
    ASSERT_TRUE(Tools().Panel().solution);
    const std::size_t moves = Tools().Panel().solution->moves.size();
    ASSERT_GT(moves, 1u);
    for (std::size_t step = 0; step < moves; ++step) {
        const Json stepped = ClickControl("DeveloperPanel/StepSolution");
        ASSERT_EQ(stepped["done"], true) << "step " << step << ": " << stepped.dump();
        Ask("wait 1");
    }
    EXPECT_EQ(Ask("state")["gameState"], "WIN");
}

TEST_F(DevPanelsOnScreen, AFailedOperationAnswersWhyAndChangesNothing) {
    SwitchPanelOn();
    ClickControl("DeveloperPanel/inputFieldLevel");
    Ask("type x4");
    // Backspace edits the panel's field, not the game.
    Ask("key Backspace");
    EXPECT_EQ(Tools().Panel().inputFieldLevel, "x");
    const Json refused = ClickControl("DeveloperPanel/GotoLevel");
    EXPECT_EQ(refused["done"], false);
    EXPECT_FALSE(refused["why"].get<std::string>().empty());
    EXPECT_EQ(Ask("state")["level"], 1);
}

TEST_F(DevPanelsOnScreen, PressesOnThePanelNeverReachTheGameAndOthersStillDo) {
    SwitchPanelOn();
    // The settings popup stays open under the panel: a click on one of its buttons that the
    // panel covers is the panel's; one beside the panel still reaches the popup.
    const Json buttons = Ask("buttons");
    ASSERT_FALSE(buttons["panelWindows"].empty());
    const Json& panel = buttons["panelWindows"][0]["rect"];
    auto inside = [&panel](const Json& rect) {
        const int x = rect[0].get<int>() + rect[2].get<int>() / 2;
        const int y = rect[1].get<int>() + rect[3].get<int>() / 2;
        return x >= panel[0].get<int>() && x < panel[0].get<int>() + panel[2].get<int>() &&
               y >= panel[1].get<int>() && y < panel[1].get<int>() + panel[3].get<int>();
    };
    std::optional<Json> covered;
    std::optional<Json> close;
    for (std::size_t i = 0; i < buttons["buttons"].size(); ++i) {
        const Json& rect = buttons["rects"][i];
        if (inside(rect) && !covered) {
            covered = rect;
        } else if (!inside(rect) && buttons["buttons"][i] == "PopupSetting/ClosePopup") {
            close = rect;
        }
    }
    ASSERT_TRUE(covered) << buttons.dump();
    ASSERT_TRUE(close) << buttons.dump();
    const Json onPanel = Ask("click " + CentreOf(*covered));
    EXPECT_EQ(onPanel["panel"], true);
    EXPECT_FALSE(onPanel.contains("tap"));
    const Json popups = Ask("state")["popups"];
    EXPECT_NE(std::find(popups.begin(), popups.end(), "PopupSetting"), popups.end());
    const Json onGame = Ask("click " + CentreOf(*close));
    EXPECT_EQ(onGame["tap"], "PopupSetting/ClosePopup");
    EXPECT_EQ(onGame["taken"], true);
}

TEST_F(DevPanelsOnScreen, ClosedPanelLeavesItsShowButtonWhichTheMKeySilences) {
    SwitchPanelOn();
    EXPECT_EQ(ClickControl("DeveloperPanel/CloseCheat")["control"], "DeveloperPanel/CloseCheat");
    EXPECT_FALSE(Control("DeveloperPanel/GotoLevel"));
    ASSERT_TRUE(Control("DeveloperPanel/ClickShowCheat"));
    EXPECT_EQ(Ask("key M")["panel"], true);
    ClickControl("DeveloperPanel/ClickShowCheat");
    EXPECT_FALSE(Control("DeveloperPanel/GotoLevel"));
    Ask("key M");
    ClickControl("DeveloperPanel/ClickShowCheat");
    EXPECT_TRUE(Control("DeveloperPanel/GotoLevel"));
}

TEST_F(DevPanelsOnScreen, TheMaskEditorsCellsTurnGreenWhenClicked) {
    SwitchPanelOn();
    ClickControl("DeveloperPanel/ShowAdventureCheat");
    EXPECT_EQ(Tools().Panel().tabs[boltwise::DeveloperPanel::AdventureTab], true);
    const std::optional<Json> cell = Control("UIAdventure/SwapCell 10");
    ASSERT_TRUE(cell);
    const int x = (*cell)[0].get<int>() + (*cell)[2].get<int>() / 2;
    const int y = (*cell)[1].get<int>() + (*cell)[3].get<int>() / 2;
    const SDL_Color before = PixelAt(x, y);
    EXPECT_GT(before.r, 200);
    EXPECT_EQ(ClickControl("UIAdventure/SwapCell 10")["done"], true);
    EXPECT_EQ(Tools().Adventure().cells[10].valueCell, 1);
    EXPECT_EQ(Tools().Adventure().cells[9].valueCell, 0);
    Ask("wait 0.1");
    const SDL_Color after = PixelAt(x, y);
    EXPECT_LT(after.r, 60);
    EXPECT_GT(after.g, 200);
}

TEST_F(DevPanelsOnScreen, TheAdTableShowsEveryNetworkAndItsShowButtonsAskForAds) {
    SwitchPanelOn();
    // Far enough into the game for interstitials to be allowed.
    Ask("dev inputFieldLevel 30");
    Ask("dev GotoLevel");
    EXPECT_EQ(ClickControl("DeveloperPanel/OnOFFDebugAds")["done"], true);
    Ask("wait 1");
    boltwise::IAATableGUI* table = Tools().AdTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->labelContent.Get(table->numRows - 1, 0), "Amazon");
    // MAX's interstitial cell names its ad unit, cut: the default document's id never whole.
    EXPECT_EQ(table->labelContent.Get(0, 0), "ADMAX");
    EXPECT_EQ(table->labelContent.Get(0, 2).rfind("b7e2c...\n", 0), 0u)
        << table->labelContent.Get(0, 2);
    for (int row = 0; row < table->numRows; ++row) {
        for (int column = 0; column < boltwise::IAATableGUI::numCols; ++column) {
            EXPECT_EQ(table->labelContent.Get(row, column).find("b7e2c41f09d35a68"),
                      std::string::npos);
        }
    }
    for (int column = 1; column <= 4; ++column) {
        EXPECT_TRUE(Control("IAATableGUI/Show " + std::to_string(column))) << column;
    }
    // The table sits in the top-left corner and fits the window.
    const std::optional<Json> banner = Control("IAATableGUI/Show 4");
    ASSERT_TRUE(banner);
    EXPECT_LE((*banner)[0].get<int>() + (*banner)[2].get<int>(), kWidth);
    Ask("wait 2");
    // The interval cell lets the next interstitial come at once.
    EXPECT_EQ(ClickControl("IAATableGUI/PressInterval")["done"], true);
    const Json shown = ClickControl("IAATableGUI/Show 2");
    EXPECT_EQ(shown["done"], true);
    Ask("wait 2");
    EXPECT_FALSE(Ask("state")["ad"].is_null());
}

TEST_F(DevPanelsOnScreen, TheColourPickAndTheLightReachTheBoardsLook) {
    SwitchPanelOn();
    EXPECT_EQ(DevPanels::LookOf(&Tools()), BoardLook::Default());
    Ask("dev ShowColorCheat");
    Ask("dev UIColor/dropdown 3");
    Ask("dev UIColor/ChangeColorMesh");
    ClickControl("UIColor/ShowColor 0");
    EXPECT_TRUE(Control("UIColor/ChangeColorFlex"));
    Ask("dev UIColor/ChangeColorFlex RGBA(0.620, 0.180, 0.820, 1.000)");
    // Option 3 is the red nuts' colour, material 1; the others keep the shipped look.
    const BoardLook look = DevPanels::LookOf(&Tools());
    EXPECT_EQ(look.materials[1].base, (Rgb{158, 46, 209}));
    EXPECT_EQ(look.materials[0], BoardLook::Default().materials[0]);
    EXPECT_FALSE(look.extraLight);
    Ask("dev ShowLevelCheat");
    ClickControl("DeveloperPanel/OnOFFLight");
    EXPECT_TRUE(DevPanels::LookOf(&Tools()).extraLight);
}

TEST_F(DevPanelsOnScreen, TheSolversFolderIsStoredOnlyOnceTypingEnds) {
    SwitchPanelOn();
    ClickControl("DeveloperPanel/FolderLevel");
    Ask("key End");
    Ask("type Hard");
    // While the field types, the record still holds the folder the solver reads.
    EXPECT_EQ(Tools().Cheat().folderLevel, "Level");
    const Json entered = Ask("key Return");
    EXPECT_EQ(entered["control"], "DeveloperPanel/FolderLevel");
    EXPECT_EQ(entered["done"], true);
    EXPECT_EQ(Tools().Cheat().folderLevel, "LevelHard");
}

TEST_F(DevPanelsOnScreen, ADragAcrossTheAdTableResizesItsCells) {
    SwitchPanelOn();
    Ask("dev OnOFFDebugAds");
    Ask("wait 1");
    ASSERT_NE(Tools().AdTable(), nullptr);
    const float width = Tools().AdTable()->cellWidth;
    // From the title cell, which is no button, leftwards: the cells narrow by the table's own
    // pixels, the window showing it at about half size.
    const Json dragged = Ask("drag 200 15 100 15");
    EXPECT_EQ(dragged["panel"], true);
    EXPECT_LT(Tools().AdTable()->cellWidth, width - 100);
    EXPECT_EQ(Tools().AdTable()->textSize, static_cast<int>(Tools().AdTable()->cellWidth / 6));
}

}  // namespace
}  // namespace app
