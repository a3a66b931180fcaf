#include "Popup/PopupDailyReward.h"

#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupDailyReward";
constexpr const char* kAdsCaptions[] = {"x20", "x30", "x3", "x50"};
constexpr const char* kAdsIcons[] = {"icons/gem_pile", "icons/gem_pile", "icons/undo",
                                     "icons/gem_pile"};
}  // namespace

PopupDailyReward::PopupDailyReward(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {960, 1300});
    meta::Text(*objPopup, "txtTitle", "ONLINE REWARD", {0, 560}, {800, 110}, 68);
    meta::Picture(*objPopup, "iconFree", "icons/gem_pile", {0, 320}, {260, 260});
    meta::Text(*objPopup, "txtFree", "x10", {0, 160}, {300, 80}, 56);
    // The free claim and the advertisement row are drawn; their taps come with the reward
    // logic, so none of them is a button yet.
    btnFree = &meta::Picture(*objPopup, "btnFree", spriteClaim, {0, 30}, {420, 140});
    txtTime = &meta::Text(*btnFree, "txtTime", "claim", {0, 0}, {380, 110}, 50);
    for (int i = 0; i < kAdsRewards; ++i) {
        const engine::Vec2 at{-345.0f + 230.0f * static_cast<float>(i), -260};
        btnAds[i] =
            &meta::Picture(*objPopup, "btnAds" + std::to_string(i), spriteTime, at, {210, 300});
        meta::Picture(*btnAds[i], "icon", kAdsIcons[i], {0, 40}, {130, 130});
        meta::Text(*btnAds[i], "txtCount", kAdsCaptions[i], {0, -60}, {180, 60}, 42);
        meta::Picture(*btnAds[i], "iconAds", "icons/ads", {70, 120}, {60, 60});
        objClaimed[i] = &meta::Picture(*objPopup, "objClaimed" + std::to_string(i),
                                       "ui/mark_claimed", at, {210, 300});
        objClaimed[i]->SetActive(false);
    }
    txtTimeResetAds = &meta::Text(*objPopup, "txtTimeResetAds", "", {0, -470}, {700, 70}, 40);
    txtTimeResetAds->SetActive(false);
    btnClose = &meta::CloseButton(*objPopup, [this] { ClosePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtTime", *txtTime);
    directory.Add(kOwner, "txtTimeResetAds", *txtTimeResetAds);
    directory.Add(kOwner, "ClosePopup", *btnClose);
}

PopupDailyReward::~PopupDailyReward() = default;

void PopupDailyReward::OpenPopup() {
    ui.ShowPopup(*this);
}

void PopupDailyReward::ClosePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
