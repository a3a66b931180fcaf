// The developer panels of a running main scene: the panel, the level editor, the colour
// editor, the adventure mask editor and the ad debug table, with the game actions they ask
// for done on the scene's board and interface. Scripts reach them by field and operation
// names.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cheat/CheatManager.h"
#include "Cheat/DevGameActions.h"
#include "Cheat/DeveloperPanel.h"
#include "Cheat/UIAdventure.h"
#include "Cheat/UIColor.h"
#include "Cheat/UIGenMap.h"
#include "InAppAdvertising/IAATableGUI.h"

namespace boltwise {

class IAAController;
class MainScene;

struct DeveloperToolsOptions {
    /// Where the batch operations, saved masks and colour sets are written.
    std::filesystem::path dataFolder;
    /// The folders the panels' folder fields start with; unset, the shipped resources'.
    std::string levelFolder;
    std::string colorFolder;
    std::string adventureFolder;
    std::string backgroundFolder;
    /// The colour set the colour editor starts from and resets to; unset, the board's
    /// colours at start.
    std::string defaultColorSet;
};

/// How one field or operation went: a failure carries the game's reason.
struct DevResult {
    bool done = false;
    std::string why;
};

class DeveloperTools final : public DevGameActions {
public:
    DeveloperTools(MainScene& scene, DeveloperToolsOptions options);
    /// May run after the scene has gone; nothing else may.
    ~DeveloperTools() override;
    DeveloperTools(const DeveloperTools&) = delete;
    DeveloperTools& operator=(const DeveloperTools&) = delete;

    /// Every frame: the settings popup's fifth tap opens the panel; the ad table refreshes.
    void Tick();
    /// A key polled by the panel: 'M' and 'R'.
    void KeyPressed(char key);

    /// Sets an input of a panel by its name, "inputFieldLevel" or "UIGenMap/inputFieldRows[1]"
    /// (the owner may be left out: no two panels name a field alike).
    DevResult Field(const std::string& name, const std::string& value);
    /// Runs an operation by name ("GotoLevel", "UIGenMap/ShowColor"), with its arguments.
    DevResult Run(const std::string& operation, const std::vector<std::string>& arguments = {});
    /// Whether `name` names an operation (the script's one-word commands and those with
    /// arguments).
    bool IsOperation(const std::string& name) const;
    std::vector<std::string> FieldNames() const;
    std::vector<std::string> OperationNames() const;

    DeveloperPanel& Panel() { return panel_; }
    CheatManager& Cheat() { return cheat_; }
    UIGenMap& GenMap() { return genMap_; }
    UIColor& Colors() { return color_; }
    UIAdventure& Adventure() { return adventure_; }
    /// The ad debug table while it is shown.
    IAATableGUI* AdTable() { return adTable_.get(); }

    // ---- The game actions ----
    void PlayLevel(const Level& level) override;
    engine::Status GoToLevel(int n) override;
    engine::Status WinLevel() override;
    void AddGem(int count, std::string_view placement) override;
    void SetInterfaceShown(bool shown) override;
    void ShowWideBackground(bool wide) override;
    void SetBackgroundPicture(const std::string& file) override;
    bool TapColumn(int index) override;
    bool BoardReady() const override;
    const Level& CurrentLevel() const override;
    bool LevelWon() const override;
    engine::Status UndoMove() override;
    std::vector<NutMaterialColor> NutColors() const override { return nutColors_; }
    void SetNutColors(const std::vector<NutMaterialColor>& colors) override;

    /// Under the data folder: where LoadDataBot writes the refreshed opponent templates.
    static constexpr const char* kBotDataFile = "New/League/botdata.json";

    /// The sprite name a picture file is shown under: the front end loads it from the file.
    static std::string PictureSprite(const std::string& file) { return "file:" + file; }

private:
    using Setter = std::function<engine::Status(const std::string&)>;
    using Operation = std::function<engine::Status(const std::vector<std::string>&)>;
    struct Named {
        std::string owner;
        std::string name;
    };

    void RegisterFields();
    void RegisterOperations();
    void AddField(const std::string& owner, const std::string& name, Setter setter);
    void AddOperation(const std::string& owner, const std::string& name, Operation operation);
    /// The full name "Owner/name" a typed name stands for; an error when none or several.
    template <typename Table>
    engine::Expected<std::string> Resolve(const Table& table, const std::string& typed,
                                          const char* kind) const;
    engine::Status SwitchAdTable();
    /// The league's templates refreshed from the flag folder typed in the panel, written to
    /// kBotDataFile; the shipped templates are never touched.
    engine::Status LoadDataBot();

    MainScene& scene_;
    DeveloperToolsOptions options_;
    std::vector<NutMaterialColor> nutColors_;
    CheatManager cheat_;
    DeveloperPanel panel_;
    UIGenMap genMap_;
    UIColor color_;
    UIAdventure adventure_;
    std::unique_ptr<IAATableGUI> adTable_;
    IAAController* controller_;
    std::map<std::string, Setter> fields_;
    std::map<std::string, Operation> operations_;
};

}  // namespace boltwise
