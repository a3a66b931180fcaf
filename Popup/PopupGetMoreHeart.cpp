/*
 * Offers hearts in two ways: one for a rewarded advertisement, or kHeartsBought for kHeartPrice
 * gems. Both paths change the database first and then call FlyHeart, which only animates an icon
 * towards the top bar. A player with too few gems is sent on to PopupFreeGem instead. The popup
 * stays open after a successful purchase, so another can follow.
 */
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/MetaLayout.h"

#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/ItemEffect.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "data/RewardData.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupGetMoreHeart";

// Makes the shared part of the three buttons: place, size, picture and touch target. The caller
// still has to add the label and the click action, without which the node does nothing when
// tapped.
engine::ui::Node& AddButton(engine::ui::Node& parent, const char* name, const char* sprite,
                            engine::Vec3 at, engine::Vec2 size) {
    engine::ui::Node& node = parent.AddChild(name);
    node.localPosition = at;
    node.size = size;
    node.AddImage(sprite);
    node.raycastTarget = true;
    return node;
}

}  // namespace

PopupGetMoreHeart::PopupGetMoreHeart(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &Root().AddChild("objPopup");
    objPopup->size = {900, 1000};
    objPopup->AddImage("ui/popup_panel");
    objPopup->raycastTarget = true;
    meta::Text(*objPopup, "txtTitle", "More Hearts", {0, 410}, {700, 100}, 64);
    engine::ui::Node& icon = objPopup->AddChild("iconHeart");
    icon.localPosition = {0, 150, 0};
    icon.size = {260, 260};
    icon.AddImage("icons/heart_big").preserveAspect = true;
    meta::Text(*objPopup, "txtInfo", "Out of hearts? Get more to keep playing!", {0, -40},
               {780, 120}, 40);

    btnAds = &AddButton(*objPopup, "btnAds", "ui/btn_green", {-200, -300, 0}, {340, 150});
    meta::Text(*btnAds, "txtAds", "+1", {40, 0}, {160, 100}, 52);
    engine::ui::Node& adIcon = btnAds->AddChild("iconAds");
    adIcon.localPosition = {-80, 0, 0};
    adIcon.size = {90, 90};
    adIcon.AddImage("icons/ads");
    btnAds->AddButton([this] { ShowAds(); });

    btnBuy = &AddButton(*objPopup, "btnBuy", "ui/btn_yellow", {200, -300, 0}, {340, 150});
    // Count and price are built from the constants that BuyHeart uses, so the button follows a
    // change to either.
    meta::Text(*btnBuy, "txtCount", "+" + std::to_string(kHeartsBought), {-90, 20}, {120, 80}, 44);
    txtPrice =
        &meta::Text(*btnBuy, "txtPrice", std::to_string(kHeartPrice), {50, -30}, {160, 70}, 44);
    btnBuy->AddButton([this] { BuyHeart(); });

    btnClose = &AddButton(*objPopup, "btnClose", "ui/btn_close", {400, 460, 0}, {110, 110});
    btnClose->AddButton([this] { ClosePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    // The buttons are registered under their handlers' names, so lookups must use "ShowAds",
    // "BuyHeart" and "ClosePopup".
    directory.Add(kOwner, "ShowAds", *btnAds);
    directory.Add(kOwner, "BuyHeart", *btnBuy);
    directory.Add(kOwner, "ClosePopup", *btnClose);
}

PopupGetMoreHeart::~PopupGetMoreHeart() {
    ui.services.scheduler.StopAll(this);
}

void PopupGetMoreHeart::ShowPopup() {
    ui.ShowPopup(*this);
    if (ui.uiTop) {
        ui.uiTop->ShowAll();
    }
}

void PopupGetMoreHeart::ShowAds() {
    ui.soundManager.PlayButton();
    ui.services.ads.ShowRewarded(
        {},
        [this] {
            ui.database.AddHeart(1);
            FlyHeart(1);
        },
        "ra_add_heart");
}

void PopupGetMoreHeart::BuyHeart() {
    ui.soundManager.PlayButton();
    // A balance equal to the price is enough and leaves zero gems.
    if (ui.database.database.diamond < kHeartPrice) {
        // Without tfText the message falls back to a fixed position.
        const engine::Vec2 at = ui.tfText ? ui.tfText->CanvasPosition() : engine::Vec2{540, 960};
        ui.ShowText("Not enough gems!", at, 0.8);
        // Closing comes before opening the next popup because both set the top bar. In the other
        // order, this ClosePopup would replace the gem-only bar that PopupFreeGem::ShowPopup has
        // just chosen.
        ClosePopup();
        if (ui.popupFreeGem) {
            ui.popupFreeGem->ShowPopup();
        }
        return;
    }
    // The price is passed as a negative amount to take gems away. Commit follows both changes, so
    // the payment and the hearts are in the record when it is saved.
    ui.SetTextGem(-kHeartPrice, kBuyPlacement);
    ui.database.AddHeart(kHeartsBought);
    ui.database.Commit();
    FlyHeart(kHeartsBought);
}

void PopupGetMoreHeart::ClosePopup() {
    ui.HidePoup(*this);
    // The popup is already hidden here; without a top bar there is nothing left to restore.
    if (ui.uiTop == nullptr) {
        return;
    }
    if (ui.isPlaying) {
        ui.uiTop->HideaAll();
    } else {
        ui.uiTop->ShowAll();
    }
}

void PopupGetMoreHeart::FlyHeart(int count) {
    // Both are needed, one to fly the icon and the other as its target. Returning early loses only
    // the animation, as the hearts were added before the call.
    if (ui.particleImage == nullptr || ui.uiTop == nullptr) {
        return;
    }
    // From the screen's centre, the origin of the flying icons' space; the heart group
    // refreshes when the icon lands.
    ui.particleImage->StartFlyItem(RewardData{RewardType::Heart, count, false}, {0, 0, 0},
                                   ui.particleImage->PositionOf(*ui.uiTop->objHeart));
}

}  // namespace boltwise
