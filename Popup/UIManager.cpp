/*
 * Builds the tree of screens, popups and overlays, and moves the player between home, play and the
 * popups. ShowPopup and HidePoup switch board taps and the screens' native parts together, while
 * OpenInTurn queues popups that an update job opens one after another. After a win, ShowNextStep,
 * HideNextStep and CompletedLevel form a timed chain that ShowUIHome can cancel. GetGem stores
 * gems before their icons fly, and the gem label leaves out those still in the air. Jobs run under
 * separate scheduler tags, so that one group can be stopped without the others.
 */
#include "Popup/UIManager.h"

#include <algorithm>
#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "LeaderBoard/LeaderBoardDataSO.h"
#include "PerformanceTracker/GameEvents.h"
#include "Popup/DiamondEffect.h"
#include "Popup/Earnings.h"
#include "Popup/HomeUI.h"
#include "Popup/ItemEffect.h"
#include "Popup/KeyRoles.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PlayLayout.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupAdventure.h"
#include "Popup/PopupDailyBonus.h"
#include "Popup/PopupDailyReward.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/PopupLevelHard.h"
#include "Popup/PopupListLevel.h"
#include "Popup/PopupMoreItem.h"
#include "Popup/PopupProfile.h"
#include "Popup/PopupRank.h"
#include "Popup/PopupRating.h"
#include "Popup/PopupReplay.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupRewardLeague.h"
#include "Popup/PopupRewardTheme.h"
#include "Popup/PopupSaveProblem.h"
#include "Popup/PopupSetting.h"
#include "Popup/PopupShop.h"
#include "Popup/PopupStartLevel.h"
#include "Popup/PopupTutorialRank.h"
#include "Popup/PopupUnlockItem.h"
#include "Popup/PopupWeeklyRun.h"
#include "Popup/PopupWeeklyTutorial.h"
#include "Popup/PopupWin.h"
#include "Popup/UITop.h"
#include "board/BoardView.h"
#include "board/GameManager.h"
#include "board/SoundManager.h"
#include "board/StickManager.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "UIManager";
// Screens at least this wide for their height keep the authored width; narrower ones keep
// the authored height, so tall phones get more room above and below rather than a cut side.
constexpr float kMatchWidthFromRatio = 0.6f;
// The victory panel stands for 2 s and has 1 s to leave, so CompletedLevel asks for its
// interstitial 3 s after ShowNextStep.
constexpr double kShowNextStepSeconds = 2;
constexpr double kHideNextStepSeconds = 1;
constexpr int kRetriesPerInterstitial = 2;

// The floating message's motion.
constexpr float kTextPopScale = 1.1f;
// The pop and the settling take 0.25 s together, well inside the one-second rise.
constexpr double kTextPopTime = 0.05;
constexpr double kTextSettleTime = 0.2;
constexpr float kTextRise = 200;
constexpr double kTextRiseTime = 1;
constexpr double kTextFadeTime = 0.5;

}  // namespace

UIManager::UIManager(SceneServices& services_, SoundManager& soundManager_, Vibration& vibration_)
    : services(services_),
      soundManager(soundManager_),
      vibration(vibration_),
      database(services_.database) {
    // A failed load is not fatal: the error is logged, leaderBoardData stays null and the rest of
    // the UI is still built.
    if (auto league = LeagueAssets::Load(services.resources)) {
        leaderBoardData = std::make_unique<LeaderBoardDataSO>(
            database, services.clock, services.random, services.device, services.store,
            std::move(league).value());
        // The lambda keeps a reference to the ads service, not a copy, so that service has to
        // outlive the league data.
        leaderBoardData->isAdsShowing = [&ads = services.ads] { return ads.IsAnAdShowing(); };
    } else {
        engine::Log::Error("the league is off: " + league.error());
    }
    AdaptCanvas();
    BuildTree();
    earnings = std::make_unique<Earnings>(*this);
    // The queue's address serves as the tag, which keeps this lasting update apart from the
    // one-off jobs tagged with this.
    services.scheduler.AddUpdate([this](double deltaTime) { OpenNextWaitingPopup(deltaTime); },
                                 &waitingPopups_);
}

UIManager::~UIManager() {
    // Ended before anything is torn down, because the callbacks wrapped by Guard hold a raw this
    // and may be called at a time the ads service chooses.
    lifetime_.End();
    // Each of the three tags needs its own stop: the text releases run under this, the win chain
    // under winSequence_ and the popup queue under waitingPopups_.
    services.scheduler.StopAll(this);
    services.scheduler.StopAll(&winSequence_);
    services.scheduler.StopAll(&waitingPopups_);
    earnings.reset();
    texts_.reset();
    // The views go before their nodes, so none of them touches a node that is gone.
    popups_.clear();
    popupSaveProblem.reset();
    diamondEffect.reset();
    particleImage.reset();
    objNextStep.reset();
    popupRating.reset();
    popupSetting.reset();
    popupShop.reset();
    popupRewardChest.reset();
    popupRewardTheme.reset();
    popupEndGame.reset();
    popupFreeGem.reset();
    popupMoreItem.reset();
    popupDailyBonus.reset();
    popupStartLevel.reset();
    popupDailyReward.reset();
    popupUnlockItem.reset();
    popupWeeklyRun.reset();
    popupWeeklyTutorial.reset();
    popupProfile.reset();
    popupRank.reset();
    popupTutorialRank.reset();
    popupRewardLeague.reset();
    popupGetMoreHeart.reset();
    popupReplay.reset();
    popupWin.reset();
    popupLevelHard.reset();
    popupAdventure.reset();
    uiTop.reset();
    uiPlaying.reset();
    uiHome.reset();
    if (root_ != nullptr) {
        root_->Detach();
    }
}

// For callbacks handed to services that may answer late, such as ads. Scheduler jobs need no
// wrapping here, since the destructor stops them by tag.
std::function<void()> UIManager::Guard(std::function<void()> action) const {
    return lifetime_.Guard(std::move(action));
}

void UIManager::AdaptCanvas() {
    const engine::Vec2 screen = services.canvas.ScreenSize();
    // A screen of 1080 by 1920 gives 0.5625 and keeps the authored height; 1536 by 2048 gives 0.75
    // and keeps the width. A height of zero counts as ratio 1, which avoids the division.
    const float ratio = screen.y > 0 ? screen.x / screen.y : 1;
    services.canvas.SetMatchWidthOrHeight(ratio >= kMatchWidthFromRatio ? 0.0f : 1.0f);
}

void UIManager::BuildTree() {
    root_ = &layout::Stretch(services.canvas.Root(), "UIManager");
    engine::ui::Node& ui = *root_;
    auto& directory = services.directory;

    // The order of creation is the order of layers: a node made later under the same parent lies
    // over the earlier ones, so moving a line here changes what covers what.
    imgBG = &layout::Stretch(ui, "imgBG");
    imgBG->AddImage("theme/bg_1");
    imgBGPC = &layout::Stretch(ui, "imgBGPC");
    imgBGPC->AddImage("theme/bg_1").preserveAspect = true;
    imgBGPC->SetActive(false);
    directory.Add(kOwner, "imgBG", *imgBG);
    directory.Add(kOwner, "imgBGPC", *imgBGPC);

    // The views receive this manager while it is half built. A constructor must not reach for a
    // view made further down, as that pointer is still null.
    uiHome = std::make_unique<HomeUI>(*this, ui);
    uiPlaying = std::make_unique<PlayUI>(*this, ui);
    uiTop = std::make_unique<UITop>(*this, ui);
    // Another name for the top bar's label, which SetTextDiamond writes through.
    textDiamond = uiTop->textGem;

    popupRating = std::make_unique<PopupRating>(*this, ui);
    popupSetting = std::make_unique<PopupSetting>(*this, ui);
    popupShop = std::make_unique<PopupShop>(*this, ui);
    // Under the theme reward, which its finished picture may open.
    popupAdventure = std::make_unique<PopupAdventure>(*this, ui);
    popupRewardChest = std::make_unique<PopupRewardChest>(*this, ui);
    popupRewardTheme = std::make_unique<PopupRewardTheme>(*this, ui);
    popupEndGame = std::make_unique<PopupEndGame>(*this, ui);
    popupFreeGem = std::make_unique<PopupFreeGem>(*this, ui);
    popupMoreItem = std::make_unique<PopupMoreItem>(*this, ui);
    popupDailyBonus = std::make_unique<PopupDailyBonus>(*this, ui);
    popupStartLevel = std::make_unique<PopupStartLevel>(*this, ui);
    popupDailyReward = std::make_unique<PopupDailyReward>(*this, ui);
    popupUnlockItem = std::make_unique<PopupUnlockItem>(*this, ui);
    popupWeeklyRun = std::make_unique<PopupWeeklyRun>(*this, ui);
    popupWeeklyTutorial = std::make_unique<PopupWeeklyTutorial>(*this, ui);
    popupProfile = std::make_unique<PopupProfile>(*this, ui);
    popupRank = std::make_unique<PopupRank>(*this, ui);
    popupTutorialRank = std::make_unique<PopupTutorialRank>(*this, ui);
    popupRewardLeague = std::make_unique<PopupRewardLeague>(*this, ui);
    popupGetMoreHeart = std::make_unique<PopupGetMoreHeart>(*this, ui);
    popupReplay = std::make_unique<PopupReplay>(*this, ui);
    popupWin = std::make_unique<PopupWin>(*this, ui);
    popupLevelHard = std::make_unique<PopupLevelHard>(*this, ui);
    popupListLevel = std::make_unique<PopupListLevel>(*this, ui);
    // OpenPopups looks only at this list, so a popup left out of it neither holds back the waiting
    // queue nor makes BoardPlayable false. popupStartLevel is not in it, so its bar does neither.
    // The order here is free, as OpenPopups sorts its result.
    popups_ = {popupRating.get(),         popupSetting.get(),      popupShop.get(),
               popupRewardChest.get(),    popupRewardTheme.get(),  popupEndGame.get(),
               popupFreeGem.get(),        popupMoreItem.get(),     popupDailyBonus.get(),
               popupDailyReward.get(),    popupUnlockItem.get(),   popupWeeklyRun.get(),
               popupWeeklyTutorial.get(), popupProfile.get(),      popupRank.get(),
               popupTutorialRank.get(),   popupRewardLeague.get(), popupGetMoreHeart.get(),
               popupReplay.get(),         popupWin.get(),          popupLevelHard.get()};
    popups_.push_back(popupAdventure.get());
    popups_.push_back(popupListLevel.get());

    objNextStep = std::make_unique<PanelVictoryStep>(*this, ui);
    BuildOwnNodes();
    // The level-1 hands point at the board: they lie just over the screens, under every
    // popup and its dimmer, so an opened popup hides them as it hides the board.
    for (engine::ui::Node* hand : {guideHand2, guideHand1}) {
        // Both hands go to the same index, so the second one pushes the first up. With the top bar
        // at 4, guideHand2 lands on 5, then guideHand1 takes 5 and guideHand2 moves to 6.
        hand->SetSiblingIndex(uiTop->root->SiblingIndex() + 1);
    }
    particleImage = std::make_unique<ItemEffect>(*this, ui);
    diamondEffect = std::make_unique<DiamondEffect>(*this, ui);
    // Made last, so it lies over goMask and the flying icons as well as over the other popups.
    popupSaveProblem = std::make_unique<PopupSaveProblem>(*this, ui);
    popups_.push_back(popupSaveProblem.get());
    GiveKeyRoles(services.directory);
}

void UIManager::BuildOwnNodes() {
    using namespace layout;
    engine::ui::Node& ui = *root_;
    auto& directory = services.directory;

    maskItemShuffle = &Stretch(ui, "maskItemShuffle");
    maskItemShuffle->AddImage("ui/dim").color = engine::Color{0, 0, 0, 0.55f};
    Text(*maskItemShuffle, "txtPick", "Pick a bolt to shuffle", {0.5f, 1}, {0, -420}, {960, 100},
         56);
    maskItemShuffle->SetActive(false);
    directory.Add(kOwner, "maskItemShuffle", *maskItemShuffle);

    // Fully transparent yet a raycast target: while active it swallows the taps meant for whatever
    // lies beneath it. SetMaskShown switches it for the popups.
    goMask = &Stretch(ui, "goMask");
    goMask->AddImage("ui/blank").color = engine::Color::Clear();
    goMask->raycastTarget = true;
    goMask->SetActive(false);
    directory.Add(kOwner, "goMask", *goMask);

    guideHand1 = &Picture(ui, "guideHand1", "ui/guide_hand", {0.5f, 0.5f}, {0, 0}, {180, 200});
    guideHand2 = &Picture(ui, "guideHand2", "ui/guide_hand", {0.5f, 0.5f}, {0, 0}, {180, 200});
    // The hands point at the columns to tap; they must not take those taps themselves.
    guideHand1->raycastTarget = false;
    guideHand2->raycastTarget = false;
    guideHand1->SetActive(false);
    guideHand2->SetActive(false);
    directory.Add(kOwner, "guideHand1", *guideHand1);
    directory.Add(kOwner, "guideHand2", *guideHand2);

    // A node without size that serves as parent and origin of the floating messages. ShowText
    // measures positions from it.
    tfText = &Place(ui, "tfText", {0.5f, 0.5f}, {0, 300}, {0, 0});
    directory.Add(kOwner, "tfText", *tfText);
    texts_ = std::make_unique<engine::Pool<FloatingText>>(
        [this] {
            // The pool's first function makes a message, hidden until ShowText fills it; the
            // second puts a used one away.
            auto text = std::make_unique<FloatingText>();
            text->node = &Text(*tfText, "floatingText", "", {0.5f, 0.5f}, {0, 0}, {1000, 120}, 64);
            text->node->SetActive(false);
            return text;
        },
        [this](FloatingText& text) {
            // Without this, a tween left from the old message would go on moving or fading the
            // label after it is handed out again.
            services.tweens.Kill(text.node);
            text.node->SetActive(false);
        });
}

void UIManager::Start() {
    SetTextDiamond();
}

// Screens.

void UIManager::ShowUIHome() {
    goMask->SetActive(false);
    isPlaying = false;
    // Leaving during the win's sequence: the home screen after the win takes its place at once,
    // and no victory panel or interstitial comes over it later.
    services.scheduler.StopAll(&winSequence_);
    if (objNextStep) {
        objNextStep->HideObject();
    }
    // A win still pending in the database selects the home screen for after a win, the same
    // argument CompletedLevel passes as true.
    uiHome->ShowUI(database.database.pending.winLevel > 0);
    uiPlaying->HideUI();
    uiTop->ShowAll();
}

void UIManager::ShowUIPlay() {
    // Clears what the way here may have left behind: a mask raised by a popup such as PopupWin,
    // and canClickHop turned off by ShowPopup.
    goMask->SetActive(false);
    isPlaying = true;
    canClickHop = true;
    uiHome->HideUI();
    uiPlaying->ShowUI();
    popupAdventure->LabelPlayScreen();
    uiTop->HideaAll();
}

void UIManager::HideUI() {
    uiHome->HideUI();
    uiPlaying->HideUI();
    uiTop->SetActive(false);
}

// Popups.

void UIManager::ShowPopup(PopupView& popup) {
    soundManager.PlayButton();
    // Board taps stay off until a HidePoup or ShowUIPlay turns them on again.
    canClickHop = false;
    popup.SetOpen(true);
    if (uiHome->IsShown()) {
        uiHome->HideNative();
    } else if (uiPlaying->IsShown()) {
        uiPlaying->HideNative();
    }
}

void UIManager::ShowNativeOnActiveScreen() {
    // Home is asked first and at most one screen gets its native parts back. With neither showing,
    // as after HideUI, nothing happens.
    if (uiHome->IsShown()) {
        uiHome->ShowNative();
    } else if (uiPlaying->IsShown()) {
        uiPlaying->ShowNative();
    }
}

void UIManager::HidePoup(PopupView& popup) {
    soundManager.PlayButton();
    canClickHop = true;
    popup.SetOpen(false);
    ShowNativeOnActiveScreen();
}

void UIManager::OpenInTurn(std::function<void()> open) {
    // An empty screen is not enough: in the pause between two popups others may still be waiting,
    // and opening at once would jump ahead of them.
    if (OpenPopups().empty() && waitingPopups_.empty()) {
        open();
        return;
    }
    waitingPopups_.push_back(std::move(open));
}

void UIManager::OpenNextWaitingPopup(double deltaTime) {
    // freeFor_ counts only unbroken time in which something waits and no popup is open. A popup
    // opened by other means starts the count again.
    if (waitingPopups_.empty() || !OpenPopups().empty()) {
        freeFor_ = 0;
        return;
    }
    // The next one opens a moment after the last has gone, however that one was closed.
    freeFor_ += deltaTime;
    if (freeFor_ < kNextPopupDelay) {
        return;
    }
    freeFor_ = 0;
    // Taken out of the queue before it is called: open may itself call OpenInTurn, and growing the
    // vector would move the function while it runs.
    std::function<void()> open = std::move(waitingPopups_.front());
    waitingPopups_.erase(waitingPopups_.begin());
    open();
}

void UIManager::HidePoup(HomeUI& screen) {
    soundManager.PlayButton();
    canClickHop = true;
    // Hidden first, so that the call below chooses among the screens still showing.
    screen.HideUI();
    ShowNativeOnActiveScreen();
}

void UIManager::HidePoup(PlayUI& screen) {
    soundManager.PlayButton();
    canClickHop = true;
    screen.HideUI();
    ShowNativeOnActiveScreen();
}

std::vector<const PopupView*> UIManager::OpenPopups() const {
    std::vector<const PopupView*> open;
    for (const PopupView* popup : popups_) {
        if (popup != nullptr && popup->IsOpen()) {
            open.push_back(popup);
        }
    }
    // popups_ is in building order, so the open ones are sorted by when they were opened, the
    // smallest OpenedOrder first.
    std::sort(open.begin(), open.end(), [](const PopupView* a, const PopupView* b) {
        return a->OpenedOrder() < b->OpenedOrder();
    });
    return open;
}

// Buttons and actions.

void UIManager::AudioClickButton() {
    soundManager.PlayAudio(SoundManager::button);
}

void UIManager::ButtonSetting() {
    popupSetting->ShowPopup();
    services.ads.ShowCollapsibleBanner();
}

void UIManager::ButtonRetry() {
    // A level already won is kept won: no heart is spent on it and it is not played again.
    if (manager != nullptr && manager->gameState == GameState::WIN) {
        return;
    }
    // A retry is of the level on the play screen. Once the win's home screen has come (under a
    // settings popup opened during the win, say) the board left is the won one, and a retry
    // would spend a heart to play it again and pay its win twice.
    if (uiPlaying == nullptr || !uiPlaying->IsShown()) {
        return;
    }
    // Without a heart the player gets the offer of more, and neither the heart count nor the retry
    // count changes.
    if (database.database.countHeart <= 0) {
        popupGetMoreHeart->ShowPopup();
        return;
    }
    // Paid before any ad is shown, so by the time the ad's callback restarts the level the heart
    // is already spent.
    database.AddHeart(-1);
    ++countRetry;
    // The first retry restarts at once; the second sets the count back to 0 and restarts from the
    // interstitial's callback. The third is then a first again.
    if (countRetry >= kRetriesPerInterstitial) {
        countRetry = 0;
        services.ads.ShowInterstitial(Guard([this] { RestartLevel(); }), "full_restart", false);
    } else {
        RestartLevel();
    }
}

void UIManager::RestartLevel() {
    uiPlaying->HideNoMove();
    // Must come before KillAll, which drops every tween: SetTextDiamond goes on subtracting the
    // gems that the effect still counts as flying.
    diamondEffect->LandAll();
    services.tweens.KillAll();
    if (manager != nullptr) {
        manager->Restart();
    }
    ShowUIPlay();
    uiPlaying->HideNoMove();
}

void UIManager::ButtonItemShuffleOne() {
    // This only enters the picking mode by showing the hint and setting the flag; no bolt is
    // shuffled here.
    maskItemShuffle->SetActive(true);
    isItemShuffleSelecting = true;
}

void UIManager::ShowNextStep() {
    objNextStep->ShowWin();
    // The chain has its own tag so that ShowUIHome can stop it without also dropping the message
    // releases that wait under this.
    services.scheduler.RunAfter(
        kShowNextStepSeconds, [this] { HideNextStep(); }, &winSequence_);
}

void UIManager::HideNextStep() {
    objNextStep->HideWin();
    services.scheduler.RunAfter(
        kHideNextStepSeconds, [this] { CompletedLevel(); }, &winSequence_);
}

void UIManager::CompletedLevel() {
    // The whole change of screen sits in the callback, so the play screen stays as it is until the
    // ads service calls back.
    services.ads.ShowInterstitial(Guard([this] {
                                      // An adventure win goes back to its picture,
                                      // not along the road.
                                      if (manager != nullptr && manager->IsAdventureLevel()) {
                                          popupAdventure->AfterWin();
                                          return;
                                      }
                                      // Home now, not playing: a popup closed here
                                      // brings the top bar back, not away.
                                      isPlaying = false;
                                      uiTop->ShowAll();
                                      if (manager != nullptr) {
                                          manager->countRetryLevel = 0;
                                      }
                                      uiPlaying->HideUI();
                                      if (manager != nullptr) {
                                          manager->ResetLevel();
                                      }
                                      // Passed as a plain true, since this path is reached only
                                      // through the win's sequence; ShowUIHome has to look for a
                                      // pending win instead.
                                      uiHome->ShowUI(true);
                                      services.ads.ShowCollapsibleBanner();
                                  }),
                                  "full_next_level", false);
}

void UIManager::ActionNextLevel(bool canShowRate) {
    if (canShowRate) {
        // With no popup open or waiting the rating appears right here, before the level is loaded;
        // otherwise it waits its turn while the level is set up.
        OpenInTurn([this] { popupRating->ShowRating(); });
    }
    isPlaying = false;
    uiTop->HideaAll();
    if (manager == nullptr) {
        engine::Log::Error("UIManager: the next level was asked for before the board exists");
        return;
    }
    // The road's next level, whatever was on the board before.
    manager->adventure.reset();
    manager->Startlevel();
    // Returning here leaves the home screen standing with its message instead of covering it with
    // a play screen that has no columns.
    if (!LevelOnBoard()) {
        return;
    }
    ShowUIPlay();
    // Only special kinds are announced; a plain level starts without the bar.
    if (manager->currentLevel.typeLevel != TypeLevel::None) {
        popupStartLevel->ShowBar(manager->currentLevel.typeLevel);
    }
}

void UIManager::ActionNextAdventure() {
    if (manager == nullptr) {
        engine::Log::Error(
            "UIManager: the next adventure level was asked for before the board exists");
        return;
    }
    // After the last adventure level there is nothing to start, so the mask is lowered, the board
    // reset and the home screen shown.
    if (database.CheckEndLevelAdventure()) {
        goMask->SetActive(false);
        manager->ResetLevel();
        ShowUIHome();
        return;
    }
    isPlaying = false;
    // manager->adventure is left untouched, so the adventure goes on; ActionNextLevel clears it to
    // return to the road.
    manager->Startlevel();
    if (!LevelOnBoard()) {
        return;
    }
    ShowUIPlay();
    if (manager->currentLevel.typeLevel != TypeLevel::None) {
        popupStartLevel->ShowBar(manager->currentLevel.typeLevel);
    }
}

void UIManager::ShowNextAction() {
    isPlaying = false;
    uiPlaying->HideUI();
    goMask->SetActive(false);
    // Called before the level is loaded and with no kind, unlike the two methods above, which name
    // the loaded level's kind afterwards and skip the plain one.
    popupStartLevel->ShowBar(TypeLevel::None);
    uiTop->HideaAll();
    if (manager == nullptr) {
        engine::Log::Error("UIManager: the next level was asked for before the board exists");
        return;
    }
    manager->Startlevel();
    if (!LevelOnBoard()) {
        return;
    }
    ShowUIPlay();
}

bool UIManager::LevelOnBoard() const {
    // A level file that cannot be read sends the player home with a message and leaves no
    // board; the play screen shown over none would leave nothing to tap but Home.
    return manager != nullptr && !manager->sticks.empty();
}

void UIManager::EarnWin(int wonLevel) {
    earnings->EarnWin(wonLevel);
}

// Gems and messages.

void UIManager::GetGem(std::string_view placement, int count) {
    // The whole grant is the player's at the claim, stored before any icon takes off: a quit
    // or a kill while they fly keeps every gem.
    database.CreditGems(count);
    GameEvents::GemRewardFlyStarted(services.tracker, placement);
    database.Commit();
    // The icons are for show only. The label catches up as they land, because SetTextDiamond
    // subtracts those still in flight.
    diamondEffect->StartFlyDiamond(count);
}

void UIManager::SetTextGem(int count, std::string_view placement) {
    database.SetDiamond(count, placement);
    // Rewrites the number at once, with no flight of icons, unlike GetGem.
    SetTextDiamond();
}

void UIManager::SetTextDiamond() {
    if (textDiamond != nullptr && textDiamond->GetLabel() != nullptr) {
        // With 100 gems and 30 just credited, the database holds 130 and the label still shows
        // 100; once 10 have landed it shows 110. While the tree is being built the effect does not
        // exist yet and nothing counts as flying.
        const int flying = diamondEffect ? diamondEffect->GemsNotShown() : 0;
        textDiamond->GetLabel()->text = std::to_string(database.database.diamond - flying);
    }
}

void UIManager::ShowText(std::string_view text, engine::Vec2 position, double timeDelay) {
    FloatingText* message = texts_->Get();
    // When the pool hands out nothing, the message is dropped without a word.
    if (message == nullptr) {
        return;
    }
    engine::ui::Node& node = *message->node;
    // The label may have served before, and its last fade left it transparent and its rise left it
    // higher up. Old tweens are stopped, and place, turn, scale and colour are all set afresh.
    services.tweens.Kill(&node);
    node.SetAsLastSibling();
    node.localEuler = {0, 0, 0};
    // The caller's position is in canvas space but the label is a child of tfText, so the parent's
    // place is taken off: with tfText at (0, 300), a point at (100, 500) becomes (100, 200).
    const engine::Vec2 origin = tfText->CanvasPosition();
    node.localPosition = {position.x - origin.x, position.y - origin.y, 0};
    node.localScale = {1, 1, 1};
    node.GetLabel()->color = engine::Color::White();
    node.GetLabel()->text = std::string(text);
    node.SetActive(true);

    auto& tweens = services.tweens;
    // The settling starts from the pop's completion, so the two never drive the scale at the same
    // time.
    engine::ui::ScaleTo(tweens, node, engine::Vec3{kTextPopScale, kTextPopScale, 1}, kTextPopTime)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(
            [this, &node] { engine::ui::ScaleTo(services.tweens, node, 1.0f, kTextSettleTime); });
    // A copy of the starting place, raised by 200; the node itself is moved only by the tween.
    engine::Vec3 up = node.localPosition;
    up.y += kTextRise;
    engine::ui::MoveLocal(tweens, node, up, kTextRiseTime).SetEase(engine::Ease::InCubic);
    // Gone from sight once faded; the rise may still be under way, and goes with it.
    engine::ui::FadeLabel(tweens, node, engine::Color{1, 1, 1, 0}, kTextFadeTime)
        .SetDelay(timeDelay)
        .OnComplete([this, message] { ReleaseText(message); });
}

void UIManager::ReleaseText(FloatingText* text) {
    // Put off through the scheduler because the pool's release kills the node's tweens, and this
    // is called from the completion of one of them. The tag lets the destructor cancel a release
    // that is still waiting.
    services.scheduler.RunAfter(
        0, [this, text] { texts_->Release(text); }, this);
}

int UIManager::FloatingTextsShown() const {
    return static_cast<int>(texts_->CountActive());
}

void UIManager::ShowText(std::string_view text, double timeDelay) {
    // Passing the anchor's own position makes the offset zero, so the message starts right at
    // tfText.
    ShowText(text, tfText->CanvasPosition(), timeDelay);
}

bool UIManager::IsMouseOverUI(engine::Vec2 canvasPoint) const {
    return services.canvas.HitTest(canvasPoint) != nullptr;
}

// The level-1 hint.

void UIManager::CheckTutorial() {
    if (database.database.level != 1) {
        return;
    }
    // Placed before the first hand is shown, and from the board as it stands now, so the level
    // must already be on it.
    PlaceGuideHands();
    guideHand1->SetActive(true);
    guideHand2->SetActive(false);
}

void UIManager::ButtonGuide() {
    // The first call swaps the first hand for the second and the next call hides that one. After
    // that, or on a level where no hand was shown, calls change nothing.
    if (guideHand1->IsActiveSelf()) {
        guideHand1->SetActive(false);
        guideHand2->SetActive(true);
    } else {
        guideHand2->SetActive(false);
    }
}

std::optional<engine::Vec2> UIManager::ColumnOnCanvas(int index) const {
    // Also turns away the -1 that PlaceGuideHands passes when it has found no move, and a slot in
    // the list that holds no column.
    if (manager == nullptr || index < 0 || index >= static_cast<int>(manager->sticks.size()) ||
        manager->sticks[static_cast<std::size_t>(index)] == nullptr) {
        return std::nullopt;
    }
    const engine::Vec2 size = services.canvas.Size();
    // The column's position in the board's world goes through the camera to a point on the canvas.
    // The aspect falls back to 0 when the canvas has no height, which avoids the division.
    return CanvasPointOf(ShownCamera(*manager, size.y > 0 ? size.x / size.y : 0),
                         manager->sticks[static_cast<std::size_t>(index)]->position, size);
}

void UIManager::PlaceGuideHands() {
    if (manager == nullptr) {
        return;
    }
    // The first hand points at the column to lift, the second at where its nuts go: the first
    // allowed move, preferring one onto nuts of the same colour over one onto an empty column.
    const BoardState& board = manager->Board();
    int from = -1;
    int to = -1;
    // The first pass accepts only targets that hold nuts, the second accepts empty ones too. If 0
    // to 2 is allowed onto an empty column and 1 to 3 onto a colour, the first pass skips the
    // former and picks the latter. Setting from ends all the loops, as the inner break leaves only
    // one.
    for (int pass = 0; pass < 2 && from < 0; ++pass) {
        for (int a = 0; a < board.countStick() && from < 0; ++a) {
            for (int b = 0; b < board.countStick(); ++b) {
                if (a == b || !board.CanMove(a, b)) {
                    continue;
                }
                const bool ontoColour = !board.sticks[static_cast<std::size_t>(b)].IsEmpty();
                if (pass == 0 && !ontoColour) {
                    continue;
                }
                from = a;
                to = b;
                break;
            }
        }
    }
    const engine::Vec2 origin = root_->CanvasPosition();
    const auto place = [&origin](engine::ui::Node& hand, std::optional<engine::Vec2> at) {
        // A column without a point leaves the hand where it was.
        if (at) {
            hand.localPosition = {at->x - origin.x, at->y - origin.y, 0};
        }
    };
    place(*guideHand1, ColumnOnCanvas(from));
    place(*guideHand2, ColumnOnCanvas(to));
}

// What the play controller asks.

bool UIManager::CanClickHop() const {
    // The flag that popups switch is only one of four conditions: there must also be a board
    // manager, no undo under way and a finished set-up.
    return manager != nullptr && !manager->isUndo && initDone && canClickHop;
}

void UIManager::SetMaskShown(bool shown) {
    goMask->SetActive(shown);
}

void UIManager::SetBackground(std::string_view sprite) {
    imgBG->GetImage()->sprite = std::string(sprite);
    imgBGPC->GetImage()->sprite = std::string(sprite);
}

void UIManager::ShowPlayContents() {
    uiPlaying->ShowUI();
    popupAdventure->LabelPlayScreen();
}

void UIManager::ShowCounter() {
    uiPlaying->ShowCounter();
}

void UIManager::ShowOutOfCounter(TypeLevel typeLevel) {
    // A repeated report while the popup is open is ignored, so it is not opened over again.
    if (!popupEndGame->IsOpen()) {
        popupEndGame->ShowPopup(typeLevel);
    }
}

double UIManager::CounterValue() const {
    return uiPlaying->ValueLevel();
}

bool UIManager::BoardPlayable() const {
    // Stricter than CanClickHop: it looks at the popups themselves rather than at the flag, and
    // also needs the app in front, the play screen showing and no ad.
    return !inBackground_ && uiPlaying->IsShown() && OpenPopups().empty() &&
           !services.ads.IsAnAdShowing();
}

void UIManager::OnApplicationPause(bool paused) {
    inBackground_ = paused;
}

void UIManager::ShowNoMove(int index) {
    uiPlaying->ShowNoMove(index);
}

void UIManager::HideNoMove() {
    uiPlaying->HideNoMove();
}

void UIManager::UpdateUIBtnRollback() {
    uiPlaying->UpdateUIBtnRollback();
}

void UIManager::UpdateUIBtnAddStick() {
    uiPlaying->UpdateUIBtnAddStick();
}

void UIManager::UpdateUIBtnShufferColor() {
    uiPlaying->UpdateUIBtnShufferColor();
}

void UIManager::ShowBar(TypeLevel typeLevel) {
    popupStartLevel->ShowBar(typeLevel);
}

void UIManager::GrantBooster(int index, int count, std::string_view placement) {
    // This table, the switch and the buttons array share one order (undo, added stick, shuffle),
    // so a change to one must be made in all three.
    static constexpr RewardType kTypes[] = {RewardType::RollBack, RewardType::AddStick,
                                            RewardType::ShufferColor};
    // An index out of range goes to the nearest booster: -1 gives undo and 7 gives shuffle. The
    // array reads below rely on this.
    const int booster = std::clamp(index, 0, 2);
    switch (booster) {
        case 0:
            database.SetItemRollBack(count, placement);
            UpdateUIBtnRollback();
            break;
        case 1:
            database.SetItemAddStick(count, placement);
            UpdateUIBtnAddStick();
            break;
        default:
            database.SetItemShufferColor(count, placement);
            UpdateUIBtnShufferColor();
            break;
    }
    // Granted is stored: what paid for it (gems, an ad) is already gone.
    database.Commit();
    // From here on it is only the flight; leaving now costs the player nothing, as the booster is
    // already stored.
    if (particleImage == nullptr || uiPlaying == nullptr) {
        return;
    }
    engine::ui::Node* const buttons[] = {uiPlaying->btnRollBack, uiPlaying->btnAddStick,
                                         uiPlaying->btnShufferColor};
    engine::ui::Node* button = buttons[booster];
    // Without a button the target is the zero point, the centre of the screen, where the flight
    // also begins.
    const engine::Vec3 to = button != nullptr ? particleImage->PositionOf(*button) : engine::Vec3{};
    // The effect's space is centred on the screen, where the flight starts.
    particleImage->StartFlyItem(RewardData{kTypes[booster], count, false}, engine::Vec3{}, to);
}

}  // namespace boltwise
