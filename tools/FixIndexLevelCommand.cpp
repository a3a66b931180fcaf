// boltwise-tools fix-index-level: renumber levels 1001-6100 as 1-5100
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

// Registered during static initialisation. The lambda only hands RunLevelBatch the command's name
// and a call to FixIndexLevel, whose result becomes the batch's own.
const bool registered = RegisterCommand(
    {"fix-index-level", "renumber levels 1001-6100 as 1-5100", [](Invocation& invocation) {
         return RunLevelBatch(
             invocation, {"fix-index-level", true, nullptr,
                          [](boltwise::CheatManager& manager) { return manager.FixIndexLevel(); }});
     }});

}  // namespace
}  // namespace tools
