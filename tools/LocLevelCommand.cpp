// boltwise-tools loc-level: copy every level into a folder named by its column count
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

const bool registered = RegisterCommand(
    {"loc-level", "copy every level into a folder named by its column count",
     [](Invocation& invocation) {
         return RunLevelBatch(invocation,
                              {"loc-level", true, nullptr,
                               [](boltwise::CheatManager& manager) { return manager.LocLevel(); }});
     }});

}  // namespace
}  // namespace tools
