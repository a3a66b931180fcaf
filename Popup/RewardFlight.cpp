/*
 * Chooses the landing point for a won reward and passes the flight to the shared ItemEffect.
 */
#include "Popup/RewardFlight.h"

#include "Popup/HomeUI.h"
#include "Popup/ItemEffect.h"
#include "Popup/UIManager.h"
#include "engine/ui/Node.h"

namespace boltwise {

void FlyToHomeButton(UIManager& ui, const RewardData& reward, engine::Vec3 from) {
    if (ui.particleImage == nullptr) {
        return;
    }
    ItemEffect& effect = *ui.particleImage;
    // Stays at zero, the centre of the screen, when there is no home screen or no button to aim
    // at.
    engine::Vec3 to{};
    if (ui.uiHome) {
        engine::ui::Node* next = ui.uiHome->objBtnNext;
        engine::ui::Node* target =
            next != nullptr && next->ActiveInHierarchy() ? next : ui.uiHome->objBtnPlay;
        if (target != nullptr) {
            to = effect.PositionOf(*target);
        }
    }
    effect.StartFlyItem(reward, from, to);
}

}  // namespace boltwise
