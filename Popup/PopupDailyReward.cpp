/*
 * Runs two independent rewards in one popup: free gems on a timer, and a row of four advertisement
 * rewards taken from left to right. The database holds the waiting times and countAdsOnlineReward,
 * the number of row rewards taken; the buttons are redrawn from those by TickFree and ChangeUIAds.
 * OpenPopup starts both displays, and ClosePopup and the destructor stop their tickers. Each
 * ticker is registered with the scheduler under the address of its own flag, so one can be stopped
 * without the other.
 */
#include "Popup/PopupDailyReward.h"

#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/HomeUI.h"
#include "Popup/MetaLayout.h"
#include "Popup/RewardFlight.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "platform/notifications/LocalNotifications.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupDailyReward";
constexpr const char* kPlacement = "reward_online";
// The four tables below share one index with the buttons. Captions are plain text, so a changed
// amount in kAdsGems or kAdsUndo needs its caption changed as well.
constexpr const char* kAdsCaptions[] = {"x20", "x30", "x3", "x50"};
constexpr const char* kAdsIcons[] = {"icons/gem_pile", "icons/gem_pile", "icons/undo",
                                     "icons/gem_pile"};
// Zero marks a reward that is not gems: GrantAds then gives kAdsUndo roll-backs, which matches the
// "x3" caption at index 2.
constexpr int kAdsGems[] = {20, 30, 0, 50};
constexpr int kAdsUndo = 3;
}  // namespace

PopupDailyReward::PopupDailyReward(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {960, 1300});
    meta::Text(*objPopup, "txtTitle", "ONLINE REWARD", {0, 560}, {800, 110}, 68);
    meta::Picture(*objPopup, "iconFree", "icons/gem_pile", {0, 320}, {260, 260});
    meta::Text(*objPopup, "txtFree", "x" + std::to_string(kFreeGems), {0, 160}, {300, 80}, 56);
    btnFree = &meta::Press(*objPopup, "btnFree", spriteClaim, {0, 30}, {420, 140},
                           [this] { ClickClaim(); });
    txtTime = &meta::Text(*btnFree, "txtTime", "claim", {0, 0}, {380, 110}, 50);
    for (int i = 0; i < kAdsRewards; ++i) {
        // The four buttons are 230 apart and centred on zero: x is -345, -115, 115 and 345.
        const engine::Vec2 at{-345.0f + 230.0f * static_cast<float>(i), -260};
        btnAds[i] = &meta::Press(*objPopup, "btnAds" + std::to_string(i), spriteTime, at,
                                 {210, 300}, [this, i] { ClickAds(i); });
        meta::Picture(*btnAds[i], "icon", kAdsIcons[i], {0, 40}, {130, 130});
        meta::Text(*btnAds[i], "txtCount", kAdsCaptions[i], {0, -60}, {180, 60}, 42);
        meta::Picture(*btnAds[i], "iconAds", "icons/ads", {70, 120}, {60, 60});
        // The mark is a sibling of the button, not its child, so it can stay visible in the same
        // place once ChangeUIAds hides the button.
        objClaimed[i] = &meta::Picture(*objPopup, "objClaimed" + std::to_string(i),
                                       "ui/mark_claimed", at, {210, 300});
        objClaimed[i]->SetActive(false);
    }
    txtTimeResetAds = &meta::Text(*objPopup, "txtTimeResetAds", "", {0, -470}, {700, 70}, 40);
    txtTimeResetAds->SetActive(false);
    btnClose = &meta::CloseButton(*objPopup, [this] { ClosePopup(); });
    btnNoti = &meta::Press(*objPopup, "btnNoti", "ui/btn_bell", {-410, 560}, {110, 110},
                           [this] { TurnOnNoti(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "btnFree", *btnFree);
    directory.Add(kOwner, "txtTime", *txtTime);
    for (int i = 0; i < kAdsRewards; ++i) {
        directory.Add(kOwner, "btnAds" + std::to_string(i), *btnAds[i]);
        directory.Add(kOwner, "objClaimed" + std::to_string(i), *objClaimed[i]);
    }
    directory.Add(kOwner, "txtTimeResetAds", *txtTimeResetAds);
    // The close and bell buttons are registered under the names of their handlers rather than
    // their node names, so lookups must use "ClosePopup" and "TurnOnNoti".
    directory.Add(kOwner, "ClosePopup", *btnClose);
    directory.Add(kOwner, "TurnOnNoti", *btnNoti);
}

// The scheduled callbacks capture `this` and must not outlive the popup.
PopupDailyReward::~PopupDailyReward() {
    StopFreeTicker();
    StopResetTicker();
}

void PopupDailyReward::OpenPopup() {
    ui.ShowPopup(*this);
    if (ui.database.GetTimeNextOnline() <= 0) {
        ui.database.ResetTimeOnline();
    }
    StartFreeTicker();
    ChangeUIAds();
    platform::LocalNotifications* notifications = ui.services.notifications;
    // The bell's visibility is settled at each opening. Without a notification service it stays
    // hidden, as there is nothing to ask permission from.
    btnNoti->SetActive(notifications != nullptr && notifications->PermissionStatus() !=
                                                       platform::NotificationPermission::Allowed);
}

void PopupDailyReward::TurnOnNoti() {
    platform::LocalNotifications* notifications = ui.services.notifications;
    if (notifications == nullptr) {
        engine::Log::Warning("PopupDailyReward: this platform posts no notifications");
        return;
    }
    if (notifications->PermissionStatus() == platform::NotificationPermission::RequestPending) {
        return;
    }
    // The answer changes nothing here: the reminders read the permission when they are due.
    notifications->RequestPermission([](platform::NotificationPermission) {});
}

void PopupDailyReward::ClickClaim() {
    // The time is checked again at the tap, so a press on the grey countdown button pays nothing.
    if (ui.database.GetTimeNextOnline() > 0) {
        return;
    }
    ui.database.AddNextOnlineReward();
    // The claim and its next hour are stored with the gems.
    ui.GetGem(kPlacement, kFreeGems);
    // Restarts the countdown at once, since TickFree had stopped its own ticker when the gems
    // became ready.
    StartFreeTicker();
}

void PopupDailyReward::ClickAds(int index) {
    ui.soundManager.PlayButton();
    ui.services.ads.ShowRewarded(
        {},
        [this, index] {
            // Only the next reward of the row is earned; an ad from any other button is not.
            if (btnAds[index]->GetImage()->sprite != spriteYellow ||
                index != ui.database.database.countAdsOnlineReward) {
                return;
            }
            ++ui.database.database.countAdsOnlineReward;
            GrantAds(index);
            ui.database.Commit();
            ChangeUIAds();
        },
        "ra_daily_reward");
}

// Does not check the order or raise the count; ClickAds does both before calling it, and commits
// afterwards.
void PopupDailyReward::GrantAds(int index) {
    if (kAdsGems[index] > 0) {
        ui.GetGem(kPlacement, kAdsGems[index]);
        return;
    }
    ui.database.SetItemRollBack(kAdsUndo, "ads_online_reward");
    FlyToHomeButton(ui, RewardData{RewardType::RollBack, kAdsUndo, false}, {});
}

void PopupDailyReward::ClosePopup() {
    ui.HidePoup(*this);
    StopFreeTicker();
    StopResetTicker();
}

void PopupDailyReward::ChangeUIAds() {
    if (ui.database.GetTimeAdsOnline() <= 0) {
        ui.database.ResetTimeAdsOnline();
        StopResetTicker();
        txtTimeResetAds->SetActive(false);
    } else {
        txtTimeResetAds->SetActive(true);
        // ChangeUIAds runs again after each granted advertisement, and the flag keeps it from
        // registering a second ticker beside the first.
        if (!resetTicker_) {
            resetTicker_ = true;
            ui.services.scheduler.RunEvery(
                1, [this] { TickReset(); }, &resetTicker_);
            TickReset();
        }
    }
    // Read after the reset above, so whatever that call does to the count shows in the row. With 2
    // taken, the marks cover 0 and 1, button 2 is yellow and button 3 grey; with 4 taken, no
    // button is left.
    const int taken = ui.database.database.countAdsOnlineReward;
    for (int i = 0; i < kAdsRewards; ++i) {
        objClaimed[i]->SetActive(i < taken);
        btnAds[i]->SetActive(i >= taken);
        btnAds[i]->GetImage()->sprite = i == taken ? spriteYellow : spriteTime;
    }
}

// Stopping first keeps repeated calls from stacking tickers. The first TickFree must come after
// registration: when no time is left it stops the ticker, and a ticker registered later would keep
// running.
void PopupDailyReward::StartFreeTicker() {
    StopFreeTicker();
    freeTicker_ = true;
    ui.services.scheduler.RunEvery(
        1, [this] { TickFree(); }, &freeTicker_);
    TickFree();
}

// Besides the button it switches the home screen's badge, if there is a home screen: on when the
// gems are ready, off while time remains.
void PopupDailyReward::TickFree() {
    engine::ui::Node* badge = ui.uiHome ? ui.uiHome->notiOnlineReward : nullptr;
    const double seconds = ui.database.GetTimeNextOnline();
    if (seconds <= 0) {
        if (badge != nullptr) {
            badge->SetActive(true);
        }
        btnFree->GetImage()->sprite = spriteClaim;
        // This text replaces the countdown, which is written to the same label inside the button.
        txtTime->GetLabel()->text = "claim";
        StopFreeTicker();
        return;
    }
    if (badge != nullptr) {
        badge->SetActive(false);
    }
    DateTimeUtil::SetTimeMinus(txtTime->GetLabel()->text, seconds);
    btnFree->GetImage()->sprite = spriteTime;
}

void PopupDailyReward::StopFreeTicker() {
    // The owner address must be the one given to RunEvery, or the ticker is not found and keeps
    // running.
    ui.services.scheduler.StopAll(&freeTicker_);
    freeTicker_ = false;
}

void PopupDailyReward::TickReset() {
    const double seconds = ui.database.GetTimeNextOnline();
    if (seconds <= 0) {
        txtTimeResetAds->SetActive(false);
        StopResetTicker();
        return;
    }
    DateTimeUtil::SetTimeText(txtTimeResetAds->GetLabel()->text, seconds, "Resets in ", 3);
}

void PopupDailyReward::StopResetTicker() {
    ui.services.scheduler.StopAll(&resetTicker_);
    resetTicker_ = false;
}

}  // namespace boltwise
