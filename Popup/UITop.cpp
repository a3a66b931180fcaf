/*
 * Builds the gem and heart counters and keeps their texts in step with the saved record. ShowHeart
 * decides how the heart side runs: at the maximum it writes "Full" and stops the ticker, below it
 * the ticker starts. TickHeart then rewrites the countdown each second and, when the time is up,
 * adds a heart to the record and goes back through ShowHeart. Hiding the heart counter or
 * switching the bar off stops the ticker, and a later ShowHeart starts it again.
 */
#include "Popup/UITop.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "Popup/PopupFreeGem.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Clock.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "UITop";

// Hangs the group from the parent's top edge: anchorX 0 is the left corner and 1 the right, so x
// must be positive on the left and negative on the right to move inward.
engine::ui::Node& AddCounter(engine::ui::Node& parent, const char* name, float anchorX, float x) {
    engine::ui::Node& group = parent.AddChild(name);
    group.anchorMin = group.anchorMax = {anchorX, 1};
    group.localPosition = {x, -90, 0};
    group.size = {340, 100};
    group.AddImage("ui/top_counter_bg");
    return group;
}

// The icon sits at the group's left edge and takes no raycasts, so it does not catch taps.
engine::ui::Node& AddIcon(engine::ui::Node& parent, const char* name, const char* sprite) {
    engine::ui::Node& icon = parent.AddChild(name);
    icon.anchorMin = icon.anchorMax = {0, 0.5f};
    icon.localPosition = {40, 0, 0};
    icon.size = {110, 110};
    icon.AddImage(sprite).preserveAspect = true;
    icon.raycastTarget = false;
    return icon;
}

engine::ui::Node& AddText(engine::ui::Node& parent, const char* name, float x, float width,
                          float fontSize) {
    engine::ui::Node& text = parent.AddChild(name);
    text.localPosition = {x, 0, 0};
    text.size = {width, 80};
    engine::ui::Label& label = text.AddLabel();
    label.fontSize = fontSize;
    label.bold = true;
    return text;
}

engine::ui::Node& AddPlus(engine::ui::Node& parent, const char* name) {
    engine::ui::Node& plus = parent.AddChild(name);
    plus.anchorMin = plus.anchorMax = {1, 0.5f};
    plus.localPosition = {-30, 0, 0};
    plus.size = {80, 80};
    plus.AddImage("ui/btn_plus");
    plus.raycastTarget = true;
    return plus;
}

}  // namespace

UITop::UITop(UIManager& uiManager, engine::ui::Node& parent) : ui(uiManager) {
    root = &parent.AddChild("UITop");
    // Stretches the root over the whole parent, so that counters anchored to its corners sit at
    // the parent's corners.
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};

    objGem = &AddCounter(*root, "objGem", 0, 230);
    iconGem = &AddIcon(*objGem, "iconGem", "icons/gem");
    textGem = &AddText(*objGem, "textGem", 0, 160, 48);
    btnMoreGem = &AddPlus(*objGem, "btnMoreGem");
    btnMoreGem->AddButton([this] { ClickMoreGemn(); });

    objHeart = &AddCounter(*root, "objHeart", 1, -230);
    iconHeart = &AddIcon(*objHeart, "iconHeart", "icons/heart");
    iconHeartUnlimited = &AddIcon(*objHeart, "iconHeartUnlimited", "icons/heart_unlimited");
    iconHeartUnlimited->SetActive(false);
    // A child of the heart icon rather than of the group, so the number moves and hides with the
    // icon.
    textCountHeart = &AddText(*iconHeart, "textCountHeart", 0, 100, 44);
    textTimeHeart = &AddText(*objHeart, "textTimeHeart", 20, 160, 40);
    btnMoreHeart = &AddPlus(*objHeart, "btnMoreHeart");
    btnMoreHeart->AddButton([this] { ClickMoreHeart(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objGem", *objGem);
    directory.Add(kOwner, "textGem", *textGem);
    directory.Add(kOwner, "ClickMoreGemn", *btnMoreGem);
    directory.Add(kOwner, "objHeart", *objHeart);
    directory.Add(kOwner, "textTimeHeart", *textTimeHeart);
    directory.Add(kOwner, "textCountHeart", *textCountHeart);
    directory.Add(kOwner, "ClickMoreHeart", *btnMoreHeart);
}

UITop::~UITop() {
    // The ticker's callback captures this and must not outlive the bar.
    ui.services.scheduler.StopAll(this);
}

void UITop::ShowGem() {
    objGem->SetActive(true);
    textGem->GetLabel()->text = std::to_string(ui.database.database.diamond);
}

void UITop::ShowHeart() {
    objHeart->SetActive(true);
    const int hearts = ui.database.database.countHeart;
    textCountHeart->GetLabel()->text = std::to_string(hearts);
    if (hearts >= Database::kMaxHeart) {
        StopHeartTicker();
        textTimeHeart->GetLabel()->text = "Full";
        return;
    }
    StartHeartTicker();
}

void UITop::HideHeart() {
    objHeart->SetActive(false);
    StopHeartTicker();
}

void UITop::ShowAll() {
    ShowGem();
    ShowHeart();
}

// Goes through HideHeart rather than only hiding the node, so that the ticker stops too.
void UITop::HideaAll() {
    objGem->SetActive(false);
    HideHeart();
}

void UITop::ShowGemOnly() {
    HideHeart();
    ShowGem();
}

void UITop::ClickMoreGemn() {
    if (ui.popupFreeGem) {
        ui.popupFreeGem->ShowPopup();
    }
}

// Below the maximum this offers more hearts; at the maximum it shows a short message at tfText, or
// at a fixed position when there is no such node.
void UITop::ClickMoreHeart() {
    if (ui.database.database.countHeart < Database::kMaxHeart) {
        if (ui.popupGetMoreHeart) {
            ui.popupGetMoreHeart->ShowPopup();
        }
        return;
    }
    const engine::Vec2 at = ui.tfText ? ui.tfText->CanvasPosition() : engine::Vec2{540, 960};
    ui.ShowText("heart full!", at, 0.8);
}

// Switching the bar on does not restart the countdown; ShowHeart has to be called for that.
void UITop::SetActive(bool active) {
    root->SetActive(active);
    if (!active) {
        StopHeartTicker();
    }
}

void UITop::StartHeartTicker() {
    // One ticker only: showing the bar again restarts it rather than adding a second.
    StopHeartTicker();
    // Set before the first tick, because TickHeart may stop the ticker again and its false must be
    // the last value written.
    tickerRunning_ = true;
    ui.services.scheduler.RunEvery(
        1, [this] { TickHeart(); }, this);
    // Ticks at once, so the label does not show an old text for the first second.
    TickHeart();
}

void UITop::StopHeartTicker() {
    ui.services.scheduler.StopAll(this);
    tickerRunning_ = false;
}

void UITop::TickHeart() {
    GameData& record = ui.database.database;
    // Zero means that no refill is pending, so there is nothing to count down.
    if (record.timeNextHeart == 0) {
        StopHeartTicker();
        return;
    }
    const double seconds = ui.database.GetTimeNextHeart();
    if (seconds > 0) {
        DateTimeUtil::SetTimeMinus(textTimeHeart->GetLabel()->text, seconds);
        return;
    }
    // Adds one heart for a countdown that has run out. If that fills the counter, the pending time
    // is cleared to zero; otherwise the next countdown starts from the current time, not from the
    // moment the last one ended.
    record.countHeart = std::min(record.countHeart + 1, Database::kMaxHeart);
    if (record.countHeart >= Database::kMaxHeart) {
        record.timeNextHeart = 0;
    } else {
        const auto next =
            ui.services.clock.UtcNow() + std::chrono::minutes(Database::kMinutesPerHeart);
        record.timeNextHeart = DateTimeUtil::ToLong(next);
    }
    // Redraws the count and either writes "Full" or restarts the ticker. The restart ticks at once
    // and so shows the new countdown.
    ShowHeart();
}

}  // namespace boltwise
