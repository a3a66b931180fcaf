// The theme the level road gives every 15 levels: claimed free or for an advertisement, or
// passed over.
#pragma once

#include <string_view>

#include "Popup/PopupView.h"
#include "data/PopupHide.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupRewardTheme final : public PopupView {
public:
    /// The wait between raising the mask and showing the panel.
    static constexpr double kShowDelay = 0.2;

    PopupRewardTheme(UIManager& ui, engine::ui::Node& parent);
    ~PopupRewardTheme() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* btnClaim = nullptr;
    engine::ui::Node* btnClaimAds = nullptr;
    engine::ui::Node* btnLostIt = nullptr;
    engine::ui::Node* iconTheme = nullptr;
    /// -1 for the road's offer, else the adventure theme being given.
    int idTheme = -1;
    PopupHide popupHide = PopupHide::None;

    void SetIconTheme(std::string_view sprite);
    /// `pendingId` names the record's pending offer it shows, which the answer ends.
    void ShowNewTheme(PopupHide mode, int pendingId = 0);
    void ClickClaim();
    void ClickClaimAds();
    void ClickLostIt();
    void HidePopup();

private:
    void ApplyTheme();
    /// The offer is answered: it is no longer pending (stored with the answer's save).
    void Answered();

    int pendingId_ = 0;
};

}  // namespace boltwise
