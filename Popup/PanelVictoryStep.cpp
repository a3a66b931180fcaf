/*
 * Shows a random praise picture over the screen and takes it away again after a delay. ShowWin
 * opens the panel at once, while HideWin starts the closing state and leaves the actual hiding to
 * a task kept in hide_, so that either call can cancel a hide still waiting.
 */
#include "Popup/PanelVictoryStep.h"

#include "Popup/PlayLayout.h"
#include "Popup/UIManager.h"
#include "engine/Random.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PanelVictoryStep";
constexpr int kPictureChoices = 5;
}  // namespace

PanelVictoryStep::PanelVictoryStep(UIManager& ui_, engine::ui::Node& parent) : ui(ui_) {
    using namespace layout;
    root = &Stretch(parent, "PanelVictoryStep");
    objPopup = &Stretch(*root, "objPopup");
    objPopup->AddImage("ui/victory_glow").color = engine::Color{0, 0, 0, 0.5f};
    objPopup->raycastTarget = true;
    imgText = &Picture(*objPopup, "imgText", sprites[0], {0.5f, 0.5f}, {0, 200}, {900, 300});
    Picture(*objPopup, "imgStars", "victory/stars", {0.5f, 0.5f}, {0, 450}, {700, 200});
    ui.services.directory.Add(kOwner, "objPopup", *objPopup);
    ui.services.directory.Add(kOwner, "imgText", *imgText);
    objPopup->SetActive(false);
}

PanelVictoryStep::~PanelVictoryStep() {
    // The waiting hide task holds a pointer to this object and must not run after it is gone.
    ui.services.scheduler.StopAll(this);
}

void PanelVictoryStep::ShowWin() {
    // A hide left over from an earlier HideWin would otherwise close the panel just opened.
    hide_.Cancel();
    objPopup->SetActive(true);
    const int r = ui.services.random.Range(0, 100);
    // The remainder is 0 to 4: a draw of 37 gives 2, the third picture.
    imgText->GetImage()->sprite = sprites[static_cast<std::size_t>(r % kPictureChoices)];
    imgText->SetNativeSize();
    animatorState = "VictoryStep";
}

void PanelVictoryStep::HideWin() {
    animatorState = "VictoryStepback";
    // Calling this twice restarts the wait instead of leaving two tasks.
    hide_.Cancel();
    hide_ = ui.services.scheduler.RunAfter(
        kHideDelay, [this] { HideObject(); }, this);
}

void PanelVictoryStep::HideObject() {
    objPopup->SetActive(false);
}

}  // namespace boltwise
