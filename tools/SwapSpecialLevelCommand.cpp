// boltwise-tools swap-special-level: import the pack lv_501_1000 as levels 501 on, three in ten
// hidden
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

const bool registered = RegisterCommand(
    {"swap-special-level", "import the pack lv_501_1000 as levels 501 on, three in ten hidden",
     [](Invocation& invocation) {
         return RunLevelBatch(
             invocation, {"swap-special-level", true, nullptr, [](boltwise::CheatManager& manager) {
                              return manager.SwapSpecialLevel();
                          }});
     }});

}  // namespace
}  // namespace tools
