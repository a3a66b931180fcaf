// The single owner of the main scene's interface: the two screens and the top bar, every
// popup, the input masks, the win sequence back home, the retry, gem grants and floating
// messages, and whether a tap may reach the board.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/PlayScreens.h"
#include "board/SceneServices.h"
#include "engine/LifetimeToken.h"
#include "engine/Math.h"
#include "engine/Pool.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class Database;
class LeaderBoardDataSO;
class DiamondEffect;
class Earnings;
class GameManager;
class HomeUI;
class ItemEffect;
class PanelVictoryStep;
class PlayUI;
class PopupAdventure;
class PopupDailyBonus;
class PopupDailyReward;
class PopupEndGame;
class PopupFreeGem;
class PopupGetMoreHeart;
class PopupLevelHard;
class PopupListLevel;
class PopupMoreItem;
class PopupProfile;
class PopupRank;
class PopupRating;
class PopupReplay;
class PopupRewardChest;
class PopupRewardLeague;
class PopupRewardTheme;
class PopupSaveProblem;
class PopupSetting;
class PopupShop;
class PopupStartLevel;
class PopupTutorialRank;
class PopupUnlockItem;
class PopupView;
class PopupWeeklyRun;
class PopupWeeklyTutorial;
class PopupWin;
class SoundManager;
class UITop;
class Vibration;

class UIManager final : public PlayScreens {
public:
    /// The canvas size every layout is authored for, portrait.
    static constexpr engine::Vec2 kReferenceResolution{1080, 1920};
    /// Seconds between a popup closing and the next one waiting its turn opening.
    static constexpr double kNextPopupDelay = 0.25;

    /// Creation work: builds every screen, popup and mask under the canvas root and adapts the
    /// canvas to the screen's aspect. `manager` is set by the scene once the play controller
    /// exists, before any start work runs.
    UIManager(SceneServices& services, SoundManager& soundManager, Vibration& vibration);
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    SceneServices& services;
    SoundManager& soundManager;
    Vibration& vibration;
    Database& database;
    GameManager* manager = nullptr;

    // Screens and the top bar.
    /// The league's logic; null when its data could not be read, and then the league is off.
    std::unique_ptr<LeaderBoardDataSO> leaderBoardData;
    std::unique_ptr<HomeUI> uiHome;
    std::unique_ptr<PlayUI> uiPlaying;
    std::unique_ptr<UITop> uiTop;
    std::unique_ptr<DiamondEffect> diamondEffect;
    std::unique_ptr<ItemEffect> particleImage;
    std::unique_ptr<PanelVictoryStep> objNextStep;
    std::unique_ptr<Earnings> earnings;

    // Popups.
    std::unique_ptr<PopupRating> popupRating;
    std::unique_ptr<PopupSetting> popupSetting;
    std::unique_ptr<PopupShop> popupShop;
    std::unique_ptr<PopupRewardChest> popupRewardChest;
    std::unique_ptr<PopupRewardTheme> popupRewardTheme;
    std::unique_ptr<PopupEndGame> popupEndGame;
    std::unique_ptr<PopupFreeGem> popupFreeGem;
    std::unique_ptr<PopupMoreItem> popupMoreItem;
    std::unique_ptr<PopupDailyBonus> popupDailyBonus;
    std::unique_ptr<PopupStartLevel> popupStartLevel;
    std::unique_ptr<PopupDailyReward> popupDailyReward;
    std::unique_ptr<PopupUnlockItem> popupUnlockItem;
    std::unique_ptr<PopupWeeklyRun> popupWeeklyRun;
    std::unique_ptr<PopupWeeklyTutorial> popupWeeklyTutorial;
    std::unique_ptr<PopupProfile> popupProfile;
    std::unique_ptr<PopupRank> popupRank;
    std::unique_ptr<PopupTutorialRank> popupTutorialRank;
    std::unique_ptr<PopupRewardLeague> popupRewardLeague;
    std::unique_ptr<PopupGetMoreHeart> popupGetMoreHeart;
    std::unique_ptr<PopupReplay> popupReplay;
    std::unique_ptr<PopupWin> popupWin;
    std::unique_ptr<PopupLevelHard> popupLevelHard;
    std::unique_ptr<PopupListLevel> popupListLevel;
    std::unique_ptr<PopupAdventure> popupAdventure;
    /// Over everything else: progress that is not kept must never go unseen.
    std::unique_ptr<PopupSaveProblem> popupSaveProblem;

    // Scene objects of its own.
    engine::ui::Node* imgBG = nullptr;
    engine::ui::Node* imgBGPC = nullptr;
    engine::ui::Node* guideHand1 = nullptr;
    engine::ui::Node* guideHand2 = nullptr;
    engine::ui::Node* textDiamond = nullptr;
    engine::ui::Node* maskItemShuffle = nullptr;
    engine::ui::Node* goMask = nullptr;
    engine::ui::Node* tfText = nullptr;

    bool isPlaying = false;
    bool isItemShuffleSelecting = false;
    bool canClickHop = true;
    bool initDone = false;
    int countRetry = 0;

    /// Start work, after the record has been read.
    void Start();

    // Screen switching.
    void ShowUIHome() override;
    void ShowUIPlay() override;
    void HideUI();

    // Popups.
    void ShowPopup(PopupView& popup);
    void HidePoup(PopupView& popup);
    /// Runs `open` now when no popup is open, else once the last open one has closed: a popup
    /// the game opens by itself never lands on top of another. Queued ones open in turn.
    void OpenInTurn(std::function<void()> open);
    /// Each frame: the first waiting popup opens once none has been open for a moment.
    void OpenNextWaitingPopup(double deltaTime);
    /// Leaving a screen for the other one: the click, board taps allowed, the screen off.
    void HidePoup(HomeUI& screen);
    void HidePoup(PlayUI& screen);
    /// The open popups, in the order they opened.
    std::vector<const PopupView*> OpenPopups() const;

    // Buttons and actions of the manager.
    void ButtonSetting();
    void ButtonRetry();
    void ButtonItemShuffleOne();
    void AudioClickButton();
    void EarnWin(int wonLevel) override;
    void ShowNextStep() override;
    void HideNextStep();
    void CompletedLevel();
    void ActionNextLevel(bool canShowRate);
    void ActionNextAdventure();
    void ShowNextAction();

    // Gems and messages.
    /// Credits and stores the whole grant at once, then shows it flying onto the counter.
    void GetGem(std::string_view placement, int count);
    void SetTextGem(int count, std::string_view placement);
    /// The counter shows the record's gems less those still flying to it.
    void SetTextDiamond();
    /// The floating message at a canvas position.
    void ShowText(std::string_view text, engine::Vec2 position, double timeDelay);
    bool IsMouseOverUI(engine::Vec2 canvasPoint) const;

    // The level-1 hand hint.
    void CheckTutorial() override;
    void ButtonGuide() override;

    // What the play controller asks.
    bool CanClickHop() const override;
    bool InitDone() const override { return initDone; }
    void SetInitDone(bool done) override { initDone = done; }
    bool IsItemShuffleSelecting() const override { return isItemShuffleSelecting; }
    void SetMaskShown(bool shown) override;
    void ShowText(std::string_view text, double timeDelay) override;
    void SetBackground(std::string_view sprite) override;
    void ShowPlayContents() override;
    void ShowCounter() override;
    void ShowOutOfCounter(TypeLevel typeLevel) override;
    /// Seconds or moves left on the level being played.
    double CounterValue() const;
    /// The board is on screen for the player to play: the play screen up, no popup over it,
    /// no full-screen ad, the app in the foreground. The level clock runs only then.
    bool BoardPlayable() const;
    /// The app went to the background (or lost focus) or came back.
    void OnApplicationPause(bool paused);
    void ShowNoMove(int index) override;
    void HideNoMove() override;
    void UpdateUIBtnRollback() override;
    void UpdateUIBtnAddStick() override;
    void UpdateUIBtnShufferColor() override;
    void ShowBar(TypeLevel typeLevel) override;

    /// Adds `count` of booster `index` (0 undo, 1 extra bolt, 2 shuffle) under `placement`,
    /// refreshes its play-screen button and flies the booster there from the screen's centre.
    void GrantBooster(int index, int count, std::string_view placement);

    /// `action`, made to do nothing once this manager has gone: for answers that may come
    /// after the scene (an advertisement closing late).
    std::function<void()> Guard(std::function<void()> action) const;
    /// Floating messages on screen now.
    int FloatingTextsShown() const;

    /// Matches the canvas to the screen's width or height by its shape; the front end calls
    /// it again when the window changes size.
    void AdaptCanvas();

private:
    struct FloatingText {
        engine::ui::Node* node = nullptr;
    };

    void BuildTree();
    void BuildOwnNodes();
    void RestartLevel();
    /// Whether the level asked for was laid out on the board.
    bool LevelOnBoard() const;
    void ShowNativeOnActiveScreen();
    void PlaceGuideHands();
    /// Where column `index` stands on the canvas, as the board's camera shows it.
    std::optional<engine::Vec2> ColumnOnCanvas(int index) const;
    void ReleaseText(FloatingText* text);

    engine::ui::Node* root_ = nullptr;
    std::vector<PopupView*> popups_;
    std::vector<std::function<void()>> waitingPopups_;
    /// Seconds without an open popup while some wait their turn.
    double freeFor_ = 0;
    std::unique_ptr<engine::Pool<FloatingText>> texts_;
    engine::LifetimeToken lifetime_;
    /// What the win sequence's steps are scheduled under.
    int winSequence_ = 0;
    bool inBackground_ = false;
};

}  // namespace boltwise
