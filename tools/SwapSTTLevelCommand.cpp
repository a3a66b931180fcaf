// boltwise-tools swap-stt-level: renumber the levels from 5 on as plain levels
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

const bool registered = RegisterCommand(
    {"swap-stt-level", "renumber the levels from 5 on as plain levels", [](Invocation& invocation) {
         return RunLevelBatch(
             invocation, {"swap-stt-level", true, nullptr,
                          [](boltwise::CheatManager& manager) { return manager.SwapSTTLevel(); }});
     }});

}  // namespace
}  // namespace tools
