#include "Popup/PopupDailyBonus.h"

#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupDailyBonus";
constexpr const char* kDayIcons[] = {"icons/gem_pile",   "icons/undo",    "icons/booster_pair",
                                     "icons/gem_pile",   "icons/shuffle", "icons/gem_pile",
                                     "icons/booster_set"};
constexpr const char* kDayCounts[] = {"x20", "x1", "x1", "x30", "x1", "x50", "x1"};
}  // namespace

PopupDailyBonus::PopupDailyBonus(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {980, 1400});
    meta::Text(*objPopup, "txtTitle", "DAILY BONUS", {0, 610}, {800, 110}, 68);
    // Six cells in two rows of three and the seventh day across the bottom.
    for (int i = 0; i < kDays; ++i) {
        const bool last = i == kDays - 1;
        const engine::Vec2 at = last ? engine::Vec2{0, -250}
                                     : engine::Vec2{-290.0f + 290.0f * static_cast<float>(i % 3),
                                                    i < 3 ? 370.0f : 60.0f};
        const engine::Vec2 size = last ? engine::Vec2{850, 260} : engine::Vec2{260, 280};
        itemFreeGems[i] = &meta::Picture(*objPopup, "itemFreeGems" + std::to_string(i),
                                         "ui/day_normal", at, size);
        meta::Text(*itemFreeGems[i], "txtDay", "DAY " + std::to_string(i + 1), {0, size.y / 2 - 35},
                   {240, 50}, 36);
        meta::Picture(*itemFreeGems[i], "icon", kDayIcons[i], {0, 0}, {140, 140});
        meta::Text(*itemFreeGems[i], "txtCount", kDayCounts[i], {0, -size.y / 2 + 40}, {200, 50},
                   40);
    }
    // Claim and x2 are laid out; their taps come with the calendar logic.
    btnClaim = &meta::Picture(*objPopup, "btnClaim", "ui/btn_green", {-200, -520}, {360, 140});
    meta::Text(*btnClaim, "txtCaption", "CLAIM", {0, 0}, {320, 110}, 50);
    btnAds = &meta::Picture(*objPopup, "btnAds", "ui/btn_yellow", {200, -520}, {360, 140});
    meta::Text(*btnAds, "txtCaption", "x2", {30, 0}, {220, 110}, 50);
    meta::Picture(*btnAds, "iconAds", "icons/ads", {-110, 0}, {80, 80});
    btnClose = &meta::CloseButton(*objPopup, [this] { ClosePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "btnClose", *btnClose);
}

PopupDailyBonus::~PopupDailyBonus() = default;

void PopupDailyBonus::ShowPopup() {
    ui.ShowPopup(*this);
}

void PopupDailyBonus::ClosePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
