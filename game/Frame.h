// One frame of the main loop for a world: its clock moves on (when it is the manual one),
// the desktop's house ads run what fell due, then the scheduler runs the frame.
#pragma once

namespace boltwise {

class World;

void RunFrame(World& world, double dt);

}  // namespace boltwise
