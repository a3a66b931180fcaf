// boltwise-tools check-level: log every level in which a colour has more nuts than a column holds
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

const bool registered = RegisterCommand(
    {"check-level", "log every level in which a colour has more nuts than a column holds",
     [](Invocation& invocation) {
         return RunLevelBatch(
             invocation, {"check-level", false, nullptr,
                          [](boltwise::CheatManager& manager) { return manager.CheckLevel(); }});
     }});

}  // namespace
}  // namespace tools
