/*
 * Sells the player more of one booster, either for watching a rewarded advertisement or for gems.
 * ShowPopup picks the booster, and idItem carries that choice to both buttons, which look up their
 * amounts in kOffers. Both paths end in Grant and ClosePopup; a player short of gems is sent to
 * the free-gem popup instead. ShowPopup must accept an index before the buttons offer anything
 * other than the default, booster 0.
 */
#include "Popup/PopupMoreItem.h"

#include <cstddef>
#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/MetaLayout.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupMoreItem";
}  // namespace

PopupMoreItem::PopupMoreItem(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {940, 1000});
    meta::Text(*objPopup, "txtTitle", "MORE BOOSTERS", {0, 410}, {760, 110}, 64);

    engine::ui::Node& adOffer =
        meta::Picture(*objPopup, "objAds", "ui/card_offer", {-210, 20}, {380, 520});
    // The icons and counts set here match booster 0, the default of idItem; ShowPopup replaces
    // them each time it accepts an index.
    imageIconAds = &meta::Picture(adOffer, "imageIconAds", sprUndo, {0, 90}, {200, 200});
    txtCountAds = &meta::Text(adOffer, "txtCountAds", "x2", {0, -50}, {200, 70}, 52);
    btnAds = &meta::Press(adOffer, "btnAds", "ui/btn_green", {0, -180}, {300, 120}, "FREE", 46,
                          [this] { ClickAds(); });
    meta::Picture(*btnAds, "iconAds", "icons/ads", {-105, 0}, {70, 70});

    engine::ui::Node& gemOffer =
        meta::Picture(*objPopup, "objGem", "ui/card_offer", {210, 20}, {380, 520});
    imageIconGem = &meta::Picture(gemOffer, "imageIconGem", sprUndo, {0, 90}, {200, 200});
    txtCountGem = &meta::Text(gemOffer, "txtCountGem", "x4", {0, -50}, {200, 70}, 52);
    // The price label is written once, because kPrice is the same for all three boosters.
    btnBuy = &meta::Press(gemOffer, "btnBuy", "ui/btn_yellow", {0, -180}, {300, 120},
                          std::to_string(kPrice), 46, [this] { ClickBuy(); });
    meta::Picture(*btnBuy, "iconGem", "icons/gem", {-105, 0}, {70, 70});

    btnClose = &meta::CloseButton(*objPopup, [this] { ClosePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "imageIconAds", *imageIconAds);
    directory.Add(kOwner, "imageIconGem", *imageIconGem);
    directory.Add(kOwner, "txtCountAds", *txtCountAds);
    directory.Add(kOwner, "txtCountGem", *txtCountGem);
    directory.Add(kOwner, "ClickAds", *btnAds);
    directory.Add(kOwner, "ClickBuy", *btnBuy);
    directory.Add(kOwner, "ClosePopup", *btnClose);
}

PopupMoreItem::~PopupMoreItem() = default;

void PopupMoreItem::ShowPopup(int id) {
    // Rejected before anything changes, so idItem is always a valid index into kOffers and the
    // click handlers can use it unchecked.
    if (id < 0 || id >= static_cast<int>(kOffers.size())) {
        engine::Log::Error("PopupMoreItem: no booster " + std::to_string(id));
        return;
    }
    idItem = id;
    const std::string& sprite = id == 0 ? sprUndo : id == 1 ? sprAddStick : sprShuffer;
    imageIconAds->GetImage()->sprite = sprite;
    imageIconGem->GetImage()->sprite = sprite;
    // For index 1 the cards read "x1" for the advertisement and "x2" for gems.
    const Offer& offer = kOffers[static_cast<std::size_t>(id)];
    txtCountAds->GetLabel()->text = "x" + std::to_string(offer.countAds);
    txtCountGem->GetLabel()->text = "x" + std::to_string(offer.countGem);
    ui.ShowPopup(*this);
    // The top bar is optional; when present it shows the gem balance beside the offer, and
    // ClosePopup hides it again.
    if (ui.uiTop) {
        ui.uiTop->SetActive(true);
        ui.uiTop->ShowGemOnly();
    }
}

void PopupMoreItem::ClickAds() {
    const Offer& offer = kOffers[static_cast<std::size_t>(idItem)];
    // The reward arrives through a callback, so the amount is captured by value at the tap.
    ui.services.ads.ShowRewarded(
        {},
        [this, count = offer.countAds] {
            // A reward reported after the popup has closed grants nothing and does not close it a
            // second time.
            if (!IsOpen()) {
                return;
            }
            Grant(count);
            ClosePopup();
        },
        std::string(offer.adPlacement));
}

void PopupMoreItem::ClickBuy() {
    // A balance of exactly 150 is enough; 149 is not.
    if (ui.database.database.diamond < kPrice) {
        ui.ShowText("Not enough gems!", 0.8);
        // The play clock stays stopped: the free-gem popup takes over from here.
        ui.HidePoup(*this);
        if (ui.popupFreeGem) {
            ui.popupFreeGem->ShowPopup();
        }
        return;
    }
    const Offer& offer = kOffers[static_cast<std::size_t>(idItem)];
    // The negative amount takes the gems away. Undo, for instance, costs 150 under "buy_rollback"
    // and then grants 4.
    ui.SetTextGem(-kPrice, offer.spendPlacement);
    Grant(offer.countGem);
    ClosePopup();
}

void PopupMoreItem::ClosePopup() {
    if (ui.uiTop) {
        ui.uiTop->HideaAll();
    }
    ui.HidePoup(*this);
}

void PopupMoreItem::Grant(int count) {
    // Both offers report the same placement here; spendPlacement goes only with the gem change,
    // adPlacement only with the advertisement.
    ui.GrantBooster(idItem, count, kPlacement);
}

}  // namespace boltwise
