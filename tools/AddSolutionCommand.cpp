// boltwise-tools add-solution: solve the levels and write the first 480 with their solutions and
// kinds
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

const bool registered = RegisterCommand(
    {"add-solution", "solve the levels and write the first 480 with their solutions and kinds",
     [](Invocation& invocation) {
         return RunLevelBatch(
             invocation, {"add-solution", true, nullptr,
                          [](boltwise::CheatManager& manager) { return manager.AddSolution(); }});
     }});

}  // namespace
}  // namespace tools
