// boltwise-tools swap-normal-level: import a level pack as plain levels with some hidden ones.
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

// Registers a batch command that imports a level pack, with Configure filling in the manager's
// settings for it. TakeOption has two layers: an error means the option could not be read, an
// empty value that it was not given, which is refused too. PathLevelSwap and levelStart are the
// fields through which the options reach the manager that SwapNormalLevel runs on.
engine::Status Configure(std::vector<std::string>& args, boltwise::CheatManager& manager) {
    auto pack = TakeOption(args, "--pack");
    if (!pack) {
        return engine::Error{pack.error()};
    }
    if (!pack.value()) {
        return engine::Error{"--pack NAME (a text asset under the resources) is required"};
    }
    manager.PathLevelSwap = *pack.value();
    return TakeNumber(args, "--level-start", manager.levelStart);
}

const bool registered = RegisterCommand(
    {"swap-normal-level",
     "import the pack --pack NAME as levels from --level-start N, hidden every 5 to 9",
     [](Invocation& invocation) {
         return RunLevelBatch(invocation, {"swap-normal-level", true, Configure,
                                           [](boltwise::CheatManager& manager) {
                                               return manager.SwapNormalLevel();
                                           }});
     }});

}  // namespace
}  // namespace tools
