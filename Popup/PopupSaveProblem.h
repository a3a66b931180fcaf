// Tells the player that progress is not being kept: the store found at start could not be
// read and was kept aside, or saves fail (a full disk, a folder that cannot be written). It
// says where the data folder is, and it closes, so that play goes on.
#pragma once

#include <string>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupSaveProblem final : public PopupView {
public:
    PopupSaveProblem(UIManager& ui, engine::ui::Node& parent);

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* txtTitle = nullptr;
    engine::ui::Node* txtMessage = nullptr;
    engine::ui::Node* txtFolder = nullptr;
    engine::ui::Node* btnOk = nullptr;
    engine::ui::Node* btnClose = nullptr;

    /// At start: opens when the store found could not be used or the first save failed.
    void ShowAtStart();
    /// After a save point that changed how saving goes: the first failure opens the popup, a
    /// later one while it is closed is a toast, and saving again closes it with a toast.
    void OnSavingChanged();
    void HidePopup();

    static constexpr const char* kNotSavedToast = "Progress not saved";
    static constexpr const char* kSavedAgainToast = "Progress saved again";

private:
    void ShowNotSaving();
    void ShowKeptAside();
    void Open(const std::string& title, const std::string& message);
};

}  // namespace boltwise
