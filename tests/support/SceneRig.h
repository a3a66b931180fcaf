// The one way a test gets a scene: a World built as the game builds it, the splash, the hand-over
// and the main scene, on a manual clock. A test picks only what WorldOptions and the SDK bundle
// let the game pick (fake or desktop SDKs, the data folder, the remote values, the ad document,
// the resources) and then plays as a player does: taps, frames, app events. Nothing here
// subscribes, connects or installs anything the game does not.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameManager.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "game/Launch.h"
#include "game/MainScene.h"
#include "game/World.h"
#include "platform/admob/HouseAds.h"

namespace boltwise {
class UIManager;
}

namespace boltwise::testing {

/// A Friday morning, away from any day's or week's edge.
inline constexpr engine::UtcSeconds kFridayMorning =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} + std::chrono::hours{10};

/// One AdMob network serving every format, for fake SDKs: a test loads, earns and closes its
/// ads through `World::Fakes().mobileAds`.
inline constexpr const char* kOneAdMobNetwork = R"({"remoteNetWorkAds":[{
    "adPlatform":"ADMOB","idAdsInter":["ca-app-pub-7/1"],"idAdsReward":"ca-app-pub-7/2",
    "idBanner":"ca-app-pub-7/3","idBannerCollap":"","idOpenAds":"ca-app-pub-7/4",
    "useInter":true,"useReward":true,"useBanner":true,"useOpenADS":true,
    "prorityBanner":0,"isADLot":false}]})";

struct RigOptions {
    enum class SdkKind {
        /// The scriptable fakes, answered by the rig at start as a phone with Firebase would.
        Fakes,
        /// The desktop stand-ins on a scratch data folder, as `play` and the window run.
        Desktop,
    };
    SdkKind sdks = SdkKind::Fakes;
    engine::UtcSeconds start = kFridayMorning;
    std::uint64_t seed = 1;
    engine::Vec2 screen = MainScene::kDefaultScreen;
    /// The remote values Firebase hands over at start; unset, none are fetched (the cached or
    /// default ones apply). Fakes and desktop alike.
    std::optional<engine::Json> remoteValues;
    /// The ad network document the game ships; unset, the shipped one for desktop SDKs and
    /// `kOneAdMobNetwork` for fakes.
    std::optional<std::string> adsDocument;
    /// Resource files written over the shipped ones, by path under the resource root
    /// ("Level/Lv_3.txt", "Config/Scene.json"). When any is under "Level/", the level folder
    /// holds only the levels given here.
    std::map<std::string, std::string> files;
    /// Whether Firebase answers its dependency check at start, as on a phone that has it.
    bool firebaseAvailable = true;
    /// The application version the device reports; unset, the device's own.
    std::optional<std::string> appVersion;
    /// Whether the fakes carry the shipped build settings (the store page, the Adjust tokens)
    /// as a release build does; unset, they carry none. The desktop stand-ins always do.
    bool shippedBuildConfig = false;

    /// The desktop stand-ins, as `play` and the window run the game.
    static RigOptions Desktop() {
        RigOptions options;
        options.sdks = SdkKind::Desktop;
        return options;
    }
};

class SceneRig {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit SceneRig(RigOptions options = {});
    ~SceneRig();
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    /// A launch as a new process makes one; only the data folder (the store is on it with fake
    /// SDKs too) and the device clock, where the last launch left it, carry over. `prepare`, when
    /// given, edits the stored player record before the game reads it, as `save set` does between
    /// two launches (a missing record starts as the game's fresh one). Runs the splash up to the
    /// main scene.
    Launch& NewLaunch(const std::function<void(GameData&)>& prepare = {});
    /// NewLaunch without running the splash: the launch as it comes up, for a test that
    /// watches the splash or what it asks for before the hand-over.
    Launch& BeginLaunch(const std::function<void(GameData&)>& prepare = {});
    /// NewLaunch that leaves the app-open ad out and lands on the home screen, the record
    /// prepared as given.
    Launch& LaunchHome(const std::function<void(GameData&)>& prepare = {});

    Launch& GetLaunch() { return *launch_; }
    World& GetWorld() { return launch_->GetWorld(); }
    MainScene& Scene();
    UIManager& UI();
    GameManager& Game();
    GameData& Record();
    FakeSdks& Fakes() { return GetWorld().Fakes(); }
    /// The desktop house ads (desktop SDKs only).
    platform::HouseAds& HouseAds();
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& ResourceRoot() const { return resourceRoot_; }

    double Now() { return GetWorld().Clock().RealtimeSinceStartup(); }
    /// Frames of the game's rate for `seconds`.
    void Run(double seconds);
    void Frame() { Run(kFrame); }
    /// Frames until `done` holds; false when `limit` seconds went by first.
    bool RunUntil(const std::function<bool()>& done, double limit);

    /// A tap on a node by its "Owner/field" name, reaching only what a finger could.
    engine::ui::TapResult Tap(std::string_view path);
    /// A tap on a column's tap area.
    bool TapColumn(int index) { return Scene().TapColumn(index); }
    /// Whether the node exists and is shown.
    bool Shown(std::string_view path);
    /// The named node; fails the test when there is none.
    engine::ui::Node& Node(std::string_view path);
    /// The text of the named node's label.
    std::string Text(std::string_view path);
    /// "play", "home" or "none".
    std::string ScreenShown();

    /// The board takes taps: laid out, its intro over, nothing locking it.
    bool BoardReady();
    /// From the home screen, `level` as the record's level and Play tapped, until the board
    /// takes taps.
    void StartLevel(int level);
    /// The solver's answer for the board on show, tapped one move at a time; the level is won
    /// by the last move.
    void WinBySolver();
    /// Plays `moves` (from, to) with frames in between until each is taken.
    void PlayMoves(const std::vector<std::pair<int, int>>& moves);

    /// What reached the analytics services, one JSON object per call, as the desktop log
    /// writes them: Firebase events as {"name", "parameters"}, Adjust calls marked "sdk".
    std::vector<engine::Json> AnalyticsLines();
    /// The names of the Firebase events, in order.
    std::vector<std::string> EventNames();
    /// The Firebase events named `name`, each as its parameters by name (numbers as text).
    std::vector<std::map<std::string, std::string>> Events(std::string_view name);

private:
    void PrepareResources();
    void PrepareRecord(World& world, const std::function<void(GameData&)>& prepare);
    std::unique_ptr<World> BuildWorld();
    /// The fakes answer at start as a phone's SDKs would: Facebook and Firebase come up.
    void AnswerSdks(World& world);

    RigOptions options_;
    std::filesystem::path scratch_;
    std::filesystem::path dataDir_;
    std::filesystem::path resourceRoot_;
    std::optional<engine::UtcSeconds> lastClock_;
    int launches_ = 0;
    std::unique_ptr<Launch> launch_;
};

}  // namespace boltwise::testing
