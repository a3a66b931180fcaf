// The developer panels wired to a main scene's board, interface and ad controller.
#include "game/DeveloperTools.h"

#include <algorithm>
#include <array>

#include "Cheat/DevFiles.h"
#include "InAppAdvertising/IAAController.h"
#include "LeaderBoard/LeaderBoardDataSO.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupSetting.h"
#include "Popup/PopupView.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "board/NutColors.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Number.h"
#include "engine/ui/Node.h"
#include "game/MainScene.h"
#include "game/World.h"

namespace boltwise {
namespace {

// Connects the developer panels to a running main scene and gives scripts names for their inputs
// and buttons. The constructor fills in folder defaults, starts the panels, hooks the ad
// controller's debug table and registers two name tables whose entries call back into the panels.
// Field puts text into a panel's input and Run calls an operation that may read it, so a script
// sets the fields first and runs the operation afterwards; both find the full name through
// Resolve. In the other direction the panels hold this object and ask it to act on the scene's
// board, interface, record and key-value store.
constexpr const char* kLevelSaveKey = "level_save";

// The board's colours as the desktop game draws them, the concealed look last; the glow is
// off until the colour editor sets one.
std::vector<NutMaterialColor> StartingNutColors() {
    std::vector<NutMaterialColor> colors;
    for (const NutColor& c : kNutColors) {
        // Channels go from 0..255 to 0..1, so 51 becomes 0.2 and 255 becomes 1; alpha is fixed at
        // 1.
        colors.push_back(
            {engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}, engine::Color::Black()});
    }
    return colors;
}

// An entry's place in `colors` becomes its TypeHop, so the order of the vector decides which kind
// each colour is saved under. The result is the JSON text the colour editor gets when the options
// bring no default set.
std::string DefaultColorSet(const std::vector<NutMaterialColor>& colors) {
    std::vector<DataColor> set;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        set.push_back(
            {static_cast<TypeHop>(i),
             {ColorToString(colors[i].color), ColorToString(colors[i].emission), "", ""}});
    }
    return DataColorsToJson(set);
}

// A chosen folder is returned as typed and is not created here. Only the fallback is created, with
// its parents, and a failure does not throw: the path comes back either way, and whoever opens it
// later meets the error.
std::string FolderOr(const std::string& chosen, const std::filesystem::path& fallback) {
    if (!chosen.empty()) {
        return chosen;
    }
    std::error_code ignored;
    std::filesystem::create_directories(fallback, ignored);
    return fallback.string();
}

// Takes the options by value and hands back a filled copy. With a data folder of "dev" and nothing
// else chosen, levels go to "dev/New/Creative" and colour files to "dev/New/DataColor".
DeveloperToolsOptions WithDefaults(DeveloperToolsOptions options,
                                   const std::filesystem::path& resourcesRoot) {
    const std::filesystem::path mine = options.dataFolder / "New";
    options.levelFolder = FolderOr(options.levelFolder, mine / "Creative");
    options.colorFolder = FolderOr(options.colorFolder, mine / "DataColor");
    options.backgroundFolder = FolderOr(options.backgroundFolder, mine / "Background");
    // This default lies among the resources rather than under the data folder, so it is only named
    // and not created.
    if (options.adventureFolder.empty()) {
        options.adventureFolder = (resourcesRoot / "Adventure").string();
    }
    return options;
}

// Reads one whole-number argument of an operation. `what` completes both messages, which is why
// callers pass it with its article: "the row" gives "missing the row" when the argument is absent
// and "the row is not a number" when it does not parse.
engine::Expected<int> Argument(const std::vector<std::string>& arguments, std::size_t index,
                               const char* what) {
    if (index >= arguments.size()) {
        return engine::Error{std::string("missing ") + what};
    }
    const auto value = engine::ParseWholeNumber<int>(arguments[index]);
    if (!value) {
        return engine::Error{std::string(what) + " is not a number: \"" + arguments[index] + "\""};
    }
    return *value;
}

// A dropdown takes the entry's position or the entry itself.
engine::Status Choose(const std::vector<std::string>& entries, const std::string& value,
                      int& choice) {
    // The text is tried before the position, so an entry that looks like a number wins: in the
    // list "7", "2", "9" the value "2" picks position 1, not position 2.
    const auto at = std::find(entries.begin(), entries.end(), value);
    if (at != entries.end()) {
        choice = static_cast<int>(at - entries.begin());
        return engine::Status::Ok();
    }
    const auto index = engine::ParseWholeNumber<int>(value);
    // Three entries accept the positions 0 to 2, and an empty list accepts nothing. `choice` is
    // written only on success, so a refused value leaves the earlier selection standing.
    if (index && *index >= 0 && *index < static_cast<int>(entries.size())) {
        choice = *index;
        return engine::Status::Ok();
    }
    return engine::Error{"\"" + value + "\" is neither an entry of the list nor its position (" +
                         std::to_string(entries.size()) + " entries)"};
}

// Storing text cannot fail; the Ok is returned so that the setters in RegisterFields can pass this
// call straight on. What the text means is not checked at this point.
engine::Status Set(std::string& field, const std::string& value) {
    field = value;
    return engine::Status::Ok();
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here, so
// options_ and nutColors_ have to be declared before the panels that read them. The panels also
// receive `*this` before the body below has run, when neither name table has been filled. The
// generator's seed mixes uptime with wall time: an uptime reading of 2.5 contributes 2500000,
// which is then xored with the UTC count.
DeveloperTools::DeveloperTools(MainScene& scene, DeveloperToolsOptions options)
    : scene_(scene),
      options_(WithDefaults(std::move(options), scene.Services().resources.Root())),
      nutColors_(StartingNutColors()),
      cheat_(scene.Services().resources, options_.dataFolder, scene.GetWorld().Random(),
             scene.GetWorld().Clock()),
      panel_(cheat_, *this, scene.GetWorld().Store()),
      genMap_(*this, options_.levelFolder,
              static_cast<std::uint64_t>(scene.GetWorld().Clock().RealtimeSinceStartup() * 1e6) ^
                  static_cast<std::uint64_t>(
                      scene.GetWorld().Clock().UtcNow().time_since_epoch().count())),
      color_(
          *this,
          options_.defaultColorSet.empty() ? DefaultColorSet(nutColors_) : options_.defaultColorSet,
          options_.colorFolder, options_.dataFolder),
      adventure_(options_.dataFolder, options_.adventureFolder),
      controller_(&scene.GetWorld().Controller()) {
    // Set before Start, so the panel already has a background folder in its field when it starts.
    panel_.inputFieldBG = options_.backgroundFolder;
    panel_.Start();
    // A bad default set costs only the colour editor's start: the error is logged and construction
    // goes on, so the other panels still get their hooks and names.
    if (auto started = color_.Start(); !started) {
        engine::Log::Error("DeveloperTools: the colour editor has no default set: " +
                           started.error());
    }
    // Both hooks capture `this`, so they must not stay on the controller after this object is
    // gone; the destructor takes them off.
    IAAController& controller = *controller_;
    controller.attachDebugTable = [this](IAAController& owner) {
        adTable_ = std::make_unique<IAATableGUI>(owner);
    };
    controller.removeDebugTable = [this](IAAController&) { adTable_.reset(); };
    // The hook hears only of attachments made from now on. A table the controller already counts
    // as attached is therefore built here at once.
    if (controller.debugTableAttached) {
        adTable_ = std::make_unique<IAATableGUI>(controller);
    }
    // The reporter is a static of IAATableGUI, shared by whatever tables exist, and it keeps a
    // plain pointer to the crash service. Without that service it is not set here.
    if (platform::FirebaseCrashlytics* crashlytics =
            scene_.GetWorld().AllSdks().Interfaces().crashlytics) {
        IAATableGUI::reportNonFatal = [crashlytics](const std::string& message) {
            crashlytics->RecordNonFatal(message);
        };
    }
    // Registering only stores callbacks; nothing on the panels is read or changed until Field or
    // Run calls one.
    RegisterFields();
    RegisterOperations();
}

DeveloperTools::~DeveloperTools() {
    // The tools may outlive their launch (a script's next launch replaces it): the controller
    // is only touched while its world still has it installed.
    if (IAAController::instance == controller_) {
        controller_->attachDebugTable = nullptr;
        controller_->removeDebugTable = nullptr;
    }
    IAATableGUI::reportNonFatal = nullptr;
    adTable_.reset();
}

// Has to be called regularly: the settings popup only raises a flag, and the cheat panel opens at
// the next call.
void DeveloperTools::Tick() {
    PopupSetting& settings = *scene_.UI().popupSetting;
    if (settings.cheatPanelRequested) {
        // Lowered before the panel opens, so one request opens it once instead of again on every
        // tick.
        settings.cheatPanelRequested = false;
        panel_.Enable();
    }
    // Null while the table is not shown, which is the normal state when ad debugging is off.
    if (adTable_) {
        adTable_->Refresh();
    }
}

// Either case of the letter works and other keys do nothing. A key press has nobody to report to,
// so the status of GenMap is dropped; the script operation "R" calls GenMap itself and so does
// return it.
void DeveloperTools::KeyPressed(char key) {
    if (key == 'M' || key == 'm') {
        panel_.KeyM();
    } else if (key == 'R' || key == 'r') {
        (void)genMap_.GenMap();
    }
}

// ---- The game actions ----

namespace {

// The developer's jump clears the screen as closing each open popup would.
void CloseOpenPopups(UIManager& ui) {
    // The interface lists its open popups as const while HidePoup needs to change them, hence the
    // cast.
    for (const PopupView* popup : ui.OpenPopups()) {
        ui.HidePoup(const_cast<PopupView&>(*popup));
    }
}

}  // namespace

// Plays a level that is handed over ready made, for instance one that has no number. Unlike
// GoToLevel it writes neither the record's level nor the level in progress itself. Popups and a
// running adventure are cleared first, and the play screen is up before the board loads.
void DeveloperTools::PlayLevel(const Level& level) {
    UIManager& ui = scene_.UI();
    GameManager& game = scene_.Game();
    CloseOpenPopups(ui);
    game.adventure.reset();
    ui.ShowUIPlay();
    game.LoadLevelFromFolder(level);
}

// Works in two stages: everything that can refuse the level comes first (range, reading, parsing),
// and only then are popups closed and the record changed. Both ends of the range count, so 1 and
// levelMax are accepted.
engine::Status DeveloperTools::GoToLevel(int n) {
    if (n < 1 || n > Database::levelMax) {
        return engine::Error{"level " + std::to_string(n) + " is outside 1.." +
                             std::to_string(Database::levelMax)};
    }
    // Read first, so a level that cannot be played leaves the record and the board alone.
    const std::string asset = "Level/Lv_" + std::to_string(n);
    auto text = scene_.Services().resources.LoadText(asset);
    if (!text) {
        return engine::Error{"cannot read " + asset + ": " + text.error()};
    }
    // A trial parse: the level is thrown away, since LoadLevelFromFolder below is given the number
    // and not this result.
    if (auto level = ParseLevel(text.value(), asset); !level) {
        return engine::Error{level.error()};
    }
    UIManager& ui = scene_.UI();
    GameManager& game = scene_.Game();
    CloseOpenPopups(ui);
    game.adventure.reset();
    scene_.GetWorld().Database().database.level = n;
    // The level left half-played belongs to the old level.
    if (auto cleared = scene_.GetWorld().Store().SetString(kLevelSaveKey, ""); !cleared) {
        // Not a reason to stop: the record already names the new level, so the failure is logged
        // and the jump goes on.
        engine::Log::Error("DeveloperTools: the level in progress was kept: " + cleared.error());
    }
    if (!game.LoadLevelFromFolder(n)) {
        return engine::Error{"level " + std::to_string(n) + " did not start"};
    }
    return engine::Status::Ok();
}

engine::Status DeveloperTools::WinLevel() {
    GameManager& game = scene_.Game();
    // The play screen must be active along with every parent, so sticks left on a board behind
    // another screen do not count as a level being played. The session is asked only after this
    // check has found a board.
    if (game.sticks.empty() || !scene_.UI().uiPlaying->root->ActiveInHierarchy()) {
        return engine::Error{"no level is being played"};
    }
    // Refused here so that SkipLevel is not run a second time on a level that has its win.
    if (game.Session().Won()) {
        return engine::Error{"the level is already won"};
    }
    game.SkipLevel();
    return engine::Status::Ok();
}

void DeveloperTools::AddGem(int count, std::string_view placement) {
    scene_.UI().GetGem(placement, count);
}

// Switches the root's own flag only. The nodes below keep theirs, so showing the interface again
// brings back the same screens that were active before.
void DeveloperTools::SetInterfaceShown(bool shown) {
    scene_.Canvas().Root().SetActive(shown);
}

// The two pictures get opposite states, so one replaces the other and they never both show.
void DeveloperTools::ShowWideBackground(bool wide) {
    scene_.UI().imgBG->SetActive(!wide);
    scene_.UI().imgBGPC->SetActive(wide);
}

void DeveloperTools::SetBackgroundPicture(const std::string& file) {
    scene_.UI().SetBackground(PictureSprite(file));
}

bool DeveloperTools::TapColumn(int index) {
    return scene_.TapColumn(index);
}

// All conditions must hold at once: the game accepts taps, no undo is under way, there are sticks,
// and the session takes moves. The session comes last, so it is not asked about an empty board.
bool DeveloperTools::BoardReady() const {
    const GameManager& game = scene_.Game();
    return game.TakesTaps() && !game.isUndo && !game.sticks.empty() && game.Session().TakesMoves();
}

const Level& DeveloperTools::CurrentLevel() const {
    return scene_.Game().currentLevel;
}

bool DeveloperTools::LevelWon() const {
    return scene_.Game().Session().Won();
}

engine::Status DeveloperTools::UndoMove() {
    GameManager& game = scene_.Game();
    // Checked before the roll-back is given, so a refused undo leaves the player's stock
    // unchanged.
    if (!game.Session().CanUndo() || game.isUndo) {
        return engine::Error{"the board has no move to take back"};
    }
    // The board's undo spends a roll-back; the developer's step back gives it first.
    scene_.GetWorld().Database().SetItemRollBack(1, DeveloperPanel::kCheatPlacement);
    game.UndoHop();
    return engine::Status::Ok();
}

// Replaces the whole table or nothing. The table needs one entry for each nut colour, so another
// length is logged and the colours in use stay.
void DeveloperTools::SetNutColors(const std::vector<NutMaterialColor>& colors) {
    if (static_cast<int>(colors.size()) != kNutColorCount) {
        engine::Log::Error("DeveloperTools: a nut colour table of " +
                           std::to_string(colors.size()) + " entries was refused");
        return;
    }
    nutColors_ = colors;
}

// Brings the table in line with the stored setting, where a missing key counts as off. It is built
// only when there is none yet and the controller has networks; otherwise the call still returns Ok
// without a table. debugTableAttached changes together with adTable_, because the constructor
// relies on that flag to decide whether a table is due.
engine::Status DeveloperTools::SwitchAdTable() {
    IAAController& controller = scene_.GetWorld().Controller();
    const bool on = scene_.GetWorld().Store().GetInt(DeveloperPanel::kDrawDebugAdsKey, 0) != 0;
    if (on && !adTable_ && !controller.networks.empty()) {
        adTable_ = std::make_unique<IAATableGUI>(controller);
        controller.debugTableAttached = true;
    } else if (!on && adTable_) {
        adTable_.reset();
        controller.debugTableAttached = false;
    }
    return engine::Status::Ok();
}

engine::Status DeveloperTools::LoadDataBot() {
    // Every way out goes through this helper, so the panel's message and the returned status tell
    // the same story. `what` is shown only on success, which is why the failing calls pass nothing
    // useful there.
    auto done = [this](engine::Status status, const std::string& what) {
        panel_.message = status ? what : status.error();
        return status;
    };
    if (panel_.inputFieldFlags.empty()) {
        return done(engine::Error{"type the folder of flag pictures (inputFieldFlags)"}, "");
    }
    LeaderBoardDataSO* league = scene_.UI().leaderBoardData.get();
    if (league == nullptr) {
        return done(engine::Error{"the league is off: its data could not be read"}, "");
    }
    auto out = devfiles::UnderDataFolder(options_.dataFolder, kBotDataFile);
    if (!out) {
        return done(engine::Error{out.error()}, "");
    }
    // The "wrote" text is built whatever the outcome; if LoadDataBot fails, the helper shows its
    // error instead.
    return done(league->m_TournamentConfig.LoadDataBot(panel_.inputFieldFlags, out.value(),
                                                       scene_.GetWorld().Random()),
                "wrote " + out.value().string());
}

// ---- Names for scripts ----

void DeveloperTools::AddField(const std::string& owner, const std::string& name, Setter setter) {
    // Assigning means a name registered twice keeps the later setter, with no complaint.
    fields_[owner + "/" + name] = std::move(setter);
}

void DeveloperTools::AddOperation(const std::string& owner, const std::string& name,
                                  Operation operation) {
    operations_[owner + "/" + name] = std::move(operation);
}

// Setters write directly into the panels' members. The dropdown ones look a value up in the list
// as it stands at the time of the call, so whatever fills the list must run before the field is
// set; while the list is empty every value is refused.
void DeveloperTools::RegisterFields() {
    const std::string panel = "DeveloperPanel";
    AddField(panel, "inputFieldLevel",
             [this](const std::string& v) { return Set(panel_.inputFieldLevel, v); });
    AddField(panel, "inputFieldBG",
             [this](const std::string& v) { return Set(panel_.inputFieldBG, v); });
    AddField(panel, "dropdownBG", [this](const std::string& v) {
        return Choose(panel_.dropdownBG, v, panel_.dropdownBGValue);
    });
    AddField(panel, "inputFieldFlags",
             [this](const std::string& v) { return Set(panel_.inputFieldFlags, v); });
    AddField(panel, "FolderLevel", [this](const std::string& v) -> engine::Status {
        // The store is written first and the running value only after that succeeded, so a failed
        // write does not leave the two disagreeing.
        if (auto written = scene_.GetWorld().Store().SetString(DeveloperPanel::kFolderLevelKey, v);
            !written) {
            return written.ToStatus();
        }
        cheat_.folderLevel = v;
        return engine::Status::Ok();
    });

    const std::string gen = "UIGenMap";
    AddField(gen, "inputFieldScrew",
             [this](const std::string& v) { return Set(genMap_.inputFieldScrew, v); });
    AddField(gen, "inputFieldRow",
             [this](const std::string& v) { return Set(genMap_.inputFieldRow, v); });
    AddField(gen, "inputFieldColor",
             [this](const std::string& v) { return Set(genMap_.inputFieldColor, v); });
    for (int k = 0; k < UIGenMap::kMaxRows; ++k) {
        // The index is part of the name, as in "UIGenMap/inputFieldRows[0]". `k` is captured by
        // value because the setter runs long after the loop has ended.
        AddField(gen, "inputFieldRows[" + std::to_string(k) + "]", [this, k](const std::string& v) {
            return Set(genMap_.inputFieldRows[static_cast<std::size_t>(k)], v);
        });
    }
    AddField(gen, "inputFieldCreativeLevel",
             [this](const std::string& v) { return Set(genMap_.inputFieldCreativeLevel, v); });
    AddField(gen, "dropdownCreativeLevel", [this](const std::string& v) {
        return Choose(genMap_.dropdownCreativeLevel, v, genMap_.dropdownCreativeLevelValue);
    });
    AddField(gen, "inputFieldLevelIndex",
             [this](const std::string& v) { return Set(genMap_.inputFieldLevelIndex, v); });

    const std::string color = "UIColor";
    AddField(color, "dropdown", [this](const std::string& v) -> engine::Status {
        if (auto chosen = Choose(color_.dropdownNames, v, color_.dropdown); !chosen) {
            return chosen;
        }
        // Positions 0 and 1 are only remembered. From 2 upwards the choice is applied at once, and
        // the status of ChangeColorMesh becomes the field's own result.
        return color_.dropdown > 1 ? color_.ChangeColorMesh() : engine::Status::Ok();
    });
    AddField(color, "inputFieldColorFolder",
             [this](const std::string& v) { return Set(color_.inputFieldColorFolder, v); });
    AddField(color, "dropdownColorFile", [this](const std::string& v) {
        return Choose(color_.dropdownColorFile, v, color_.dropdownColorFileValue);
    });
    AddField(color, "inputFieldSave",
             [this](const std::string& v) { return Set(color_.inputFieldSave, v); });

    const std::string adventure = "UIAdventure";
    AddField(adventure, "inputFieldFolder",
             [this](const std::string& v) { return Set(adventure_.inputFieldFolder, v); });
    AddField(adventure, "dropdownMask", [this](const std::string& v) {
        return Choose(adventure_.dropdownMask, v, adventure_.dropdownMaskValue);
    });
    AddField(adventure, "inputFieldMaskLevel",
             [this](const std::string& v) { return Set(adventure_.inputFieldMaskLevel, v); });
}

void DeveloperTools::RegisterOperations() {
    using Args = std::vector<std::string>;
    // These two wrappers fit panel methods to the operation signature. `plain` is for actions
    // without a result and reports Ok, while `status` passes the action's result through; both
    // ignore any arguments a script supplies.
    auto plain = [](std::function<void()> action) {
        return [action = std::move(action)](const Args&) {
            action();
            return engine::Status::Ok();
        };
    };
    auto status = [](std::function<engine::Status()> action) {
        return [action = std::move(action)](const Args&) { return action(); };
    };

    const std::string panel = "DeveloperPanel";
    AddOperation(panel, "ShowCheat", plain([this] { panel_.ShowCheat(); }));
    AddOperation(panel, "CloseCheat", plain([this] { panel_.CloseCheat(); }));
    AddOperation(panel, "ClickShowCheat", plain([this] { panel_.ClickShowCheat(); }));
    AddOperation(panel, "ShowLevelCheat", plain([this] { panel_.ShowLevelCheat(); }));
    AddOperation(panel, "ShowColorCheat", plain([this] { panel_.ShowColorCheat(); }));
    // The adventure editor is a separate object from the panel, so its OnEnable has to be called
    // along with showing it.
    AddOperation(panel, "ShowAdventureCheat", plain([this] {
                     panel_.ShowAdventureCheat();
                     adventure_.OnEnable();
                 }));
    AddOperation(panel, "OnOFFShadow", plain([this] { panel_.OnOFFShadow(); }));
    AddOperation(panel, "OnOFFLight", plain([this] { panel_.OnOFFLight(); }));
    AddOperation(panel, "OnOFFUI", plain([this] { panel_.OnOFFUI(); }));
    // SwitchAdTable reads the stored setting, so the flip must come first. If the flip fails, the
    // table is left as it is.
    AddOperation(panel, "OnOFFDebugAds", status([this]() -> engine::Status {
                     if (auto flipped = panel_.OnOFFDebugAds(); !flipped) {
                         return flipped;
                     }
                     return SwitchAdTable();
                 }));
    AddOperation(panel, "RotateScreen", plain([this] { panel_.RotateScreen(); }));
    AddOperation(panel, "GetFolderBG", status([this] { return panel_.GetFolderBG(); }));
    AddOperation(panel, "SwapTexture", status([this] { return panel_.SwapTexture(); }));
    AddOperation(panel, "AddGem", plain([this] { panel_.AddGem(); }));
    AddOperation(panel, "GotoLevel", status([this] { return panel_.GotoLevel(); }));
    AddOperation(panel, "WinLevel", status([this] { return panel_.WinLevel(); }));
    AddOperation(panel, "InitGameSolver", status([this] { return panel_.InitGameSolver(); }));
    AddOperation(panel, "StepSolution", status([this] { return panel_.StepSolution(); }));
    AddOperation(panel, "StepBack", status([this] { return panel_.StepBack(); }));
    // One operation per batch name, each keeping its own copy of the name, since the loop variable
    // is gone when a script calls it.
    for (const std::string& batch : DeveloperPanel::BatchNames()) {
        AddOperation(panel, batch, status([this, batch] { return panel_.RunBatch(batch); }));
    }
    AddOperation(panel, "LoadDataBot", status([this] { return LoadDataBot(); }));
    AddOperation(panel, "M", plain([this] { KeyPressed('M'); }));
    AddOperation(panel, "R", status([this] { return genMap_.GenMap(); }));

    const std::string gen = "UIGenMap";
    AddOperation(gen, "GenRow", status([this] { return genMap_.GenRow(); }));
    AddOperation(gen, "HideRow", plain([this] { genMap_.HideRow(); }));
    AddOperation(gen, "ShowColor", [this](const Args& args) -> engine::Status {
        auto row = Argument(args, 0, "the row");
        // The error is wrapped in a Status explicitly because both branches of ?: need a common
        // type.
        return row ? genMap_.ShowColor(row.value()) : engine::Status(engine::Error{row.error()});
    });
    AddOperation(gen, "ChangeColor", [this](const Args& args) -> engine::Status {
        auto cell = Argument(args, 0, "the grid cell");
        auto option = Argument(args, 1, "the colour option");
        // Both arguments are read before either is judged; when both are bad, the cell's error is
        // the one reported.
        if (!cell || !option) {
            return engine::Error{!cell ? cell.error() : option.error()};
        }
        // The range is tested before the cell is looked at, so the index is valid by the time
        // `shown` is read. A cell that exists but is hidden is refused like one outside the grid.
        if (cell.value() < 0 || cell.value() >= static_cast<int>(genMap_.dropDownColors.size()) ||
            !genMap_.dropDownColors[static_cast<std::size_t>(cell.value())].shown) {
            return engine::Error{"grid cell " + std::to_string(cell.value()) + " is not shown"};
        }
        if (option.value() < 0 || option.value() >= DropDownColor::kOptionCount) {
            return engine::Error{"option " + std::to_string(option.value()) + " is not 0.." +
                                 std::to_string(DropDownColor::kOptionCount - 1)};
        }
        genMap_.dropDownColors[static_cast<std::size_t>(cell.value())].Choose(option.value());
        return engine::Status::Ok();
    });
    AddOperation(gen, "GenMap", status([this] { return genMap_.GenMap(); }));
    AddOperation(gen, "RandomLevel", status([this] { return genMap_.RandomLevel(); }));
    AddOperation(gen, "GetFolderLevel", status([this] { return genMap_.GetFolderLevel(); }));
    AddOperation(gen, "LoadLevelFromFordel",
                 status([this] { return genMap_.LoadLevelFromFordel(); }));
    AddOperation(gen, "NextLevel", status([this] { return genMap_.NextLevel(); }));
    AddOperation(gen, "SaveLevel", status([this] { return genMap_.SaveLevel(); }));
    AddOperation(gen, "SaveToPlayableAds", status([this] { return genMap_.SaveToPlayableAds(); }));
    AddOperation(gen, "CheckColorInFolder",
                 status([this] { return genMap_.CheckColorInFolder(); }));

    const std::string color = "UIColor";
    AddOperation(color, "ChangeColorMesh", status([this] { return color_.ChangeColorMesh(); }));
    AddOperation(color, "ShowColor", [this](const Args& args) -> engine::Status {
        auto index = Argument(args, 0, "the colour (0 base, 1 glow)");
        return index ? color_.ShowColor(index.value())
                     : engine::Status(engine::Error{index.error()});
    });
    AddOperation(color, "ChangeColorFlex", [this](const Args& args) -> engine::Status {
        std::string text;
        // Joins the arguments with single spaces, so a colour typed with spaces need not be
        // quoted: the arguments a, b and c reach StringToColor as "a b c".
        for (const std::string& word : args) {
            text += (text.empty() ? "" : " ") + word;
        }
        auto picked = StringToColor(text);
        return picked ? color_.ChangeColorFlex(picked.value())
                      : engine::Status(engine::Error{picked.error()});
    });
    AddOperation(color, "SetColorDefault", status([this] { return color_.SetColorDefault(); }));
    AddOperation(color, "GetFolder", status([this] { return color_.GetFolder(); }));
    AddOperation(color, "LoadColorFromFolder",
                 status([this] { return color_.LoadColorFromFolder(); }));
    AddOperation(color, "SaveColorToFolder", status([this] { return color_.SaveColorToFolder(); }));
    AddOperation(color, "SaveDataColor", status([this] { return color_.SaveDataColor(); }));

    const std::string adventure = "UIAdventure";
    AddOperation(adventure, "OnEnable", plain([this] { adventure_.OnEnable(); }));
    AddOperation(adventure, "FillDropdown", status([this] { return adventure_.FillDropdown(); }));
    AddOperation(adventure, "SwapCell", [this](const Args& args) -> engine::Status {
        auto cell = Argument(args, 0, "the cell");
        if (!cell) {
            return engine::Error{cell.error()};
        }
        // Called before the swap, so a script can change cells without having opened the adventure
        // panel first.
        adventure_.OnEnable();
        if (cell.value() < 0 || cell.value() >= UIAdventure::maxCell) {
            return engine::Error{"cell " + std::to_string(cell.value()) + " is not 0.." +
                                 std::to_string(UIAdventure::maxCell - 1)};
        }
        adventure_.SwapCell(cell.value());
        return engine::Status::Ok();
    });
    AddOperation(adventure, "LoadAdventure", status([this] { return adventure_.LoadAdventure(); }));
    AddOperation(adventure, "Save", status([this] { return adventure_.Save(); }));

    const std::string table = "IAATableGUI";
    // Looks for the table when the operation runs, not when it is registered, because the table
    // comes and goes with SwitchAdTable and the controller's hooks.
    auto withTable = [this](std::function<void(IAATableGUI&)> action) {
        return [this, action = std::move(action)](const Args&) -> engine::Status {
            if (!adTable_) {
                return engine::Error{"the ad table is not shown (OnOFFDebugAds)"};
            }
            action(*adTable_);
            return engine::Status::Ok();
        };
    };
    AddOperation(table, "PressInterval", withTable([](IAATableGUI& t) { t.PressInterval(); }));
    AddOperation(table, "ToggleLog", withTable([](IAATableGUI& t) { t.ToggleLog(); }));
    AddOperation(table, "Show", [this](const Args& args) -> engine::Status {
        auto column = Argument(args, 0, "the column (1 open, 2 inter, 3 reward, 4 banner)");
        if (!column) {
            return engine::Error{column.error()};
        }
        if (!adTable_) {
            return engine::Error{"the ad table is not shown (OnOFFDebugAds)"};
        }
        if (column.value() < 1 || column.value() > 4) {
            return engine::Error{"column " + std::to_string(column.value()) + " has no Show"};
        }
        adTable_->PressShow(column.value());
        return engine::Status::Ok();
    });
}

// Turns what a script typed into a key that is present in `table`. The full name is tried first,
// then the developer panel's own name, then any owner's name that ends in the typed text, which
// must be the only one. Typing "dropdown" for a field ends at "UIColor/dropdown" by the last
// route.
template <typename Table>
engine::Expected<std::string> DeveloperTools::Resolve(const Table& table, const std::string& typed,
                                                      const char* kind) const {
    if (table.count(typed) != 0) {
        return typed;
    }
    // The panel's own names need no owner: its inputs are the ones scripts type most.
    if (const std::string own = "DeveloperPanel/" + typed; table.count(own) != 0) {
        return own;
    }
    std::vector<std::string> matches;
    for (const auto& [full, unused] : table) {
        // The length test comes first because it keeps the subtractions from wrapping below zero.
        // For "UIColor/dropdown" and "dropdown" the tail starts at 8 and the character at 7 must
        // be the slash; without that last test "Folder" would match
        // "UIAdventure/inputFieldFolder".
        if (full.size() > typed.size() &&
            full.compare(full.size() - typed.size(), typed.size(), typed) == 0 &&
            full[full.size() - typed.size() - 1] == '/') {
            matches.push_back(full);
        }
    }
    if (matches.size() == 1) {
        return matches.front();
    }
    if (matches.empty()) {
        return engine::Error{"no " + std::string(kind) + " " + typed};
    }
    // Lists the full names so that the script can repeat the call with one of them. ShowColor ends
    // here, since both UIGenMap and UIColor register it.
    std::string names;
    for (const std::string& match : matches) {
        names += (names.empty() ? "" : ", ") + match;
    }
    return engine::Error{typed + " is more than one " + kind + ": say which (" + names + ")"};
}

DevResult DeveloperTools::Field(const std::string& name, const std::string& value) {
    auto full = Resolve(fields_, name, "field");
    if (!full) {
        return {false, full.error()};
    }
    // The lookup cannot miss, as Resolve only returns keys it found in this same table. A setter's
    // refusal comes back as false with its message.
    auto set = fields_.at(full.value())(value);
    return {set.ok(), set.ok() ? std::string() : set.error()};
}

DevResult DeveloperTools::Run(const std::string& operation,
                              const std::vector<std::string>& arguments) {
    auto full = Resolve(operations_, operation, "operation");
    if (!full) {
        return {false, full.error()};
    }
    // Arguments go through untouched; an operation that needs some checks their number and range
    // itself.
    auto ran = operations_.at(full.value())(arguments);
    return {ran.ok(), ran.ok() ? std::string() : ran.error()};
}

// Accepts a full name or the part after the slash. It does not ask for a single match as Resolve
// does, so a short name shared by two owners is an operation here and yet Run refuses it as
// ambiguous.
bool DeveloperTools::IsOperation(const std::string& name) const {
    return std::any_of(operations_.begin(), operations_.end(), [&](const auto& entry) {
        const std::string& full = entry.first;
        return full == name || (full.size() > name.size() &&
                                full.compare(full.size() - name.size(), name.size(), name) == 0 &&
                                full[full.size() - name.size() - 1] == '/');
    });
}

// Names come in full "owner/field" form, which Field accepts unchanged as an exact match.
std::vector<std::string> DeveloperTools::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& [name, unused] : fields_) {
        names.push_back(name);
    }
    return names;
}

// Includes the batch names registered from DeveloperPanel::BatchNames, so the list grows with
// them.
std::vector<std::string> DeveloperTools::OperationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, unused] : operations_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace boltwise
