#include "game/Frame.h"

#include "game/World.h"

namespace boltwise {

void RunFrame(World& world, double dt) {
    if (auto* manual = dynamic_cast<engine::ManualClock*>(&world.Clock())) {
        manual->Advance(dt);
    }
    // The house ads stand in for SDKs that deliver on their own threads; their deliveries
    // reach the game through the dispatcher, which makes its pass in the scheduler's frame.
    if (auto* desktop = dynamic_cast<DesktopSdks*>(&world.AllSdks())) {
        desktop->houseAds.Tick();
    }
    world.Scheduler().Tick(dt);
}

}  // namespace boltwise
