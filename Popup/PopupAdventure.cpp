/*
 * Runs the adventure straight from the player's stored record: phase, thresholds, current step and
 * due reward are worked out anew on each call, and only the picture mask, its cell nodes and the
 * index they were read for are cached here. OpenFromHome starts or checks an adventure and then
 * opens the popup, which loads the mask, paints the cells and animates the bar. ClickAdventure
 * hands the manager a level with OnLevelWon as its win callback; that callback moves the record on
 * and saves, and AfterWin later only changes screens and reopens the popup. PayStep hands out
 * rewards both for a tap on the cup and for leftovers when a new adventure starts.
 */
#include "Popup/PopupAdventure.h"

#include <algorithm>
#include <string>

#include "Popup/HomeUI.h"
#include "Popup/MetaLayout.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/PopupRewardTheme.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/GameManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupAdventure";

// The picture: the editor's masks are 126 cells, nine to a row.
constexpr int kCellsPerRow = 9;
// The pitch is the distance between cell centres, so 84 against a size of 78 leaves a gap of 6.
// BuildCells counts rows downwards from kGridTop, just under the level label at 650.
constexpr float kCellPitch = 84;
constexpr float kCellSize = 78;
constexpr float kGridTop = 560;

// What the steps before the finished picture pay, in order.
constexpr RewardData kStepRewards[] = {
    {RewardType::Gem, 30, false},     {RewardType::RollBack, 2, false},
    {RewardType::AddStick, 1, false}, {RewardType::ShufferColor, 2, false},
    {RewardType::Gem, 60, false},     {RewardType::Gem, 100, false},
};

// Replaces the first {0} only, so "Level {0}" with 12 gives "Level 12"; a pattern without the mark
// comes back unchanged.
std::string FillPattern(const std::string& pattern, int value) {
    std::string text = pattern;
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(value));
    }
    return text;
}

}  // namespace

PopupAdventure::PopupAdventure(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {1000, 1760});
    meta::Text(*objPopup, "txtTitle", "ADVENTURE", {0, 800}, {700, 110}, 70);
    txtTime = &meta::Text(*objPopup, "txtTime", "", {0, 715}, {700, 60}, 40);
    txtLevel = &meta::Text(*objPopup, "txtLevel", "Level 1", {0, 650}, {600, 70}, 52);
    btnBack = &meta::CloseButton(*objPopup, [this] { ClickBack(); });

    // Cells are laid out when the mask is read, since a mask's length is its own.
    grid_ = &meta::Place(*objPopup, "imgGift", {0, kGridTop}, {kCellsPerRow * kCellPitch, 0});

    engine::ui::Node& bar =
        meta::Picture(*objPopup, "imgBar", "adventure/bar_back", {-60, -640}, {700, 70});
    slicedFilled = &meta::Picture(bar, "slicedFilled", "adventure/bar_fill", {0, 0}, {690, 60});
    // The bar is drawn by fillAmount, from 0 for empty to 1 for full, which ShowProgress animates;
    // it starts empty so nothing shows before the first opening.
    slicedFilled->GetImage()->fillMethod = engine::ui::FillMethod::Horizontal;
    slicedFilled->GetImage()->fillAmount = 0;
    txtSlider = &meta::Text(bar, "txtSlider", "0/5", {0, 0}, {400, 60}, 40);
    imgCup = &meta::Press(*objPopup, "imgCup", cupNormal, {380, -640}, {150, 150},
                          [this] { ClickCup(); });
    objPlay = &meta::Press(*objPopup, "objPlay", "ui/btn_green", {0, -790}, {460, 150}, "PLAY", 60,
                           [this] { ClickAdventure(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtTime", *txtTime);
    directory.Add(kOwner, "txtLevel", *txtLevel);
    directory.Add(kOwner, "txtSlider", *txtSlider);
    directory.Add(kOwner, "slicedFilled", *slicedFilled);
    directory.Add(kOwner, "imgCup", *imgCup);
    directory.Add(kOwner, "objPlay", *objPlay);
    directory.Add(kOwner, "ClickBack", *btnBack);

    // The home button's and the popup's countdowns.
    ui.services.scheduler.RunEvery(
        1, [this] { Tick(); }, this);
}

PopupAdventure::~PopupAdventure() {
    // The repeating Tick and the delayed button switch from PayStep are both scheduled with this
    // object as owner, and the bar tween's completion writes to txtSlider through this object.
    // Each must be stopped here, or it would run on a destroyed popup.
    ui.services.scheduler.StopAll(this);
    ui.services.tweens.Kill(slicedFilled);
}

// ---- The adventure's state ----

int PopupAdventure::CatalogueLevel(int levelAdventure) {
    return kFirstCatalogueLevel + levelAdventure;
}

// Fixed amounts below the last level, then the last level itself: 40 levels give 5, 15, 30, 40.
// The comparison is strict so that 30 levels give 5, 15, 30 and not 30 twice, which would leave
// CurrentStep dividing by a step of size 0. The floor of 1 keeps the list non-empty and its first
// entry positive even when the record holds 0.
std::vector<int> PopupAdventure::Thresholds() const {
    const int last = std::max(ui.database.database.levelMaxAdventure, 1);
    std::vector<int> thresholds;
    for (const int points : Adventure_Point_Amount) {
        if (points < last) {
            thresholds.push_back(points);
        }
    }
    thresholds.push_back(last);
    return thresholds;
}

// The last threshold pays the theme wherever it falls, so a short picture skips the rest of the
// table. With thresholds 5, 15, 30, 40, indexes 0 to 2 pay 30 gems, 2 undos and 1 extra bolt, and
// index 3 pays the theme. The sixth table entry is reached only when an adventure has more than 90
// levels.
RewardData PopupAdventure::RewardAt(int index) const {
    const int last = static_cast<int>(Thresholds().size()) - 1;
    if (index >= last) {
        return {RewardType::Theme, 1, false};
    }
    constexpr int kSteps = static_cast<int>(std::size(kStepRewards));
    return kStepRewards[std::clamp(index, 0, kSteps - 1)];
}

// levelAdventure is the next level to play, so levels won are one less: with a first threshold of
// 5 the reward falls due at levelAdventure 6. A count equal to the number of thresholds means
// everything is paid. The end time is not tested, which is what lets rewards be collected after
// play has closed.
bool PopupAdventure::RewardDue() const {
    const GameData& record = ui.database.database;
    const std::vector<int> thresholds = Thresholds();
    const int c = record.countRewardsAdventure;
    if (record.timeStartAdventure == 0 || c < 0 || c >= static_cast<int>(thresholds.size())) {
        return false;
    }
    return record.levelAdventure - 1 >= thresholds[static_cast<std::size_t>(c)];
}

// Turns total wins into progress within one step. With thresholds 5, 15, 30, 40, one reward
// collected and levelAdventure 9, 8 levels are won; the step is 15 - 5 = 10, shown is 8 - 5 = 3
// and the fill 0.3. The fill stops at 1 but shown does not, so wins made while a reward waits can
// read 7/5.
PopupAdventure::Step PopupAdventure::CurrentStep() const {
    const GameData& record = ui.database.database;
    const std::vector<int> thresholds = Thresholds();
    const int done = record.levelAdventure - 1;
    // Past the last threshold the bar stays on the last step, full.
    const int c =
        std::clamp(record.countRewardsAdventure, 0, static_cast<int>(thresholds.size()) - 1);
    Step step;
    if (c == 0) {
        step.step = thresholds[0];
        step.shown = done;
        step.fill = std::min(static_cast<float>(done) / static_cast<float>(step.step), 1.0f);
    } else {
        const int previous = thresholds[static_cast<std::size_t>(c - 1)];
        step.step = thresholds[static_cast<std::size_t>(c)] - previous;
        step.shown = std::max(record.levelAdventure - 1 - previous, 0);
        step.fill =
            std::min(static_cast<float>(done - previous) / static_cast<float>(step.step), 1.0f);
    }
    // Fewer wins than the previous threshold would make the fill negative; it is held at 0 here,
    // as shown is above.
    step.fill = std::max(step.fill, 0.0f);
    return step;
}

// The order of the tests matters. A running adventure wins over everything but Hidden, and once
// the wait is over the answer is Ready even if an old adventure is still stored, so the next tap
// replaces it. timeStartAdventure only tells Ended from Waiting after that.
PopupAdventure::Phase PopupAdventure::CurrentPhase() const {
    const GameData& record = ui.database.database;
    if (record.level < kUnlockLevel || ui.database.textAssetAdventures.empty()) {
        return Phase::Hidden;
    }
    if (record.timeStartAdventure != 0 && ui.database.GetTimeEndAdventure() > 0) {
        return Phase::Running;
    }
    if (record.timeNextAdventure == 0 || ui.database.GetTimeNextAdventure() <= 0) {
        return Phase::Ready;
    }
    return record.timeStartAdventure != 0 ? Phase::Ended : Phase::Waiting;
}

// An adventure counts as showable when its mask can be read. True means the record now holds an
// adventure to show, either the stored one or a fresh one; false means none is stored, and the
// caller has to work out the phase again.
bool PopupAdventure::CheckStoredAdventure() {
    GameData& record = ui.database.database;
    if (record.timeStartAdventure == 0) {
        return false;
    }
    const auto mask = ui.database.GetImageAdventure();
    if (mask) {
        return true;
    }
    // The copy is taken before anything is reset, because both branches below overwrite these
    // fields. If it cannot be written, the log says so and the replacement still goes ahead.
    engine::Json kept = {{"timeStartAdventure", record.timeStartAdventure},
                         {"timeEndAdventure", record.timeEndAdventure},
                         {"timeNextAdventure", record.timeNextAdventure},
                         {"levelAdventure", record.levelAdventure},
                         {"levelMaxAdventure", record.levelMaxAdventure},
                         {"imgGiftAdventure", record.imgGiftAdventure},
                         {"countRewardsAdventure", record.countRewardsAdventure}};
    const auto written = ui.services.store.SetString(kBackupKey, engine::DumpJson(kept));
    const std::string copy = written ? std::string("kept under ") + kBackupKey
                                     : "could not be kept (" + written.error() + ")";
    engine::Log::Error("the stored adventure names a picture the game no longer has (" +
                       mask.error() + "); it is " + copy + " and rebuilt");
    const bool running = ui.database.GetTimeEndAdventure() > 0;
    if (running && !ui.database.textAssetAdventures.empty()) {
        StartNewAdventure();
        return true;
    }
    // Over, or nothing to show: dropped, but the wait for the next one stands.
    record.timeStartAdventure = 0;
    record.timeEndAdventure = 0;
    record.levelAdventure = 1;
    record.levelMaxAdventure = 1;
    record.imgGiftAdventure = 0;
    record.countRewardsAdventure = 0;
    loadedMask_ = -1;
    Save();
    return false;
}

void PopupAdventure::StartNewAdventure() {
    // What the last adventure earned and the player never collected is theirs: it is paid
    // as the new one starts, before the count goes back to its first step.
    while (RewardDue()) {
        // PayStep raises the reward count, so the loop ends once the next threshold is out of
        // reach or all are paid. It has to run before levelMaxAdventure is emptied, since
        // Thresholds derives the last step from that field.
        PayStep(false);
    }
    // One level per cell of the new picture, whatever the last adventure left.
    ui.database.database.levelMaxAdventure = 0;
    ui.database.CreateNewAdventure();
    // LoadMask compares picture indexes only, so without this reset a new adventure that drew the
    // same index would keep the old cells.
    loadedMask_ = -1;
    Save();
}

void PopupAdventure::Save() {
    const auto written = ui.database.SaveData();
    if (!written) {
        engine::Log::Error("PopupAdventure: the record was not saved: " + written.error());
    }
}

// ---- The home button ----

void PopupAdventure::RefreshHomeButton() {
    // Tick calls this every second while the home screen is shown, and the home screen or its
    // button may not exist yet.
    HomeUI* home = ui.uiHome.get();
    if (home == nullptr || home->btnAdventure == nullptr) {
        return;
    }
    const Phase phase = CurrentPhase();
    home->btnAdventure->SetActive(phase != Phase::Hidden);
    std::string& label = home->txtAdventure->GetLabel()->text;
    switch (phase) {
        case Phase::Hidden:
            label.clear();
            break;
        case Phase::Ready:
            label = "New!";
            break;
        case Phase::Running:
            DateTimeUtil::SetTimeText(label, ui.database.GetTimeEndAdventure(), "Ends in", 2);
            break;
        case Phase::Ended:
        case Phase::Waiting:
            DateTimeUtil::SetTimeText(label, ui.database.GetTimeNextAdventure(), "Next in", 2);
            break;
    }
}

void PopupAdventure::OpenFromHome() {
    Phase phase = CurrentPhase();
    if (phase == Phase::Running || phase == Phase::Ended) {
        if (!CheckStoredAdventure()) {
            // A dropped adventure is no longer Running or Ended, so the phase is read again:
            // normally it becomes Waiting and the player gets the countdown text instead of an
            // empty popup.
            phase = CurrentPhase();
        }
    }
    switch (phase) {
        case Phase::Hidden:
            return;
        case Phase::Ready:
            // Must come before ShowPopup below, which reads the level, picture and times of the
            // new adventure from the record.
            StartNewAdventure();
            break;
        case Phase::Waiting:
            ui.ShowText(
                DateTimeUtil::TimeText(ui.database.GetTimeNextAdventure(), "Next adventure in", 2),
                0.5);
            RefreshHomeButton();
            return;
        case Phase::Running:
        case Phase::Ended:
            break;
    }
    RefreshHomeButton();
    ShowPopup();
}

void PopupAdventure::Tick() {
    if (ui.uiHome && ui.uiHome->IsShown()) {
        RefreshHomeButton();
    }
    if (IsOpen()) {
        RefreshTime();
    }
}

// ---- The popup ----

void PopupAdventure::ShowPopup() {
    // AfterWin opens the popup without passing through OpenFromHome, so the stored picture is
    // checked here as well, before the level label and mask are read.
    CheckStoredAdventure();
    ui.ShowPopup(*this);
    const GameData& record = ui.database.database;
    txtLevel->GetLabel()->text = FillPattern("Level {0}", record.levelAdventure);
    // Order matters from here: LoadMask creates the cell nodes that ShowCells paints.
    LoadMask();
    ShowCells();
    ShowProgress();
    RefreshTime();
}

void PopupAdventure::LoadMask() {
    // Read once per adventure: a new adventure may bring another picture.
    const int index = ui.database.database.imgGiftAdventure;
    if (index == loadedMask_) {
        return;
    }
    auto mask = ui.database.GetImageAdventure();
    if (!mask) {
        engine::Log::Error("PopupAdventure: no picture to show: " + mask.error());
        ids.clear();
    } else {
        ids = std::move(mask).value();
    }
    // Set after a failed read too, so a missing picture gives an empty grid and is not read and
    // logged again at each opening until the index changes or is reset.
    loadedMask_ = index;
    BuildCells();
}

// Builds one node per mask entry, zeros included, so images and ids share indexes. Nine columns
// are centred on the grid: left is -8 * 84 / 2 = -336 and the last column stands at 336. Entry 10
// falls in column 1, row 1, at (-252, -84).
void PopupAdventure::BuildCells() {
    for (engine::ui::Node* cell : images) {
        cell->Detach();
    }
    images.clear();
    const float left = -(kCellsPerRow - 1) * kCellPitch / 2;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int column = static_cast<int>(i) % kCellsPerRow;
        const int row = static_cast<int>(i) / kCellsPerRow;
        engine::ui::Node& cell =
            meta::Picture(*grid_, "cell" + std::to_string(i), sprNone,
                          {left + column * kCellPitch, -row * kCellPitch}, {kCellSize, kCellSize});
        images.push_back(&cell);
    }
}

// Zeros in the mask are holes: they are hidden and do not advance k, which numbers the visible
// cells. With mask 0, 1, 1, 1 and one level won, the first entry is hidden, the second gets
// sprNormal as won, the third sprWin as the next level to play, and the fourth sprNone. When all
// are won, every visible cell has sprNormal.
void PopupAdventure::ShowCells() {
    const int done = ui.database.database.levelAdventure - 1;
    int k = 0;
    for (std::size_t i = 0; i < images.size() && i < ids.size(); ++i) {
        engine::ui::Node& cell = *images[i];
        if (ids[i] == 0) {
            cell.SetActive(false);
            continue;
        }
        cell.SetActive(true);
        cell.GetImage()->sprite = k < done ? sprNormal : (k == done ? sprWin : sprNone);
        cell.SetNativeSize();
        ++k;
    }
}

void PopupAdventure::ShowProgress() {
    imgCup->GetImage()->sprite = cupNormal;
    auto& tweens = ui.services.tweens;
    // The earlier fill has to go first, or its completion could write the old step's numbers over
    // the new text.
    tweens.Kill(slicedFilled);
    slicedFilled->GetImage()->fillAmount = 0;
    const Step step = CurrentStep();
    txtSlider->GetLabel()->text = "0/" + std::to_string(step.step);
    // The step is captured by value because the completion runs after this method has returned;
    // until then the label reads 0 of the step size.
    engine::ui::FillImage(tweens, *slicedFilled, step.fill, kFillTime).OnComplete([this, step] {
        txtSlider->GetLabel()->text = std::to_string(step.shown) + "/" + std::to_string(step.step);
    });
    // Tested afresh after each payment, so the cup stays lit while several steps wait: with 16
    // wins and nothing collected, paying the step at 5 leaves the one at 15 due.
    if (RewardDue()) {
        imgCup->GetImage()->sprite = cupActive;
    }
    const bool timeLeft = ui.database.GetTimeEndAdventure() > 0;
    objPlay->SetActive(!ui.database.CheckEndLevelAdventure() && timeLeft);
}

void PopupAdventure::RefreshTime() {
    std::string& label = txtTime->GetLabel()->text;
    const double end = ui.database.GetTimeEndAdventure();
    if (end > 0) {
        DateTimeUtil::SetTimeText(label, end, "Ends in", 2);
    } else {
        // The wait can already be over while the popup stays open, so the countdown is held at 0
        // rather than going negative.
        DateTimeUtil::SetTimeText(label, std::max(ui.database.GetTimeNextAdventure(), 0.0),
                                  "Next adventure in", 2);
    }
}

void PopupAdventure::ClickBack() {
    ui.ShowUIHome();
    HidePopup();
}

void PopupAdventure::HidePopup() {
    ui.HidePoup(*this);
}

// The button's visibility is set only in ShowProgress, and the clock may run out while the popup
// stays open, so the end of the adventure and the time left are tested again at the tap. Without a
// heart the heart popup opens and nothing else changes.
void PopupAdventure::ClickAdventure() {
    GameData& record = ui.database.database;
    if (ui.manager == nullptr || ui.database.CheckEndLevelAdventure() ||
        ui.database.GetTimeEndAdventure() <= 0) {
        return;
    }
    if (record.countHeart <= 0) {
        ui.popupGetMoreHeart->ShowPopup();
        return;
    }
    HidePopup();
    ui.goMask->SetActive(true);
    ui.HidePoup(*ui.uiHome);
    // The level and its win callback are set before ActionNextAdventure is called. Adventure level
    // 3 plays catalogue level 103. The callback holds this popup, so the popup must outlive the
    // level.
    ui.manager->adventure = GameManager::AdventureLevel{CatalogueLevel(record.levelAdventure),
                                                        [this] { OnLevelWon(); }};
    ui.ActionNextAdventure();
}

// levelAdventure may go one past the last level and no further: with 40 levels the last win makes
// it 41, so levels won equal the last threshold and the finished picture falls due. Saving here
// keeps the win even if the game closes before AfterWin.
void PopupAdventure::OnLevelWon() {
    GameData& record = ui.database.database;
    if (record.levelAdventure <= record.levelMaxAdventure) {
        record.levelAdventure += 1;
    }
    Save();
}

// The board plays a catalogue level such as 103, so the play screen's label is overwritten with
// the adventure's own number, 3.
void PopupAdventure::LabelPlayScreen() {
    if (ui.manager != nullptr && ui.manager->IsAdventureLevel() && ui.uiPlaying) {
        ui.uiPlaying->SetTextLevel(ui.database.database.levelAdventure);
    }
}

void PopupAdventure::AfterWin() {
    ui.uiTop->ShowAll();
    if (ui.manager != nullptr) {
        ui.manager->countRetryLevel = 0;
    }
    ui.uiPlaying->HideUI();
    if (ui.database.CheckEndLevelAdventure()) {
        // The picture is finished: home, with it on show for its last reward.
        ui.ActionNextAdventure();
    } else {
        if (ui.manager != nullptr) {
            ui.manager->ResetLevel();
        }
        ui.ShowUIHome();
    }
    // Comes last so that the popup opens over the home screen; OnLevelWon has already counted the
    // win, so the cells and bar are drawn with it.
    ShowPopup();
}

// ---- Rewards ----

int PopupAdventure::FinishedPictureTheme() const {
    // Gathers the adventure themes not yet owned and picks one by picture index, wrapping round:
    // index 5 with three lacking takes the third. An id past the end of themeUnlocked counts as
    // not owned, and a negative index is taken as 0 so the cast cannot turn it into a huge number.
    const GameData& record = ui.database.database;
    std::vector<int> lacking;
    for (const ThemeData& theme : ui.database.themeDatas) {
        const auto id = static_cast<std::size_t>(theme.id);
        const bool owned = id < record.themeUnlocked.size() && record.themeUnlocked[id];
        if (theme.typeTheme == ThemeData::TypeTheme::Adventure && !owned) {
            lacking.push_back(theme.id);
        }
    }
    if (lacking.empty()) {
        return -1;
    }
    const auto pick =
        static_cast<std::size_t>(std::max(record.imgGiftAdventure, 0)) % lacking.size();
    return lacking[pick];
}

void PopupAdventure::ClickCup() {
    if (!RewardDue()) {
        return;
    }
    // Always followed by ShowProgress, because the payment changes the current step and possibly
    // the cup.
    PayStep(true);
    ShowProgress();
}

void PopupAdventure::PayStep(bool show) {
    GameData& record = ui.database.database;
    // The reward is read before the count moves on, since RewardAt takes the index of the step
    // being paid.
    const RewardData reward = RewardAt(record.countRewardsAdventure);
    // Counted before it is handed out, so a second tap finds nothing due.
    record.countRewardsAdventure += 1;
    // Chosen once and kept: after the theme is granted below it is no longer lacking, and a second
    // lookup would give another theme or -1. With -1 the step pays kFinishedPictureGems instead.
    const int theme = reward.rewardType == RewardType::Theme ? FinishedPictureTheme() : -1;
    switch (reward.rewardType) {
        case RewardType::RollBack:
            ui.database.SetItemRollBack(reward.count, kRewardPlacement);
            break;
        case RewardType::AddStick:
            ui.database.SetItemAddStick(reward.count, kRewardPlacement);
            break;
        case RewardType::ShufferColor:
            ui.database.SetItemShufferColor(reward.count, kRewardPlacement);
            break;
        case RewardType::Theme:
            if (theme >= 0) {
                // Owned at once; the theme popup only asks whether to use it now.
                ui.database.GetThemeAdventure(theme, false);
            }
            break;
        default:
            break;
    }
    int gems = 0;
    if (reward.rewardType == RewardType::Gem) {
        gems = reward.count;
    } else if (reward.rewardType == RewardType::Theme && theme < 0) {
        gems = kFinishedPictureGems;
    }
    // The step counted, what it pays and its gems reach storage in one write: a kill keeps the
    // reward with its count or neither.
    if (gems > 0 && show) {
        ui.GetGem(kRewardPlacement, gems);
    } else {
        if (gems > 0) {
            ui.SetTextGem(gems, kRewardPlacement);
        }
        Save();
    }
    // A finished picture's theme is shown in its popup; gems fly on their own.
    if (!show || gems > 0 || reward.rewardType != RewardType::Theme) {
        return;
    }
    // Reached only for a theme that was really granted, since a lookup of -1 has set gems above 0
    // and returned already; idTheme is therefore a valid id here.
    PopupRewardTheme& popup = *ui.popupRewardTheme;
    popup.ShowNewTheme(PopupHide::None);
    popup.idTheme = theme;
    if (auto sprite = ui.database.GetSpriteTheme(theme)) {
        popup.SetIconTheme(sprite.value());
    }
    // The theme is already the player's: its popup offers the free claim only, never the
    // advertisement claim of the road's offer.
    ui.services.scheduler.RunAfter(
        PopupRewardTheme::kShowDelay,
        [&popup] {
            popup.btnClaim->SetActive(true);
            popup.btnClaimAds->SetActive(false);
        },
        this);
}

}  // namespace boltwise
