/*
 * Runs the offer button as a loop of chained tweens: ButtonIn picks an offer and slides the button
 * in, the fill drains, and ButtonOut slides it away and calls ButtonIn again. ShowButton starts
 * the loop; HideButton, a hidden parent or destruction ends it. A press takes the side path from
 * ShowAds to GrantReward, which leaves the loop running. The two tween handles and typeReward are
 * the state these steps share.
 */
#include "Popup/ButtonAdsInGame.h"

#include "InAppAdvertising/AdsPort.h"
#include "Popup/PlayLayout.h"
#include "Popup/PlayUI.h"
#include "Popup/UIManager.h"
#include "data/Database.h"
#include "engine/Random.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "ButtonAdsInGame";

struct Offer {
    int amount;
    const char* placement;
};

// By typeReward: undo, extra column, shuffle.
constexpr Offer kOffers[] = {{4, "ra_ig_undo"}, {2, "ra_ig_stick"}, {2, "ra_ig_shuffer"}};

}  // namespace

// The button is built inactive and stays so until ShowButton. The update is registered under
// `this`, the tag by which the destructor stops it.
ButtonAdsInGame::ButtonAdsInGame(UIManager& ui_, engine::ui::Node& parent) : ui(ui_) {
    using namespace layout;
    m_RectTransform = &Press(parent, "buttonAds", "ui/btn_ads_offer", {1, 1},
                             {kHiddenPosition.x, kHiddenPosition.y}, kSize, [this] { ShowAds(); });
    slicedFilled = &Stretch(*m_RectTransform, "slicedFilled");
    engine::ui::Image& fill = slicedFilled->AddImage("ui/offer_fill");
    fill.fillMethod = engine::ui::FillMethod::Radial360;
    fill.color = engine::Color{1, 1, 1, 0.6f};
    imgIcon = &Picture(*m_RectTransform, "imgIcon", sprUndo, {0.5f, 0.5f}, {0, 12}, {92, 92});
    txtCount = &Text(*m_RectTransform, "txtCount", "", {0.5f, 0}, {0, 30}, {92, 40}, 30);
    Picture(*m_RectTransform, "iconAds", "icons/ads", {0, 1}, {24, -24}, {48, 48});
    ui.services.directory.Add(kOwner, "ShowAds", *m_RectTransform);
    ui.services.directory.Add(kOwner, "txtCount", *txtCount);
    m_RectTransform->SetActive(false);
    ui.services.scheduler.AddUpdate([this](double) { Follow(); }, this);
}

// The update and the tween callbacks capture `this`, so both must end before the members go.
ButtonAdsInGame::~ButtonAdsInGame() {
    ui.services.scheduler.StopAll(this);
    StopAnimations();
}

// A type outside 0 to 2 falls back to the first offer: 5 gives "ra_ig_undo".
const char* ButtonAdsInGame::PlacementFor(int type) {
    return kOffers[type >= 0 && type < 3 ? type : 0].placement;
}

// Only stops the loop: when the parent is shown again, nothing moves until ShowButton is called.
void ButtonAdsInGame::Follow() {
    // Whatever hides the button, its own hide or a parent's, ends its cycle.
    if (!m_RectTransform->ActiveInHierarchy() && (slide_.IsActive() || fill_.IsActive())) {
        StopAnimations();
    }
}

void ButtonAdsInGame::StopAnimations() {
    slide_.Kill();
    fill_.Kill();
}

void ButtonAdsInGame::ShowButton() {
    StopAnimations();
    m_RectTransform->SetActive(true);
    ButtonIn(kFirstDelay);
}

void ButtonAdsInGame::HideButton() {
    StopAnimations();
    m_RectTransform->SetActive(false);
}

void ButtonAdsInGame::ButtonIn(double delay) {
    // The remainder is the index into kOffers: a draw of 500 gives 2, the shuffle offer with an
    // amount of 2.
    typeReward = ui.services.random.Range(0, 1000) % 3;
    amount = kOffers[typeReward].amount;
    const std::string& sprite = typeReward == 0 ? sprUndo : typeReward == 1 ? sprTube : sprShuffer;
    imgIcon->GetImage()->sprite = sprite;
    imgIcon->SetNativeSize();
    txtCount->GetLabel()->text = std::to_string(amount);
    // The previous round drained the fill to 0, so it is refilled before the button returns.
    slicedFilled->GetImage()->fillAmount = 1;
    auto& tweens = ui.services.tweens;
    // After ShowButton the slide starts at 20 s and ends at 21 s, the fill is empty at 31 s and
    // the button is away at 32 s. The next slide starts 60 s later, at 92 s.
    slide_ = engine::ui::MoveLocal(tweens, *m_RectTransform,
                                   {kShownPosition.x, kShownPosition.y, 0}, kSlideTime)
                 .SetEase(engine::Ease::OutCubic)
                 .SetDelay(delay)
                 .OnComplete([this] {
                     fill_ = engine::ui::FillImage(ui.services.tweens, *slicedFilled, 0, kOfferTime)
                                 .SetEase(engine::Ease::Linear)
                                 .OnComplete([this] { ButtonOut(); });
                 });
}

void ButtonAdsInGame::ButtonOut() {
    slide_ = engine::ui::MoveLocal(ui.services.tweens, *m_RectTransform,
                                   {kHiddenPosition.x, kHiddenPosition.y, 0}, kSlideTime)
                 .SetEase(engine::Ease::OutCubic)
                 .OnComplete([this] { ButtonIn(kNextDelay); });
}

void ButtonAdsInGame::ShowAds() {
    // The type is fixed at the press, since the loop may pick another offer before the reward
    // arrives.
    const int type = typeReward;
    ui.services.ads.ShowRewarded({}, ui.Guard([this, type] { GrantReward(type); }),
                                 PlacementFor(type));
}

void ButtonAdsInGame::GrantReward(int type) {
    Database& database = ui.database;
    // Read from the table by type, not from `amount`, which may already belong to the next offer.
    const int count = kOffers[type].amount;
    switch (type) {
        case 0:
            database.SetItemRollBack(count, kRewardPlacement);
            break;
        case 1:
            database.SetItemAddStick(count, kRewardPlacement);
            break;
        default:
            database.SetItemShufferColor(count, kRewardPlacement);
            break;
    }
    database.Commit();
    ui.uiPlaying->UpdateUI();
}

}  // namespace boltwise
