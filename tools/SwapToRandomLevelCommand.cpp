// boltwise-tools swap-to-random-level: rewrite LevelHard 1-2500 as plain levels, every fourth from
// 10 hidden
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

// Registers a batch command whose work is one call to SwapToRandomLevel on the manager that
// RunLevelBatch supplies. The null pointer stands where swap-normal-level passes its Configure
// function, so this command adds no options of its own.
const bool registered =
    RegisterCommand({"swap-to-random-level",
                     "rewrite LevelHard 1-2500 as plain levels, every fourth from 10 hidden",
                     [](Invocation& invocation) {
                         return RunLevelBatch(invocation, {"swap-to-random-level", true, nullptr,
                                                           [](boltwise::CheatManager& manager) {
                                                               return manager.SwapToRandomLevel();
                                                           }});
                     }});

}  // namespace
}  // namespace tools
