/*
 * Counts wins towards a ladder of milestones and plays each counted win on a progress bar
 * afterwards. The saved record runs ahead of the screen: EarnWin moves it on at once, while
 * `score` and `scoreMax` hold what the bar shows. LoadUIStart therefore draws the bar one point
 * behind while `pending.weeklyPoint` is set, and LoadUIAfterWin clears that flag and lets CountWin
 * fill the bar up to the record. With an empty milestone table no win is counted and LoadUIStart
 * hides the widget.
 */
#include "Popup/UIWeekly.h"

#include <algorithm>
#include <string>

#include "Popup/Earnings.h"
#include "Popup/ItemEffect.h"
#include "Popup/MetaLayout.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupWeeklyTutorial.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/PendingReward.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "UIWeekly";
}  // namespace

UIWeekly::UIWeekly(UIManager& uiManager, engine::ui::Node& parent) : ui(uiManager) {
    root = &meta::Picture(parent, "UIWeekly", "ui/weekly_widget", {kStartX, kStartY}, {360, 150});
    root->SetActive(false);
    meta::Picture(*root, "iconWeekly", "icons/weekly_run", {-130, 10}, {110, 110});
    engine::ui::Node& bar = meta::Picture(*root, "imgBarBack", "ui/bar_back", {50, -30}, {230, 44});
    SlicedFilledImage = &meta::Picture(bar, "SlicedFilledImage", "ui/bar_fill", {0, 0}, {220, 34});
    SlicedFilledImage->GetImage()->fillMethod = engine::ui::FillMethod::Horizontal;
    SlicedFilledImage->GetImage()->fillAmount = 0;
    txtScore = &meta::Text(bar, "txtScore", "", {0, 0}, {220, 40}, 30);
    meta::Text(*root, "txtName", "WEEKLY RUN", {50, 35}, {230, 50}, 32);

    auto loaded = DataWeekly::Load(ui.services.resources);
    if (loaded) {
        dataWeekly = std::move(loaded).value();
    } else {
        engine::Log::Error("UIWeekly: " + loaded.error() + "; the weekly run stays hidden");
    }

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "root", *root);
    directory.Add(kOwner, "SlicedFilledImage", *SlicedFilledImage);
    directory.Add(kOwner, "txtScore", *txtScore);
}

UIWeekly::~UIWeekly() = default;

const WeeklyBase* UIWeekly::CurrentMilestone() const {
    if (dataWeekly.weekly.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(dataWeekly.weekly.size()) - 1;
    // Clamped so that a saved index past the end of the table gives the last milestone: with 5
    // milestones, index 7 becomes 4.
    const int index = std::clamp(ui.database.database.indexWeekly, 0, last);
    return &dataWeekly.weekly[static_cast<std::size_t>(index)];
}

void UIWeekly::ShowScore(int shown, int target) {
    // A target of 0 would mean dividing by zero, so it leaves the bar empty; 3 of 4 gives 0.75.
    SlicedFilledImage->GetImage()->fillAmount =
        target > 0 ? static_cast<float>(shown) / static_cast<float>(target) : 0;
    txtScore->GetLabel()->text = std::to_string(shown) + "/" + std::to_string(target);
}

void UIWeekly::LoadUIStart() {
    const WeeklyBase* milestone = CurrentMilestone();
    if (ui.database.database.level < kFirstLevel || milestone == nullptr) {
        root->SetActive(false);
        return;
    }
    root->SetActive(true);
    // Undoes the home screen's earlier slide, so the widget can slide in again from its starting
    // place.
    root->localPosition = {kStartX, kStartY, 0};
    score = ui.database.database.scoreWeekly;
    scoreMax = milestone->score;
    if (ui.database.database.pending.weeklyPoint) {
        ScoreBeforeWin(score, scoreMax);
    }
    ShowScore(score, scoreMax);
}

bool UIWeekly::LadderComplete() const {
    if (dataWeekly.weekly.empty()) {
        return false;
    }
    const GameData& record = ui.database.database;
    const WeeklyBase& last = dataWeekly.weekly.back();
    // `indexWeekly` counts from 0 and the ids are taken to count from 1, so a ladder whose last id
    // is 5 is complete at index 4 with that milestone's full score.
    return last.id == record.indexWeekly + 1 && record.scoreWeekly == last.score;
}

void UIWeekly::ScoreBeforeWin(int& shown, int& target) const {
    const GameData& record = ui.database.database;
    const WeeklyBase* milestone = CurrentMilestone();
    if (milestone == nullptr) {
        return;
    }
    // A point that completed a milestone left the score at 0 of the next one.
    if (record.scoreWeekly == 0 && record.indexWeekly > 0) {
        // `indexWeekly` already points at the next milestone, so the completed one lies one before
        // it: index 2 gives entry 1, and if that entry asks for 5 points the bar stood at 4/5.
        const int index =
            std::min(record.indexWeekly, static_cast<int>(dataWeekly.weekly.size())) - 1;
        target = dataWeekly.weekly[static_cast<std::size_t>(index)].score;
        shown = target - 1;
        return;
    }
    target = milestone->score;
    shown = std::max(0, record.scoreWeekly - 1);
}

bool UIWeekly::EarnWin() {
    GameData& record = ui.database.database;
    if (record.level < kFirstLevel) {
        return false;
    }
    // An ended week is reset before the milestone is looked up, so a win counted below goes to the
    // new week.
    if (ui.database.GetTimeEndWeekly() <= 0) {
        ui.database.ResetWeekly();
    }
    // The win that reaches the first level of the run only starts the week.
    const WeeklyBase* milestone = CurrentMilestone();
    if (record.level < kFirstLevel + 1 || milestone == nullptr) {
        return false;
    }
    if (LadderComplete()) {
        // Nothing more is counted until the week resets.
        return false;
    }
    const int count = static_cast<int>(dataWeekly.weekly.size());
    // With a target of 5, the win at score 4 stores the chest, moves to the next milestone and
    // puts the score back to 0. The last milestone has no next one, so its win takes the else
    // branch and leaves the score at 5, which LadderComplete recognises.
    if (record.scoreWeekly + 1 == milestone->score && record.indexWeekly < count - 1) {
        ui.database.AddPendingReward(PendingReward::Chest(PopupHide::None, milestone->rewards));
        ++record.indexWeekly;
        record.scoreWeekly = 0;
    } else {
        ++record.scoreWeekly;
    }
    return true;
}

void UIWeekly::LoadUIAfterWin() {
    GameData& record = ui.database.database;
    if (record.level < kFirstLevel) {
        return;
    }
    if (!record.showNewWeekly) {
        // Set even when there is no tutorial popup, so the introduction is offered at most once
        // per record.
        record.showNewWeekly = true;
        if (ui.popupWeeklyTutorial) {
            ui.OpenInTurn([this] { ui.popupWeeklyTutorial->ShowPopup(); });
        }
    }
    if (!record.pending.weeklyPoint || dataWeekly.weekly.empty()) {
        if (LadderComplete()) {
            SlicedFilledImage->GetImage()->fillAmount = 1;
            txtScore->GetLabel()->text =
                std::to_string(record.scoreWeekly) + "/" + std::to_string(record.scoreWeekly);
        }
        // A milestone's chest left from before a quit comes now.
        if (ui.earnings) {
            ui.earnings->OfferNext(PopupHide::None);
        }
        return;
    }
    // Cleared before the animation starts, so another call does not play the same point twice.
    record.pending.weeklyPoint = false;
    ScoreBeforeWin(score, scoreMax);
    const int scoreNew = score + 1;
    if (ui.particleImage == nullptr) {
        CountWin(scoreNew);
        return;
    }
    ui.particleImage->FlyScrew(engine::Vec3{}, *root, [this, scoreNew] { CountWin(scoreNew); });
}

void UIWeekly::CountWin(int scoreNew) {
    ShowScore(score, scoreMax);
    const float end =
        scoreMax > 0 ? static_cast<float>(scoreNew) / static_cast<float>(scoreMax) : 0;
    engine::ui::FillImage(ui.services.tweens, *SlicedFilledImage, end, kBarTime)
        .OnComplete([this, scoreNew] {
            // A recorded score of 0 shows that EarnWin has moved on to the next milestone. On the
            // last milestone the record keeps its full score, so this branch is skipped and the
            // bar stays full.
            if (scoreNew == scoreMax && ui.database.database.scoreWeekly == 0) {
                // The milestone is complete: its chest, already the player's, opens now.
                if (ui.earnings) {
                    ui.earnings->OfferNext(PopupHide::None);
                }
                score = 0;
                // LoadUIAfterWin turns away an empty table before it gets here, so there is a
                // milestone to read, and it is already the next one.
                scoreMax = CurrentMilestone()->score;
                SlicedFilledImage->GetImage()->fillAmount = 0;
                txtScore->GetLabel()->text = "0/" + std::to_string(scoreMax);
                return;
            }
            score = scoreNew;
            txtScore->GetLabel()->text = std::to_string(scoreNew) + "/" + std::to_string(scoreMax);
        });
}

}  // namespace boltwise
