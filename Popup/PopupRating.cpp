#include "Popup/PopupRating.h"

#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupRating";
}  // namespace

PopupRating::PopupRating(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {920, 1100});
    imgLike = &meta::Picture(*objPopup, "imgLike", iconLike, {0, 300}, {300, 300});
    txtContent =
        &meta::Text(*objPopup, "txtContent", std::string(content_rateus), {0, 20}, {820, 200}, 48);
    // The stars are drawn; choosing one comes with the review flow, so they take no taps yet.
    for (int i = 0; i < kStars; ++i) {
        star[i] = &meta::Picture(*objPopup, "star" + std::to_string(i + 1), starFail,
                                 {-320.0f + 160.0f * static_cast<float>(i), -250}, {140, 140});
    }
    btnClose = &meta::CloseButton(*objPopup, [this] { ClosePopUp(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtContent", *txtContent);
    directory.Add(kOwner, "ClosePopUp", *btnClose);
}

PopupRating::~PopupRating() = default;

void PopupRating::ShowRating() {
    ui.ShowPopup(*this);
    for (engine::ui::Node* each : star) {
        each->GetImage()->sprite = starFail;
    }
    txtContent->GetLabel()->text = std::string(content_rateus);
    imgLike->GetImage()->sprite = iconLike;
}

void PopupRating::ClosePopUp() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
