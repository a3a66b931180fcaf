// The ad library's process-wide events: one argument, passed by reference, any number of
// listeners.
#pragma once

#include "engine/Event.h"

namespace boltwise {

template <typename Arg>
using MulticastEvent = engine::Event<const Arg&>;

}  // namespace boltwise
