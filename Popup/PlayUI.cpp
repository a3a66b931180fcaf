/*
 * Builds the screen shown during a level and keeps it in step with the player's record and the
 * running session. The constructor makes all the nodes in code, files them in the node directory
 * and leaves the root hidden; ShowUI then turns it on and refreshes everything from current data.
 * Counts and levels are read from the database, while moves and time live in the manager's
 * session, so the labels are only copies. A per-frame update drives the level clock and opens the
 * end popup when time runs out. Button presses go on to the manager, or to a popup when a booster
 * has run out.
 */
#include "Popup/PlayUI.h"

#include <cmath>
#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/ButtonAdsInGame.h"
#include "Popup/ButtonAnimation.h"
#include "Popup/PlayLayout.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupMoreItem.h"
#include "Popup/PopupUnlockItem.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "data/Database.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "game_ads/NativeController.h"

namespace boltwise {

namespace {

// From the bottom up: the banner strip's room (a phone's 50-point banner is about 150 units
// on a 1080-wide canvas), the native ad panel, then the booster bar.
constexpr float kNativeY = 235;
// The guide text and the no-move panels are placed relative to this, at 600 and 710, so moving the
// bar carries them along.
constexpr float kBoosterBarY = 420;
// Where the three boosters and the skip sit across the bar, as fractions of its width.
constexpr float kBoosterSlots[] = {0.14f, 0.38f, 0.62f, 0.86f};

// First key of the directory entries made here. The pause button is the exception: it is filed
// under "UIManager", whose ButtonSetting it calls.
constexpr const char* kOwner = "PlayUI";
constexpr engine::Color kCounterColor{1, 0.93f, 0.55f, 1};

// The in-game offer starts for players past this level; the native spot past the one below.
constexpr int kAdsButtonAfterLevel = 4;
// Both limits are compared with a strict greater-than: the native spot can show from level 4 and
// the offer from level 5.
constexpr int kNativeAfterLevel = 3;
constexpr int kGuideLevel = 2;

}  // namespace

// The nodes must exist before the update is registered, because a tick writes to txtMode. Passing
// `this` as the owner is what lets the destructor remove the update.
PlayUI::PlayUI(UIManager& ui_, engine::ui::Node& parent) : ui(ui_) {
    BuildNodes(parent);
    ui.services.scheduler.AddUpdate([this](double deltaTime) { TickClock(deltaTime); }, this);
}

// The update's lambda holds `this`, so it has to be dropped before the screen goes away.
PlayUI::~PlayUI() {
    ui.services.scheduler.StopAll(this);
}

// Runs once, from the constructor. The members it fills are plain pointers into the node tree
// under `parent`, and later methods use them without null checks.
void PlayUI::BuildNodes(engine::ui::Node& parent) {
    using namespace layout;
    auto& directory = ui.services.directory;
    root = &Stretch(parent, "PlayUI");

    // The top band and the booster bar span the screen's width, so their corner buttons stay
    // on narrow phones, where the canvas keeps its height and loses width.
    engine::ui::Node& top = Place(*root, "Top", {0.5f, 1}, {0, -150}, {0, 300});
    // With the anchors spread from 0 to 1, a node's width is added to its parent's: 0 means the
    // full width, and -40 further down means 40 units less.
    top.anchorMin.x = 0;
    top.anchorMax.x = 1;
    textLevel = &Text(top, "textLevel", "Level 1", {0.5f, 0.5f}, {0, 40}, {520, 90}, 64);
    objMode = &Picture(top, "objMode", "ui/counter_panel", {0.5f, 0.5f}, {0, -60}, {460, 90});
    txtMode = &Text(*objMode, "txtMode", "", {0.5f, 0.5f}, {0, 0}, {440, 80}, 44, kCounterColor);
    btnHome = &Press(top, "btnHome", "ui/btn_home", {0, 0.5f}, {110, 30}, {140, 140},
                     [this] { ClickHome(); });
    btnSetting = &Press(top, "btnSetting", "ui/btn_pause", {1, 0.5f}, {-110, 30}, {140, 140},
                        [this] { ui.ButtonSetting(); });
    notiPause = &Picture(*btnSetting, "notiPause", "ui/noti_dot", {1, 1}, {-20, -20}, {44, 44});
    notiPause->SetActive(false);
    directory.Add(kOwner, "ClickHome", *btnHome);
    directory.Add("UIManager", "ButtonSetting", *btnSetting);
    directory.Add(kOwner, "textLevel", *textLevel);
    directory.Add(kOwner, "objMode", *objMode);
    directory.Add(kOwner, "txtMode", *txtMode);
    directory.Add(kOwner, "notiPause", *notiPause);

    nativeController = &Picture(*root, "nativeController", "ui/native_frame", {0.5f, 0},
                                {0, kNativeY}, {-40, 150});
    nativeController->anchorMin.x = 0;
    nativeController->anchorMax.x = 1;
    // Picture turns preserveAspect on; left on, the frame would keep its own proportions instead
    // of filling the stretched width.
    nativeController->GetImage()->preserveAspect = false;
    nativeAd = &Stretch(*nativeController, "nativeAd");
    nativeAd->AddImage("ads/native_placeholder");
    directory.Add(kOwner, "nativeController", *nativeController);
    directory.Add(kOwner, "nativeAd", *nativeAd);

    engine::ui::Node& bar = Place(*root, "Boosters", {0.5f, 0}, {0, kBoosterBarY}, {0, 200});
    bar.anchorMin.x = 0;
    bar.anchorMax.x = 1;
    btnRollBack = &AddBooster(bar, "btnRollBack", "btnRollBackLock", "txtCountUndo", "objAddUndo",
                              "icons/undo", kBoosterSlots[0], &PlayUI::ButtonItemRollBack);
    // The lock is looked up in the bar because it is the button's sibling; the count and badge are
    // the button's children. The names must match those handed to AddBooster.
    btnRollBackLock = bar.Find("btnRollBackLock");
    txtCountUndo = btnRollBack->Find("txtCountUndo");
    objAddUndo = btnRollBack->Find("objAddUndo");
    btnAddStick =
        &AddBooster(bar, "btnAddStick", "btnAddStickLock", "txtCountAddStick", "objAddstick",
                    "icons/add_stick", kBoosterSlots[1], &PlayUI::ButtonItemAddStick);
    btnAddStickLock = bar.Find("btnAddStickLock");
    txtCountAddStick = btnAddStick->Find("txtCountAddStick");
    objAddstick = btnAddStick->Find("objAddstick");
    // The shuffle booster's press is handled by ClickAdsReplay, which calls ShufferAll while any
    // are in stock.
    btnShufferColor = &AddBooster(bar, "btnShufferColor", "btnShufferColorLock",
                                  "txtCountShufferColor", "objAddShufferColor", "icons/shuffle",
                                  kBoosterSlots[2], &PlayUI::ClickAdsReplay);
    btnShufferColorLock = bar.Find("btnShufferColorLock");
    txtCountShufferColor = btnShufferColor->Find("txtCountShufferColor");
    objAddShufferColor = btnShufferColor->Find("objAddShufferColor");
    // Made with Press directly, without lock, count or badge, so RefreshBooster plays no part in
    // it and no unlock level applies.
    btnSkip = &Press(bar, "btnSkip", "ui/btn_skip_ads", {kBoosterSlots[3], 0.5f}, {0, 0},
                     {200, 200}, [this] { ButtonRewardSkipLevel(); });
    Text(*btnSkip, "txtSkip", "SKIP", {0.5f, 0}, {0, 40}, {180, 50}, 34);
    directory.Add(kOwner, "ButtonRewardSkipLevel", *btnSkip);
    // The skip is the offer the screen wants noticed.
    pulses_.push_back(
        std::make_unique<ButtonAnimation>(*btnSkip, ui.services.tweens, ui.services.scheduler));

    uiTextGuide = &Text(*root, "uiTextGuide", "Tap a bolt to lift its nut, then tap where it goes",
                        {0.5f, 0}, {0, kBoosterBarY + 180}, {-80, 110}, 40);
    // Across the screen with a margin, so a narrow phone wraps it instead of cutting it.
    uiTextGuide->anchorMin.x = 0;
    uiTextGuide->anchorMax.x = 1;
    uiTextGuide->SetActive(false);
    directory.Add(kOwner, "uiTextGuide", *uiTextGuide);

    // A panel's place in objNoMoves equals the number in its name and sprite, and ShowNoMove takes
    // that same number. All of them share one position; only panel 0 suggests a booster.
    for (int i = 0; i < kNoMovePanels; ++i) {
        const std::string name = "objNoMoves" + std::to_string(i);
        engine::ui::Node& panel = Picture(*root, name, "ui/no_moves_" + std::to_string(i),
                                          {0.5f, 0}, {0, kBoosterBarY + 290}, {-60, 160});
        panel.anchorMin.x = 0;
        panel.anchorMax.x = 1;
        panel.GetImage()->preserveAspect = false;
        engine::ui::Node& notice =
            Text(panel, "txtNoMoves", i == 0 ? "No more moves! Try a booster" : "No more moves!",
                 {0.5f, 0.5f}, {0, 0}, {-40, 120}, 44);
        notice.anchorMin.x = 0;
        notice.anchorMax.x = 1;
        panel.SetActive(false);
        directory.Add(kOwner, name, panel);
        objNoMoves.push_back(&panel);
    }

    buttonAds = std::make_unique<ButtonAdsInGame>(ui, *root);
    // Hidden until ShowUI, which also fills in the labels that hold placeholder text until then.
    root->SetActive(false);
}

// Makes one booster as two alternatives in the same slot: the working button and its locked look.
// The lock hangs on the bar rather than on the button because RefreshBooster switches the button
// off to show the lock, and a child would vanish with it. `handler` is a member of this class,
// called on this screen.
engine::ui::Node& PlayUI::AddBooster(engine::ui::Node& bar, const char* button, const char* lock,
                                     const char* count, const char* badge, const char* icon,
                                     float slot, void (PlayUI::*handler)()) {
    using namespace layout;
    auto& directory = ui.services.directory;
    engine::ui::Node& node = Press(bar, button, "ui/btn_booster", {slot, 0.5f}, {0, 0}, {200, 200},
                                   [this, handler] { (this->*handler)(); });
    Picture(node, "icon", icon, {0.5f, 0.5f}, {0, 10}, {120, 120});
    engine::ui::Node& label =
        Text(node, count, "0", {1, 1}, {-30, -30}, {70, 70}, 36, engine::Color::White());
    // The bubble is an image on the label's own node, so hiding the count hides its bubble too.
    label.AddImage("ui/count_bubble");
    engine::ui::Node& more = Picture(node, badge, "ui/badge_plus", {1, 1}, {-30, -30}, {70, 70});
    // The badge covers the same corner as the count, so only one of the two may be active;
    // RefreshBooster picks which.
    more.SetActive(false);
    engine::ui::Node& locked =
        Picture(bar, lock, "ui/btn_booster_locked", {slot, 0.5f}, {0, 0}, {200, 200});
    Picture(locked, "padlock", "icons/lock", {0.5f, 0.5f}, {0, 0}, {90, 110});
    locked.SetActive(false);
    directory.Add(kOwner, button, node);
    directory.Add(kOwner, lock, locked);
    directory.Add(kOwner, count, label);
    directory.Add(kOwner, badge, more);
    return node;
}

// Also false when the root is active but a node above it is hidden.
bool PlayUI::IsShown() const {
    return root->ActiveInHierarchy();
}

// None when there is no manager, which makes ChangeTextMode hide the counter and ShowCounter do
// nothing.
TypeLevel PlayUI::CurrentKind() const {
    return ui.manager != nullptr ? ui.manager->currentLevel.typeLevel : TypeLevel::None;
}

// The level in the player's record. Unlocks, offers and the guide go by it, while the title
// prefers the number of the level on the board.
int PlayUI::PlayerLevel() const {
    return ui.database.database.level;
}

// Safe to repeat, since each part is set from current data rather than toggled. The root goes
// active first and ShowUnlockItem comes last, because the popup it asks for opens only while
// IsShown is true.
void PlayUI::ShowUI() {
    root->SetActive(true);
    uiTextGuide->SetActive(PlayerLevel() == kGuideLevel);
    UpdateUI();
    const Level* level = ui.manager != nullptr ? &ui.manager->currentLevel : nullptr;
    // Whatever showed the screen (a set-up, a resume, a return from the shop), the counter is
    // the level's as it stands, never its starting value again.
    ChangeTextMode(CurrentKind(), ValueLevel());
    SetTextLevel(level != nullptr ? level->no : PlayerLevel());
    if (PlayerLevel() > kAdsButtonAfterLevel) {
        buttonAds->ShowButton();
    } else {
        buttonAds->HideButton();
    }
    nativeController->SetActive(PlayerLevel() > kNativeAfterLevel &&
                                ui.services.ads.CanShowBanner());
    CheckNotiPause();
    ShowUnlockItem();
}

// Only the root is switched off: the children keep their own active flags, and the clock update
// stays registered, with ClockRunning deciding whether it counts.
void PlayUI::HideUI() {
    root->SetActive(false);
}

void PlayUI::UpdateUI() {
    UpdateUIBtnRollback();
    UpdateUIBtnAddStick();
    UpdateUIBtnShufferColor();
    txtCountUndo->GetLabel()->text = std::to_string(ui.database.database.itemRollBack);
}

void PlayUI::SetTextLevel(int level) {
    textLevel->GetLabel()->text = layout::Fill("Level {0}", std::to_string(level));
}

// Sets the counter's visibility as well as its text, unlike ShowCounter, which rewrites the text
// alone. A value of 25 reads "MOVES : 25", without a decimal part; kinds other than Move and Time
// have no counter.
void PlayUI::ChangeTextMode(TypeLevel typeLevel, float value) {
    switch (typeLevel) {
        case TypeLevel::Move:
            objMode->SetActive(true);
            txtMode->GetLabel()->text = layout::Fill("MOVES : {0}", layout::Number(value));
            break;
        case TypeLevel::Time:
            objMode->SetActive(true);
            txtMode->GetLabel()->text = layout::Fill("TIME : {0}", layout::Number(value));
            break;
        default:
            objMode->SetActive(false);
            break;
    }
}

float PlayUI::ValueLevel() const {
    return ui.manager != nullptr ? static_cast<float>(ui.manager->Session().Counter()) : 0;
}

// Both sides must agree: the session's clock is on and the UI reports the board as playable.
// Otherwise TickClock returns early and no time is taken.
bool PlayUI::ClockRunning() const {
    return ui.manager != nullptr && ui.manager->Session().ClockRunning() && ui.BoardPlayable();
}

void PlayUI::ShowCounter() {
    if (CurrentKind() == TypeLevel::Move) {
        txtMode->GetLabel()->text = layout::Fill("MOVES : {0}", layout::Number(ValueLevel()));
    } else if (CurrentKind() == TypeLevel::Time) {
        txtMode->GetLabel()->text = layout::Fill("TIMES : {0}", layout::Number(ValueLevel()));
    }
}

// The session holds the real number, so the change is made there first and the label is then read
// back from it. Without a manager nothing changes.
void PlayUI::ChangeMoveMode(int countMove) {
    if (ui.manager != nullptr) {
        ui.manager->Session().AddMoves(countMove);
    }
    ShowCounter();
}

void PlayUI::ChangeTimeMode(float time) {
    if (ui.manager != nullptr) {
        ui.manager->Session().AddTime(time);
    }
    ShowCounter();
}

// Called on every scheduler update. The session does the counting and reports when time has run
// out; the label is written before the popup opens, so it already shows the last value behind it.
void PlayUI::TickClock(double deltaTime) {
    if (ui.manager == nullptr || !ClockRunning()) {
        return;
    }
    PlaySession& session = ui.manager->Session();
    const bool ranOut = session.TickClock(deltaTime);
    // The cast cuts off the fraction: 89.5 seconds left shows as 89, and 0.4 as 0 although the
    // clock still has time.
    txtMode->GetLabel()->text =
        layout::Fill("TIMES : {0}", std::to_string(static_cast<int>(session.Counter())));
    if (ranOut) {
        ui.popupEndGame->ShowPopup(TypeLevel::Time);
    }
}

// An index without a panel is ignored. A shown panel stays up until HideNoMove, which clears all
// of them whichever was shown.
void PlayUI::ShowNoMove(int index) {
    if (index < 0 || index >= static_cast<int>(objNoMoves.size())) {
        return;
    }
    objNoMoves[static_cast<std::size_t>(index)]->SetActive(true);
}

void PlayUI::HideNoMove() {
    for (engine::ui::Node* panel : objNoMoves) {
        panel->SetActive(false);
    }
}

void PlayUI::CheckNotiPause() {
    notiPause->SetActive(ui.database.CheckCanGetRewardOnline() ||
                         ui.database.CheckNotiDailyBonus());
}

// Returns 0 for undo, 1 for add stick, 2 for shuffle, or -1 for none; the same numbers are passed
// to popupMoreItem. The level must equal the unlock level exactly and the stock must be empty, so
// a player past that level, or already holding the booster, gets no introduction.
int PlayUI::BoosterToIntroduce() const {
    const GameData& record = ui.database.database;
    if (record.level == kRollBackUnlockLevel && record.itemRollBack <= 0) {
        return 0;
    }
    if (record.level == kAddStickUnlockLevel && record.itemAddStick <= 0) {
        return 1;
    }
    if (record.level == kShufferUnlockLevel && record.itemShufferColor <= 0) {
        return 2;
    }
    return -1;
}

// Checked here first so that nothing is queued when there is no booster to introduce.
void PlayUI::ShowUnlockItem() {
    if (BoosterToIntroduce() < 0) {
        return;
    }
    ui.OpenInTurn([this] {
        // Asked again when its turn comes: the player may have left the level meanwhile, or
        // have the booster by now.
        const int booster = BoosterToIntroduce();
        if (IsShown() && booster >= 0) {
            ui.popupUnlockItem->ShowPopup(booster);
        }
    });
}

// Picks one of three looks. With an unlock level of 5, a player at level 4 sees the lock; at level
// 5 with none left, the button with the plus badge; with 3 left, the button with "3". The button
// stays pressable at zero because that press opens the popup for getting more.
void PlayUI::RefreshBooster(int unlockLevel, int count, engine::ui::Node& button,
                            engine::ui::Node& lock, engine::ui::Node& label,
                            engine::ui::Node& badge) {
    if (PlayerLevel() < unlockLevel) {
        button.SetActive(false);
        lock.SetActive(true);
        // The count and badge can be left as they are, being children of the button just switched
        // off.
        return;
    }
    button.SetActive(true);
    lock.SetActive(false);
    if (count <= 0) {
        label.SetActive(false);
        badge.SetActive(true);
    } else {
        label.SetActive(true);
        label.GetLabel()->text = std::to_string(count);
        badge.SetActive(false);
    }
}

void PlayUI::UpdateUIBtnRollback() {
    RefreshBooster(kRollBackUnlockLevel, ui.database.database.itemRollBack, *btnRollBack,
                   *btnRollBackLock, *txtCountUndo, *objAddUndo);
}

void PlayUI::UpdateUIBtnAddStick() {
    RefreshBooster(kAddStickUnlockLevel, ui.database.database.itemAddStick, *btnAddStick,
                   *btnAddStickLock, *txtCountAddStick, *objAddstick);
}

void PlayUI::UpdateUIBtnShufferColor() {
    RefreshBooster(kShufferUnlockLevel, ui.database.database.itemShufferColor, *btnShufferColor,
                   *btnShufferColorLock, *txtCountShufferColor, *objAddShufferColor);
}

// Switches the ad inside the frame, not the frame itself, whose visibility ShowUI decides.
// `native` may be null, in which case only the node changes.
void PlayUI::ShowNative() {
    if (ui.services.ads.CanShowBanner()) {
        nativeAd->SetActive(true);
        if (native != nullptr) {
            native->Unhide();
        }
    }
}

void PlayUI::HideNative() {
    if (ui.services.ads.CanShowBanner()) {
        nativeAd->SetActive(false);
        if (native != nullptr) {
            native->Hide();
        }
    }
}

// The stock is only tested here; this method neither lowers it nor refreshes the label. The other
// two booster presses follow the same pattern, with popup numbers 1 and 2.
void PlayUI::ButtonItemRollBack() {
    ui.AudioClickButton();
    if (ui.database.database.itemRollBack <= 0) {
        ui.popupMoreItem->ShowPopup(0);
    } else if (ui.manager != nullptr) {
        ui.manager->UndoHop();
    }
}

void PlayUI::ButtonItemAddStick() {
    ui.AudioClickButton();
    if (ui.database.database.itemAddStick <= 0) {
        ui.popupMoreItem->ShowPopup(1);
    } else if (ui.manager != nullptr) {
        ui.manager->RewardStick();
    }
}

void PlayUI::ClickAdsReplay() {
    ui.AudioClickButton();
    if (ui.database.database.itemShufferColor <= 0) {
        ui.popupMoreItem->ShowPopup(2);
    } else if (ui.manager != nullptr) {
        ui.manager->ShufferAll();
    }
}

void PlayUI::ButtonRewardSkipLevel() {
    ui.AudioClickButton();
    // A level already won, by its last move or by a skip, has nothing left to skip: another
    // ad would be watched for nothing.
    if (ui.manager != nullptr && ui.manager->gameState == GameState::WIN) {
        return;
    }
    // The reward can arrive much later, so the callback holds the UIManager instead of this screen
    // and looks up the manager and the screen again at that moment.
    UIManager* owner = &ui;
    ui.services.ads.ShowRewarded({}, ui.Guard([owner] {
        // A reward reported after the player left the level skips nothing.
        if (owner->manager != nullptr && owner->uiPlaying != nullptr &&
            owner->uiPlaying->IsShown()) {
            owner->manager->SkipLevel();
        }
    }),
                                 kSkipPlacement);
}

void PlayUI::ClickHome() {
    ui.ShowUIHome();
    // The panels' active flags outlive hiding the root, and ShowUI does not clear them, so a
    // notice left on would reappear with the next level.
    HideNoMove();
    if (ui.manager != nullptr) {
        // Saving comes before the reset so that it works on the level as the player left it.
        ui.manager->SaveDataLevel();
        ui.manager->ResetLevel();
    }
    ui.HidePoup(*this);
}

}  // namespace boltwise
