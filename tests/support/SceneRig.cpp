/*
 * Builds a private copy of the game for one test, launches it as often as the test asks and drives
 * it by simulated frames. The constructor lays out scratch folders, then a launch builds a world
 * over them, edits the stored record if asked, creates the launch and answers the fake SDKs. Each
 * later launch reuses the same data folder and the last clock, so progress carries over as on a
 * device. Scene, UI, Game and the taps need a launch whose splash has handed over. The analytics
 * readers bring the fake and the desktop SDKs to one JSON shape.
 */
#include "tests/support/SceneRig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <sstream>
#include <variant>

#include "Cheat/GameSolver.h"
#include "Popup/HomeUI.h"
#include "Popup/PlayUI.h"
#include "Popup/UIManager.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "data/PlayerDataFolder.h"
#include "engine/Resources.h"
#include "engine/ui/Node.h"

namespace boltwise::testing {

namespace fs = std::filesystem;

namespace {

// Links store their target as written, so this must be an absolute path for them to resolve from
// the scratch folder.
const fs::path kShipped = BOLTWISE_RESOURCES_DIR;

/// A folder of `shipped`'s entries as links, but the ones named in `keep`, which the caller
/// fills itself.
void LinkEntries(const fs::path& shipped, const fs::path& into, const std::set<std::string>& keep) {
    // The folder must not already hold any of the names linked below, since create_symlink throws
    // on an existing entry.
    fs::create_directories(into);
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        if (keep.count(name) == 0) {
            fs::create_symlink(entry.path(), into / name);
        }
    }
}

/// Parameter values as text, numbers written out, so a test compares one kind of value.
std::string ParameterText(const engine::Json& value) {
    // dump() would put quotes around a string, so strings are taken bare: "home" stays home, and
    // the number 3 becomes "3".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

SceneRig::SceneRig(RigOptions options) : options_(std::move(options)) {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel test runs apart and the counter keeps rigs of one process
    // apart: the second rig in process 812, in a test named Wins, gets boltwise-rig-812-1-Wins.
    scratch_ = fs::temp_directory_path() /
               ("boltwise-rig-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                "-" + (test != nullptr ? test->name() : "outside-a-test"));
    // Process ids are reused, so a run that ended without its destructor may have left a folder of
    // this name.
    fs::remove_all(scratch_);
    dataDir_ = scratch_ / "data";
    fs::create_directories(dataDir_);
    PrepareResources();
}

SceneRig::~SceneRig() {
    // The launch goes first, so the game is gone before its data folder is removed.
    launch_.reset();
    std::error_code ignored;
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    fs::remove_all(scratch_, ignored);
}

void SceneRig::PrepareResources() {
    if (options_.files.empty()) {
        // With nothing to replace, the game reads the shipped folder directly and no links are
        // made.
        resourceRoot_ = kShipped;
        return;
    }
    resourceRoot_ = scratch_ / "resources";
    // Each folder on the way to a given file is made for real and holds the rest as links.
    std::map<fs::path, std::set<std::string>> ownFolders{{resourceRoot_, {}}};
    bool ownLevels = false;
    for (const auto& [path, text] : options_.files) {
        const fs::path relative(path);
        // One given file under Level replaces that whole folder: the shipped levels are not linked
        // beside it, so the game finds just the test's own.
        ownLevels = ownLevels || *relative.begin() == "Level";
        fs::path folder = resourceRoot_;
        for (const auto& part : relative) {
            // For "A/b.txt" this records A under the root and b.txt under root/A. Each recorded
            // name is left out of its folder's links; a linked A would send the later write
            // through into the shipped resources.
            ownFolders[folder].insert(part.string());
            folder /= part;
        }
    }
    for (const auto& [folder, keep] : ownFolders) {
        // For the root itself the relative path is ".", which leads back to the shipped folder.
        const fs::path shipped = kShipped / fs::relative(folder, resourceRoot_);
        const bool levels = folder == resourceRoot_ / "Level";
        if (levels && ownLevels) {
            fs::create_directories(folder);
        } else if (fs::is_directory(shipped)) {
            LinkEntries(shipped, folder, keep);
        } else {
            // A folder the shipped resources lack starts empty and holds just the given files.
            fs::create_directories(folder);
        }
    }
    for (const auto& [path, text] : options_.files) {
        const fs::path file = resourceRoot_ / path;
        fs::create_directories(file.parent_path());
        const auto written = engine::WriteTextFile(file, text);
        EXPECT_TRUE(written.ok()) << written.error();
    }
}

std::unique_ptr<World> SceneRig::BuildWorld() {
    const engine::Resources resources(resourceRoot_);
    WorldOptions world;
    // A later launch starts where the last one's device clock stopped, also when the player
    // set it back or forward.
    world.startUtc = lastClock_.value_or(options_.start);
    // Each launch draws its own but repeatable seed: with seed 7 the first launch gets 7 and the
    // second 8, as launches_ is raised after the world is built.
    world.seed = options_.seed + static_cast<std::uint64_t>(launches_);
    world.dataFolder = PlayerDataFolder(dataDir_);
    auto assets = DataAssets::Load(resources);
    EXPECT_TRUE(assets.ok()) << assets.error();
    if (assets.ok()) {
        world.assets = std::move(assets).value();
    }
    const bool desktop = options_.sdks == RigOptions::SdkKind::Desktop;
    // A document given by the test wins over both defaults.
    if (options_.adsDocument) {
        world.adsDocument = *options_.adsDocument;
    } else if (desktop) {
        world.adsDocument = resources.LoadText(kAdsDocumentPath).value();
    } else {
        world.adsDocument = kOneAdMobNetwork;
    }
    auto built = World::Create(std::move(world), [&](const engine::Clock& clock) {
        if (desktop) {
            DesktopSdkOptions sdk;
            // The desktop SDKs get their remote values up front; the fakes get theirs later, from
            // AnswerSdks.
            sdk.remoteValues = options_.remoteValues;
            return std::unique_ptr<Sdks>(Sdks::Desktop(clock, dataDir_, resourceRoot_, sdk));
        }
        auto fakes =
            options_.shippedBuildConfig
                ? Sdks::Fakes(clock, platform::BuildConfig::LoadForDesktop(resourceRoot_, dataDir_))
                : Sdks::Fakes(clock);
        // A phone whose player settled consent before: the ad SDK starts as soon as it is
        // asked, and loads and shows wait for the test.
        fakes->ump.SetCanRequestAds(true);
        fakes->ump.SetAutoComplete(true);
        fakes->mobileAds.SetAutoInitialize(true);
        return std::unique_ptr<Sdks>(std::move(fakes));
    });
    EXPECT_TRUE(built.ok()) << built.error();
    // Set here so that the version is in place before PrepareRecord hands the device to NewRecord.
    if (built.ok() && options_.appVersion) {
        built.value()->Device().SetAppVersion(*options_.appVersion);
    }
    return built.ok() ? std::move(built).value() : nullptr;
}

// Edits the record in the store rather than in memory, so it has to run before the Launch is made
// over this world.
void SceneRig::PrepareRecord(World& world, const std::function<void(GameData&)>& prepare) {
    engine::KeyValueStore& store = world.Store();
    const std::string key(Database::kRecordKey);
    const GameData fresh = Database::NewRecord(world.Clock().UtcNow(), world.Device());
    GameData record = fresh;
    // A prepared record is a player who has launched before.
    record.countSession = 1;
    // A record left by an earlier launch replaces the new one, session count included; prepare
    // then edits what the player really had.
    if (store.HasKey(key)) {
        auto stored = Database::ParseRecord(store.GetString(key), fresh);
        ASSERT_TRUE(stored.ok()) << stored.error();
        record = std::move(stored).value();
    }
    prepare(record);
    ASSERT_TRUE(store.SetString(key, engine::ToJsonText(record)).ok());
}

// Plays the services' part at startup. It ticks launch_, so BeginLaunch assigns that first.
void SceneRig::AnswerSdks(World& world) {
    if (options_.sdks != RigOptions::SdkKind::Fakes) {
        return;
    }
    FakeSdks& fakes = world.Fakes();
    fakes.facebook.CompleteInit();
    if (!options_.firebaseAvailable) {
        // Without Firebase no fetch is answered, and the game has to start without remote values.
        fakes.firebaseApp.Complete(platform::DependencyStatus::UnavailableOther);
        return;
    }
    fakes.firebaseApp.Complete(platform::DependencyStatus::Available);
    // The dependency answer reaches the remote values on the next frame; then they fetch.
    launch_->Tick(kFrame);
    fakes.remoteConfig.CompleteFetch(options_.remoteValues);
    fakes.remoteConfig.CompleteActivations();
}

// Waits up to 30 seconds of game time for the main scene. A timeout marks the test failed but
// still returns the launch, and a later Scene() then aborts.
Launch& SceneRig::NewLaunch(const std::function<void(GameData&)>& prepare) {
    BeginLaunch(prepare);
    EXPECT_TRUE(RunUntil([&] { return launch_->Main() != nullptr; }, 30))
        << "the splash never handed over: " << launch_->Problem();
    return *launch_;
}

Launch& SceneRig::BeginLaunch(const std::function<void(GameData&)>& prepare) {
    if (launch_ != nullptr) {
        // The clock belongs to the old world, so it is read before the reset. The reset in turn
        // comes before BuildWorld, so two worlds never share the data folder.
        lastClock_ = GetWorld().Clock().UtcNow();
        launch_.reset();
    }
    std::unique_ptr<World> world = BuildWorld();
    if (world == nullptr) {
        ADD_FAILURE() << "no world";
        // A reference must be returned and there is no launch to refer to, so the process stops
        // here.
        std::abort();
    }
    // Without prepare the store is left as it is, which on an empty data folder means a player's
    // very first launch.
    if (prepare) {
        PrepareRecord(*world, prepare);
        // A prepared record is a player who has launched before.
        world->Store().SetInt("FIRSTOPEN", 1);
    }
    ++launches_;
    launch_ = std::make_unique<Launch>(std::move(world), engine::Resources(resourceRoot_),
                                       options_.screen);
    AnswerSdks(launch_->GetWorld());
    return *launch_;
}

Launch& SceneRig::LaunchHome(const std::function<void(GameData&)>& prepare) {
    engine::Json remote = options_.remoteValues.value_or(engine::Json::object());
    // Overrides the test's own value and stays in options_, so later launches of this rig keep it
    // too.
    remote["startapp_enable"] = 0;
    options_.remoteValues = remote;
    // The wrapper is never empty, so the record is prepared even when the caller gives no edit;
    // passing an empty prepare on would leave a first launch instead of a returning player.
    NewLaunch([&](GameData& record) {
        if (prepare) {
            prepare(record);
        }
    });
    EXPECT_EQ(ScreenShown(), "home") << "a later launch lands on the home screen";
    return *launch_;
}

// The reference holds until the next launch, which destroys this scene.
MainScene& SceneRig::Scene() {
    MainScene* main = launch_ != nullptr ? launch_->Main() : nullptr;
    if (main == nullptr) {
        ADD_FAILURE() << "no main scene";
        std::abort();
    }
    return *main;
}

UIManager& SceneRig::UI() {
    return Scene().UI();
}

GameManager& SceneRig::Game() {
    return Scene().Game();
}

// The live record of the running game; a change here takes effect without going through the store,
// unlike PrepareRecord's.
GameData& SceneRig::Record() {
    return GetWorld().Database().database;
}

platform::HouseAds& SceneRig::HouseAds() {
    auto* desktop = dynamic_cast<DesktopSdks*>(&GetWorld().AllSdks());
    if (desktop == nullptr) {
        ADD_FAILURE() << "house ads need the desktop SDKs";
        std::abort();
    }
    return desktop->houseAds;
}

void SceneRig::Run(double seconds) {
    EXPECT_TRUE(launch_->RunFor(seconds)) << launch_->Problem();
}

// Checks before each frame, so a condition that already holds costs no time, and once more after
// the last. The limit counts game seconds, not real ones; with a limit of 0 no frame runs.
bool SceneRig::RunUntil(const std::function<bool()>& done, double limit) {
    for (double waited = 0; waited < limit; waited += kFrame) {
        if (done()) {
            return true;
        }
        if (!launch_->Tick(kFrame)) {
            ADD_FAILURE() << launch_->Problem();
            return false;
        }
    }
    return done();
}

engine::ui::TapResult SceneRig::Tap(std::string_view path) {
    return Scene().TapNode(path);
}

// A missing node simply counts as not shown, so this can be asked about popups not yet made; Node
// fails the test instead.
bool SceneRig::Shown(std::string_view path) {
    const engine::ui::Node* node = Scene().Directory().Find(path);
    return node != nullptr && node->ActiveInHierarchy();
}

engine::ui::Node& SceneRig::Node(std::string_view path) {
    engine::ui::Node* node = Scene().Directory().Find(path);
    if (node == nullptr) {
        ADD_FAILURE() << "no node " << path;
        // The root stands in for the missing node, so the test can go on to report its other
        // failures.
        return Scene().Canvas().Root();
    }
    return *node;
}

std::string SceneRig::Text(std::string_view path) {
    const engine::ui::Node& node = Node(path);
    return node.GetLabel() != nullptr ? node.GetLabel()->text : "<no label>";
}

std::string SceneRig::ScreenShown() {
    UIManager& ui = UI();
    // The play screen is asked first, so "play" is the answer if both are active.
    if (ui.uiPlaying->root->ActiveInHierarchy()) {
        return "play";
    }
    return ui.uiHome->root->ActiveInHierarchy() ? "home" : "none";
}

bool SceneRig::BoardReady() {
    MainScene* main = launch_->Main();
    // False while the splash is still up, so it can be polled from BeginLaunch on.
    return main != nullptr && main->UI().CanClickHop() && !main->Game().isIntro &&
           main->Game().canClickHop && !main->Game().sticks.empty();
}

void SceneRig::StartLevel(int level) {
    // The level is set before the tap, since Play starts the record's level; the last check
    // confirms that this board came up.
    Record().level = level;
    ASSERT_TRUE(
        RunUntil([&] { return Scene().Canvas().Probe(*UI().uiHome->objBtnPlay).taken; }, 10))
        << "Play cannot be tapped";
    ASSERT_TRUE(Tap("HomeUI/objBtnPlay").taken);
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 10)) << "level " << level << " never began";
    ASSERT_EQ(Game().currentLevel.no, level);
}

// Each move is two taps, source then target: {0, 2} taps column 0 and then column 2. The wait
// comes before each pair, so nothing is awaited after the last move.
void SceneRig::PlayMoves(const std::vector<std::pair<int, int>>& moves) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5)) << "move " << i;
        ASSERT_TRUE(TapColumn(moves[i].first)) << "move " << i;
        ASSERT_TRUE(TapColumn(moves[i].second)) << "move " << i;
    }
}

void SceneRig::WinBySolver() {
    GameSolver solver(1);
    auto answer = solver.Solve(Game().currentLevel);
    ASSERT_TRUE(answer.ok()) << answer.error();
    ASSERT_EQ(answer.value().outcome, SolveOutcome::Solved);
    std::vector<std::pair<int, int>> moves;
    for (const SolverMove& move : answer.value().moves) {
        moves.emplace_back(move.from, move.to);
    }
    PlayMoves(moves);
    // A failed tap returns from PlayMoves alone, so this check still runs after it.
    ASSERT_EQ(Game().gameState, GameState::WIN) << "the answer's last move wins";
}

std::vector<engine::Json> SceneRig::AnalyticsLines() {
    std::vector<engine::Json> lines;
    if (options_.sdks == RigOptions::SdkKind::Fakes) {
        for (const auto& event : Fakes().analytics.Events()) {
            engine::Json parameters = engine::Json::object();
            for (const auto& parameter : event.parameters) {
                // Each value keeps its own type in the JSON, as a number or a string; Events turns
                // them into text.
                std::visit([&](const auto& value) { parameters[parameter.name] = value; },
                           parameter.value);
            }
            lines.push_back({{"name", event.name}, {"parameters", std::move(parameters)}});
        }
        // The fakes keep each service's calls apart, so Adjust's come after Firebase's.
        for (const auto& token : Fakes().adjust.EventTokens()) {
            // Adjust's lines carry "sdk" and no "parameters", by which EventNames and Events leave
            // them out.
            lines.push_back({{"sdk", "adjust"}, {"event_token", token}});
        }
        for (const auto& revenue : Fakes().adjust.Revenues()) {
            lines.push_back({{"sdk", "adjust"},
                             {"ad_revenue", revenue.source},
                             {"amount", revenue.amount},
                             {"currency", revenue.currency}});
        }
        return lines;
    }
    auto text = engine::ReadTextFile(dataDir_ / "analytics.jsonl");
    // No file yet means nothing was logged, which is an empty list and not a failure.
    if (!text) {
        return lines;
    }
    std::istringstream stream(text.value());
    for (std::string line; std::getline(stream, line);) {
        auto json = engine::ParseJson(line);
        EXPECT_TRUE(json.ok()) << "not one JSON line: " << line;
        if (json.ok()) {
            lines.push_back(std::move(json).value());
        }
    }
    return lines;
}

std::vector<std::string> SceneRig::EventNames() {
    std::vector<std::string> names;
    for (const auto& line : AnalyticsLines()) {
        if (line.contains("parameters") && !line.contains("sdk")) {
            names.push_back(line["name"].get<std::string>());
        }
    }
    return names;
}

// Events come in the order they were logged, so a caller that wants the latest takes the last
// match.
std::vector<std::map<std::string, std::string>> SceneRig::Events(std::string_view name) {
    std::vector<std::map<std::string, std::string>> found;
    for (const auto& line : AnalyticsLines()) {
        if (!line.contains("parameters") || line.contains("sdk") || line["name"] != name) {
            continue;
        }
        std::map<std::string, std::string> parameters;
        for (const auto& [key, value] : line["parameters"].items()) {
            parameters[key] = ParameterText(value);
        }
        found.push_back(std::move(parameters));
    }
    return found;
}

}  // namespace boltwise::testing
