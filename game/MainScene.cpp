#include "game/MainScene.h"

#include <string>

#include "LeaderBoard/LeaderBoardDataSO.h"
#include "Popup/HomeUI.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupSaveProblem.h"
#include "Popup/UIManager.h"
#include "board/BoardView.h"
#include "board/GameManager.h"
#include "board/StickManager.h"
#include "engine/ui/Node.h"
#include "game/Frame.h"
#include "game/World.h"
#include "game_ads/NativeController.h"
#include "notifications/NotificationController.h"

namespace boltwise {

engine::Expected<std::unique_ptr<MainScene>> MainScene::Create(World& world,
                                                               const engine::Resources& resources,
                                                               engine::Vec2 screenSize) {
    // The values are loaded before the constructor runs, so a failed load returns its error with
    // the world still untouched.
    auto values = LoadSceneValues(resources);
    if (!values) {
        return engine::Error{values.error()};
    }
    return std::unique_ptr<MainScene>(new MainScene(world, resources, screenSize, values.value()));
}

namespace {

/// Lays a native ad's panel out: the big picture is the panel's own, a shade along its
/// bottom holds the icon, headline and body, and the AdChoices mark sits in the top corner.
/// The parts are listed as "<owner>/native<Part>"; taps fall through them to the panel.
void BuildNativePanel(engine::ui::Node& panel, engine::ui::NodeDirectory& directory,
                      const std::string& owner) {
    const auto part = [&](const char* name, engine::Vec2 min, engine::Vec2 max) -> auto& {
        engine::ui::Node& node = panel.AddChild(name);
        node.anchorMin = min;
        node.anchorMax = max;
        node.raycastTarget = false;
        directory.Add(owner, name, node);
        return node;
    };
    // Dark enough that nothing of the picture under it shows through the text.
    part("nativeShade", {0, 0}, {1, 0.5f}).AddImage("ui/dim").color = engine::Color{0, 0, 0, 0.88f};
    part("nativeIcon", {0.04f, 0.1f}, {0.27f, 0.4f}).AddImage();
    engine::ui::Label& headline = part("nativeHeadline", {0.31f, 0.33f}, {0.97f, 0.48f}).AddLabel();
    headline.fontSize = 34;
    headline.bold = true;
    headline.align = engine::ui::TextAlign::Left;
    engine::ui::Label& body = part("nativeBody", {0.31f, 0.03f}, {0.97f, 0.33f}).AddLabel();
    body.fontSize = 26;
    body.align = engine::ui::TextAlign::Left;
    engine::ui::Node& choices = part("nativeAdChoices", {1, 1}, {1, 1});
    choices.pivot = {1, 1};
    choices.size = {44, 44};
    choices.AddImage();
    // Nothing but the frame shows until an ad arrives.
    for (const auto& child : panel.Children()) {
        child->SetActive(false);
    }
}

// Fills a panel that BuildNativePanel has already laid out: the parts are found by the names given
// there and used without a null check. Only the panel's own picture may be absent. A later ad
// overwrites the earlier one's content.
void ShowNativeAd(engine::ui::Node& panel, const platform::NativeAdContent& ad) {
    if (engine::ui::Image* picture = panel.GetImage()) {
        picture->sprite = ad.imageId;
    }
    for (const auto& child : panel.Children()) {
        child->SetActive(true);
    }
    panel.Find("nativeIcon")->GetImage()->sprite = ad.iconId;
    panel.Find("nativeHeadline")->GetLabel()->text = ad.headline;
    panel.Find("nativeBody")->GetLabel()->text = ad.body;
    panel.Find("nativeAdChoices")->GetImage()->sprite = ad.adChoicesId;
}

}  // namespace

MainScene::MainScene(World& world, const engine::Resources& resources, engine::Vec2 screenSize,
                     const SceneValues& values)
    : world_(world),
      resources_(resources),
      canvas_(UIManager::kReferenceResolution, &tweens_),
      services_{world.Clock(),
                world.Scheduler(),
                tweens_,
                world.Random(),
                world.Store(),
                resources_,
                world.Device(),
                world.Database(),
                world.Toast(),
                world.ScenesAds(),
                world.GetTracker(),
                *world.AllSdks().Interfaces().audio,
                *world.AllSdks().Interfaces().haptics,
                canvas_,
                directory_,
                world.AllSdks().Interfaces().notifications,
                world.AllSdks().Interfaces().review,
                world.AllSdks().Interfaces().web,
                world.AllSdks().Config().StoreAddress()},
      soundManager_(*world.AllSdks().Interfaces().audio, world.Database()),
      vibration_(*world.AllSdks().Interfaces().haptics, world.Database()) {
    tweensAttached_ = tweens_.AttachTo(world_.Scheduler());
    canvas_.SetScreenSize(screenSize);
    uiManager_ = std::make_unique<UIManager>(services_, soundManager_, vibration_);
    gameManager_ =
        std::make_unique<GameManager>(services_, values, *uiManager_, soundManager_, vibration_);
    uiManager_->manager = gameManager_.get();
    const SdkInterfaces& sdks = world.AllSdks().Interfaces();
    notifications_ = std::make_unique<NotificationController>(*sdks.notifications, world.Store(),
                                                              world.Clock(), world.Random());
    const std::string& nativeUnit = world.AllSdks().Config().admob_native_ad_unit_id;
    homeNativeHolder_ =
        std::make_unique<platform::NativeAdHolder>(*sdks.nativeAds, nativeUnit, kHomeNativeTag);
    playNativeHolder_ =
        std::make_unique<platform::NativeAdHolder>(*sdks.nativeAds, nativeUnit, kPlayNativeTag);
    homeNative_ = std::make_unique<NativeController>(homeNativeHolder_.get(),
                                                     *uiManager_->uiHome->nativeController,
                                                     world.Reporter(), world.Scheduler());
    playNative_ = std::make_unique<NativeController>(playNativeHolder_.get(),
                                                     *uiManager_->uiPlaying->nativeController,
                                                     world.Reporter(), world.Scheduler());
    uiManager_->uiHome->native = homeNative_.get();
    uiManager_->uiPlaying->native = playNative_.get();
    // The panel shows what the package loaded: its picture, icon, headline, body and the
    // AdChoices mark; a tap on it is the ad's click.
    auto drawOn = [this](engine::ui::Node* view, platform::NativeAdHolder* holder,
                         const std::string& owner) {
        BuildNativePanel(*view, directory_, owner);
        view->raycastTarget = true;
        view->AddButton([holder] { holder->Click(); });
        return [view](const platform::NativeAdContent& ad) { ShowNativeAd(*view, ad); };
    };
    homeNative_->onAdShown =
        drawOn(uiManager_->uiHome->nativeAd, homeNativeHolder_.get(), "HomeUI");
    playNative_->onAdShown =
        drawOn(uiManager_->uiPlaying->nativeAd, playNativeHolder_.get(), "PlayUI");
}

MainScene::~MainScene() {
    Database& database = world_.Database();
    database.isAdsShowing = nullptr;
    database.isPlayScreenShowing = nullptr;
    database.saveLevelInProgress = nullptr;
    database.onSavingChanged = nullptr;
    // What the scene's objects left waiting must not run on objects that are gone.
    world_.Scheduler().StopAll(gameManager_.get());
    world_.Scheduler().StopAll(uiManager_.get());
    tweens_.KillAll();
    uiManager_->uiHome->native = nullptr;
    uiManager_->uiPlaying->native = nullptr;
    homeNative_.reset();
    playNative_.reset();
    gameManager_.reset();
    uiManager_.reset();
    tweensAttached_.Cancel();
}

void MainScene::Start() {
    Database& database = world_.Database();
    database.ReadData();
    // Before any screen starts its first animation, so that none plays at full length.
    tweens_.SetReducedMotion(database.database.reducedMotion);
    database.isAdsShowing = [&ads = services_.ads] { return ads.IsAnAdShowing(); };
    database.isPlayScreenShowing = [this] { return uiManager_->isPlaying; };
    database.saveLevelInProgress = [this] { gameManager_->SaveDataLevel(); };
    database.onSavingChanged = [this] { uiManager_->popupSaveProblem->OnSavingChanged(); };
    soundManager_.Start();
    uiManager_->Start();
    // Before the first level or the home screen, so that a save failing there updates the
    // popup rather than coming before it.
    uiManager_->popupSaveProblem->ShowAtStart();
    gameManager_->Start();
    homeNative_->Start();
    playNative_->Start();
    notifications_->Start();
}

void MainScene::Tick(double dt) {
    RunFrame(world_, dt);
}

// The path is a directory name such as "HomeUI/nativeIcon". An unknown one comes back as a failed
// result with a reason, and nothing is tapped.
engine::ui::TapResult MainScene::TapNode(std::string_view path) {
    engine::ui::Node* node = directory_.Find(path);
    if (node == nullptr) {
        return {false, nullptr, "no such node"};
    }
    return canvas_.Tap(*node);
}

engine::ui::TapResult MainScene::TapAt(engine::Vec2 canvasPoint) {
    return canvas_.TapAt(canvasPoint);
}

std::optional<engine::Vec2> MainScene::ColumnTapPoint(int index) const {
    const GameManager& game = *gameManager_;
    if (index < 0 || index >= static_cast<int>(game.sticks.size()) ||
        game.sticks[static_cast<std::size_t>(index)] == nullptr) {
        return std::nullopt;
    }
    const StickManager& stick = *game.sticks[static_cast<std::size_t>(index)];
    const engine::Vec2 size = canvas_.Size();
    const float aspect = size.y > 0 ? size.x / size.y : 0;
    return CanvasPointOf(ShownCamera(game, aspect), stick.position + stick.boxCollider.center,
                         size);
}

engine::ui::TapResult MainScene::ProbeColumn(int index) const {
    const std::optional<engine::Vec2> point = ColumnTapPoint(index);
    if (!point) {
        return {false, nullptr, "no such column"};
    }
    engine::ui::Node* hit = canvas_.HitTest(*point);
    // The theme's background is drawn behind the board, so it never covers a column.
    if (hit == nullptr || hit == uiManager_->imgBG || hit == uiManager_->imgBGPC) {
        return {true, nullptr, {}};
    }
    return {false, hit, "covered by " + hit->Path()};
}

bool MainScene::TapColumn(int index) {
    return gameManager_->TapStick(index);
}

void MainScene::OnApplicationPause(bool paused) {
    // The league's table is brought up to the moment of leaving before the record is saved,
    // so the time away counts as away at the next look.
    if (paused && uiManager_->leaderBoardData) {
        uiManager_->leaderBoardData->OnApplicationStop();
    }
    uiManager_->OnApplicationPause(paused);
    world_.Database().OnApplicationPause(paused);
    world_.Controller().OnApplicationPause(paused);
    world_.Facebook().OnApplicationPause(paused);
    notifications_->OnApplicationPause(paused);
}

// Keeps the order of a pause, the league's table before the database, so the table's last update
// comes ahead of the database's own quit work.
void MainScene::OnApplicationQuit() {
    if (uiManager_->leaderBoardData) {
        uiManager_->leaderBoardData->OnApplicationStop();
    }
    world_.Database().OnApplicationQuit();
}

}  // namespace boltwise
