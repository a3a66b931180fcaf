/*
 * Builds the restart prompt in code and wires its two buttons. The constructor lays out the panel
 * and lists its nodes in the shared directory, then ShowPopup arranges the cost pictures for the
 * current level. Either button ends by closing the popup through the UIManager; confirming the
 * restart asks for the retry first.
 */
#include "Popup/PopupReplay.h"

#include "Popup/PlayLayout.h"
#include "Popup/UIManager.h"
#include "data/Database.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupReplay";

engine::ui::Node& MakeRoot(engine::ui::Node& parent) {
    return *layout::Frame(parent, "PopupReplay", {900, 900}).root;
}

}  // namespace

PopupReplay::PopupReplay(UIManager& ui_, engine::ui::Node& parent)
    : PopupView("PopupReplay", MakeRoot(parent)), ui(ui_) {
    using namespace layout;
    // The frame made by MakeRoot has to hold a child of this name, as the result is dereferenced
    // straight away.
    objPopup = Root().Find("objPopup");
    Text(*objPopup, "txtTitle", "Restart level?", {0.5f, 1}, {0, -90}, {800, 110}, 68);
    Text(*objPopup, "txtDest", "You will lose:", {0.5f, 0.5f}, {0, 150}, {800, 80}, 44);
    objHeart = &Picture(*objPopup, "objHeart", "icons/heart_minus_one", {0.5f, 0.5f}, {0, -40},
                        {220, 220});
    objWeekly = &Picture(*objPopup, "objWeekly", "icons/weekly_streak", {0.5f, 0.5f}, {130, -40},
                         {220, 220});
    engine::ui::Node& replay = Press(*objPopup, "btnReplay", "ui/btn_orange", {0.5f, 0}, {0, 130},
                                     {560, 140}, [this] { ClickReplay(); });
    Text(replay, "txtReplay", "Restart", {0.5f, 0.5f}, {0, 0}, {400, 100}, 54);
    engine::ui::Node& close = Press(*objPopup, "btnClose", "ui/btn_close", {1, 1}, {-60, -60},
                                    {110, 110}, [this] { ClosePopup(); });
    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "objHeart", *objHeart);
    directory.Add(kOwner, "objWeekly", *objWeekly);
    directory.Add(kOwner, "ClickReplay", replay);
    directory.Add(kOwner, "ClosePopup", close);
}

void PopupReplay::ShowPopup() {
    ui.ShowPopup(*this);
    // Level 10 still shows the heart alone; level 11 is the first with both pictures.
    if (ui.database.database.level <= kHeartOnlyUpToLevel) {
        objWeekly->SetActive(false);
        objHeart->SetActive(true);
        // The same nodes serve every showing, so the heart goes back to the centre in case an
        // earlier one moved it aside.
        objHeart->localPosition = {0, -40, 0};
    } else {
        objHeart->SetActive(true);
        objWeekly->SetActive(true);
        // Both pictures are 220 wide, so centres at -130 and 130 leave a gap of 40 between them.
        objHeart->localPosition = {-130, -40, 0};
        objWeekly->localPosition = {130, -40, 0};
    }
}

void PopupReplay::ClickReplay() {
    ui.AudioClickButton();
    ui.ButtonRetry();
    ui.HidePoup(*this);
}

void PopupReplay::ClosePopup() {
    ui.AudioClickButton();
    ui.HidePoup(*this);
}

}  // namespace boltwise
