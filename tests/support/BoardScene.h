// A board under the real interface, on the scene rig: the game built over inline levels and
// round scene values, a level started from the home screen as a player starts it, and the
// frames, taps and reads a board test needs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Popup/HomeUI.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupUnlockItem.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "board/HopManager.h"
#include "board/StickManager.h"
#include "engine/ui/Node.h"
#include "tests/support/BoardLevels.h"
#include "tests/support/SceneRig.h"

namespace boltwise::testing {

class BoardScene : public ::testing::Test {
protected:
    explicit BoardScene(engine::Vec2 screen = MainScene::kDefaultScreen) : screen_(screen) {}

    /// The options a board test's game is built with: `levels` (text by number) as the only
    /// level files, `values` as the scene's, the screen of the fixture.
    RigOptions Options(const std::map<int, std::string>& levels) const {
        RigOptions options;
        options.screen = screen_;
        options.files["Config/Scene.json"] = SceneValuesText(values);
        for (const auto& [no, text] : levels) {
            options.files[LevelPath(no)] = text;
        }
        return options;
    }

    /// The game built over `levels`, landed on the home screen with the record `prepare`
    /// leaves (a player who has launched before).
    void Launch(const std::map<int, std::string>& levels,
                const std::function<void(GameData&)>& prepare = {}) {
        LaunchWith(Options(levels), prepare);
    }

    void LaunchWith(RigOptions options, const std::function<void(GameData&)>& prepare = {}) {
        rig = std::make_unique<SceneRig>(std::move(options));
        rig->LaunchHome(prepare);
        Bind();
    }

    /// Level `no` written from `columns`, the game launched over it, and the level started
    /// from the home screen until the board takes taps.
    void Play(int no, Board columns, TypeLevel type = TypeLevel::None, int valueMode = 0) {
        Launch({{no, LevelText(no, std::move(columns), type, valueMode)}});
        StartLevel(no);
    }

    /// From the home screen, `no` made the record's level and Play tapped, until the board
    /// takes taps. The booster handed over on its unlock level is taken, as a player takes it.
    void StartLevel(int no) {
        TapPlay(no);
        ASSERT_TRUE(rig->RunUntil(
            [&] { return rig->BoardReady() || rig->UI().popupUnlockItem->IsOpen(); }, 10))
            << "level " << no << " never began";
        if (rig->UI().popupUnlockItem->IsOpen()) {
            ASSERT_TRUE(rig->Tap("PopupUnlockItem/GetIt").taken);
        }
        ASSERT_TRUE(rig->RunUntil([&] { return rig->BoardReady(); }, 10))
            << "level " << no << " never began";
        ASSERT_EQ(game->currentLevel.no, no);
    }

    /// Play tapped on the home screen with `no` as the record's level; no frame after it.
    void TapPlay(int no) {
        rig->Record().level = no;
        ASSERT_TRUE(rig->RunUntil(
            [&] { return rig->Scene().Canvas().Probe(*rig->UI().uiHome->objBtnPlay).taken; }, 10))
            << "Play cannot be tapped";
        ASSERT_TRUE(rig->Tap("HomeUI/objBtnPlay").taken);
    }

    /// The frames of `seconds`.
    void Step(double seconds) { rig->Run(seconds); }

    /// Frames until no nut is moving (or `limit` seconds have passed).
    void Settle(double limit = 5) {
        rig->RunUntil([&] { return !AnyNutMoving(); }, limit);
    }

    bool AnyNutMoving() {
        for (const StickManager* stick : game->Sticks()) {
            for (const HopManager* hop : stick->hops) {
                if (rig->Scene().Tweens().IsTweening(hop)) {
                    return true;
                }
            }
        }
        return false;
    }

    /// A finger on column `index`; true when the board took it.
    bool Tap(int index) { return rig->TapColumn(index); }
    void Move(int from, int to) {
        Tap(from);
        Tap(to);
    }

    /// A tap on a node by its "Owner/field" name that must be taken.
    void Press(std::string_view path) {
        const auto tap = rig->Tap(path);
        EXPECT_TRUE(tap.taken) << path << ": " << tap.why;
    }

    /// The board as the rules see it, TypeHop values per column.
    Board BoardTypes() const { return game->Board().ToSavedSticks(); }
    /// The same read from the nut objects.
    Board NutTypes() const {
        Board out;
        for (const StickManager* stick : game->Sticks()) {
            std::vector<int> column;
            for (const HopManager* hop : stick->hops) {
                column.push_back(static_cast<int>(hop->typeHop));
            }
            out.push_back(column);
        }
        return out;
    }

    std::vector<std::string> ToastHistory() const { return world->Toast().History(); }

    /// The floating messages on show, oldest first.
    std::vector<std::string> TextsShown() {
        std::vector<std::string> texts;
        for (const auto& child : rig->UI().tfText->Children()) {
            if (child->IsActiveSelf() && child->GetLabel() != nullptr) {
                texts.push_back(child->GetLabel()->text);
            }
        }
        return texts;
    }

    /// The no-move panels on show, by index.
    std::vector<int> NoMovePanelsShown() {
        std::vector<int> shown;
        const auto& panels = rig->UI().uiPlaying->objNoMoves;
        for (std::size_t i = 0; i < panels.size(); ++i) {
            if (panels[i]->ActiveInHierarchy()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }

    /// The input mask that swallows every tap is up.
    bool MaskShown() { return rig->UI().goMask->ActiveInHierarchy(); }
    /// The victory panel of a won level is up.
    bool VictoryPanelShown() { return rig->UI().objNextStep->objPopup->ActiveInHierarchy(); }
    /// A move into a dead end raises the mask over the buttons until its message shows.
    void WaitForTheMask() {
        ASSERT_TRUE(rig->RunUntil([&] { return !MaskShown(); }, 3)) << "the mask stays up";
    }
    /// The play screen's counter.
    double Counter() { return rig->UI().CounterValue(); }

    SceneValues values = TestSceneValues();
    std::unique_ptr<SceneRig> rig;
    GameManager* game = nullptr;
    World* world = nullptr;

private:
    void Bind() {
        game = &rig->Game();
        world = &rig->GetWorld();
    }

    engine::Vec2 screen_;
};

}  // namespace boltwise::testing
