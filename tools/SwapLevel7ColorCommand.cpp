// boltwise-tools swap-level7-color: shuffle the colours of every level but the special ones
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

const bool registered =
    RegisterCommand({"swap-level7-color", "shuffle the colours of every level but the special ones",
                     [](Invocation& invocation) {
                         return RunLevelBatch(invocation, {"swap-level7-color", true, nullptr,
                                                           [](boltwise::CheatManager& manager) {
                                                               return manager.SwapLevel7Color();
                                                           }});
                     }});

}  // namespace
}  // namespace tools
