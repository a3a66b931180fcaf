// The play script's `dev` lines.
#include "runner/DevCommand.h"

#include "game/Launch.h"
#include "game/MainScene.h"

namespace runner {

DevCommand::DevCommand(boltwise::DeveloperToolsOptions options) : options_(std::move(options)) {}

DevCommand::~DevCommand() = default;

// Both members go together: ToolsFor compares pointers only, so with scene_ left set it would take
// the same address for a scene already served and return null tools.
void DevCommand::Forget() {
    tools_.reset();
    scene_ = nullptr;
}

boltwise::DeveloperTools* DevCommand::ToolsFor(boltwise::Launch& launch) {
    boltwise::MainScene* scene = launch.Main();
    // Tools are rebuilt only when the scene pointer changes. A launch whose main scene has gone
    // null drops them too, and the caller gets null.
    if (scene != scene_) {
        tools_.reset();
        scene_ = scene;
        if (scene != nullptr) {
            tools_ = std::make_unique<boltwise::DeveloperTools>(*scene, options_);
        }
    }
    return tools_.get();
}

void DevCommand::AfterFrame(boltwise::Launch& launch) {
    if (boltwise::DeveloperTools* tools = ToolsFor(launch)) {
        tools->Tick();
    }
}

engine::Expected<engine::Json> DevCommand::Run(boltwise::Launch& launch,
                                               const std::vector<std::string>& words) {
    if (words.size() < 2 || words[0] != "dev") {
        return engine::Error{"dev needs a field and its value, or an operation"};
    }
    boltwise::DeveloperTools* tools = ToolsFor(launch);
    if (tools == nullptr) {
        return engine::Error{"dev: the main scene has not started yet"};
    }
    const std::string& name = words[1];
    // The size check above keeps begin() + 2 within the vector; for a bare `dev NAME` it equals
    // end() and rest is empty.
    const std::vector<std::string> rest(words.begin() + 2, words.end());
    boltwise::DevResult result;
    // An operation wins over a field of the same name, and it alone may come without arguments.
    if (tools->IsOperation(name)) {
        result = tools->Run(name, rest);
    } else if (rest.empty()) {
        result = {false, "no operation " + name + ", and no value for a field of that name"};
    } else {
        std::string value;
        // Words are joined with single spaces, so {"a", "b"} becomes "a b".
        for (const std::string& word : rest) {
            value += (value.empty() ? "" : " ") + word;
        }
        result = tools->Field(name, value);
    }
    engine::Json answer = engine::Json::object();
    answer["dev"] = name;
    answer["done"] = result.done;
    if (!result.done) {
        answer["why"] = result.why;
    }
    return answer;
}

}  // namespace runner
