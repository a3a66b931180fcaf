// The play script's `dev` lines: `dev FIELD VALUE` sets an input of the developer panels and
// `dev OPERATION [ARGUMENTS]` runs one of their operations, on the main scene of a launch,
// whether or not the panel was switched on for players. A failing operation is the game's
// answer ({"dev":..,"done":false,"why":..}), not a script error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Expected.h"
#include "engine/Json.h"
#include "game/DeveloperTools.h"

namespace boltwise {
class Launch;
class MainScene;
}  // namespace boltwise

namespace runner {

class DevCommand {
public:
    explicit DevCommand(boltwise::DeveloperToolsOptions options);
    ~DevCommand();

    /// After every frame: the tools are made once the launch has its main scene, and ticked.
    void AfterFrame(boltwise::Launch& launch);
    /// Forgets the tools, as a restart of the launch must before its scene goes.
    void Forget();

    /// `words` is a whole script line beginning with "dev". An error only for a line that
    /// names nothing or comes before the main scene exists.
    engine::Expected<engine::Json> Run(boltwise::Launch& launch,
                                       const std::vector<std::string>& words);

    boltwise::DeveloperTools* Tools() { return tools_.get(); }

private:
    boltwise::DeveloperTools* ToolsFor(boltwise::Launch& launch);

    boltwise::DeveloperToolsOptions options_;
    boltwise::MainScene* scene_ = nullptr;
    std::unique_ptr<boltwise::DeveloperTools> tools_;
};

}  // namespace runner
