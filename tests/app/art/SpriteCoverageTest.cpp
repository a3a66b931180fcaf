// Every picture the interface names has a picture of its own. The test builds the main scene
// over the fakes, walks the whole canvas (shown or not), then opens every screen and popup a
// player can reach from the home and play screens by tapping, walking again after each, and
// adds the families whose members the game composes from its data (tiers, countries, themes,
// skin groups). Each id found must be drawn by SpriteSvg, and rasterise at its node's size.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Popup/FantasticText.h"
#include "Popup/HomeUI.h"
#include "Popup/MapControl.h"
#include "Popup/MapItem.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PopupAdventure.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupRank.h"
#include "Popup/PopupStartLevel.h"
#include "Popup/PopupWin.h"
#include "Popup/UIManager.h"
#include "app/art/SvgPictures.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "game/MainScene.h"
#include "game/SplashScene.h"
#include "game/World.h"
#include "platform/nativeads/DesktopNativeAds.h"
#include "platform/web/OpenedLog.h"
#include "tests/app/art/Raster.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 30;

struct Use {
    int width = 0;
    int height = 0;
    std::string node;  // where it was first seen, for the failure message
};

using Uses = std::map<std::string, Use, std::less<>>;

void Collect(engine::ui::Canvas& canvas, Uses& uses) {
    canvas.Root().Walk([&](engine::ui::Node& node) {
        const engine::ui::Image* image = node.GetImage();
        if (image == nullptr || image->sprite.empty()) {
            return;
        }
        const auto rect = node.CanvasRect();
        const int width = std::clamp(static_cast<int>(std::lround(rect.width)), 8, 1080);
        const int height = std::clamp(static_cast<int>(std::lround(rect.height)), 8, 1920);
        auto [it, added] = uses.try_emplace(image->sprite, Use{width, height, node.Path()});
        if (!added) {
            it->second.width = std::max(it->second.width, width);
            it->second.height = std::max(it->second.height, height);
        }
    });
}

// A fresh scene on the fakes, started and settled on the home screen.
class Session {
public:
    Session() : resources_(BOLTWISE_RESOURCES_DIR) {
        boltwise::WorldOptions options;
        options.startUtc =
            engine::UtcSeconds{std::chrono::sys_days{std::chrono::year{2026} / 12 / 25}} +
            std::chrono::hours{10};
        world_ = boltwise::World::WithFakes(std::move(options));
        auto scene = boltwise::MainScene::Create(*world_, resources_);
        if (!scene.ok()) {
            ADD_FAILURE() << scene.error();
            return;
        }
        scene_ = std::move(scene).value();
        scene_->Start();
        Run(2.0);
    }
    ~Session() {
        scene_.reset();
        world_.reset();
    }

    bool ok() const { return scene_ != nullptr; }
    boltwise::MainScene& Scene() { return *scene_; }

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            scene_->Tick(kFrame);
        }
    }
    /// The paths of the buttons a tap reaches now.
    std::vector<std::string> Buttons() {
        std::vector<std::string> paths;
        for (engine::ui::Node* node : scene_->Canvas().ReachableButtons()) {
            paths.push_back(node->Path());
        }
        return paths;
    }
    void TapPath(const std::string& path) {
        engine::ui::Node* node = scene_->Canvas().Root().Find(Relative(path));
        if (node != nullptr) {
            scene_->Canvas().Tap(*node);
            Run(1.5);
        }
    }

private:
    // Node paths start at the canvas root's own name; Find looks below it.
    std::string Relative(const std::string& path) const {
        const std::string& root = scene_->Canvas().Root().name;
        if (path.starts_with(root + "/")) {
            return path.substr(root.size() + 1);
        }
        return path;
    }

    engine::LogCapture quiet_;
    engine::Resources resources_;
    std::unique_ptr<boltwise::World> world_;
    std::unique_ptr<boltwise::MainScene> scene_;
};

// Members of the families the game composes from its own lists and data files.
void AddComposed(Uses& uses) {
    const auto add = [&](const std::string& id, int w, int h, const char* source) {
        uses.try_emplace(id, Use{w, h, source});
    };
    using boltwise::PopupRank;
    using boltwise::UserRank;
    for (const auto* list :
         {&PopupRank::sprTopSelect, &PopupRank::sprTopUnSelect, &PopupRank::spritesTitle,
          &PopupRank::spritesMid, &PopupRank::spritesMid2}) {
        for (const std::string& id : *list) {
            add(id, 240, 120, "PopupRank tiers");
        }
    }
    for (const std::string& id : UserRank::spritesCup) {
        add(id, 120, 120, "UserRank cups");
    }
    for (const std::string& id : UserRank::spritesRank) {
        add(id, 120, 120, "UserRank places");
    }
    const nlohmann::json config = testing::ReadResourceJson("League/LeaderBoardConfig.json");
    for (const auto& code : config.value("countries", nlohmann::json::array())) {
        add("flags/" + code.get<std::string>(), 90, 60, "League countries");
    }
    for (const auto& bot : testing::ReadResourceJson("League/botdata.json")) {
        add("flags/" + bot.value("flag", std::string()), 90, 60, "League bots");
    }
    for (const auto& theme : testing::ReadResourceJson("Theme/ThemeDatas.json")) {
        add(theme.value("sprite", std::string()), 300, 420, "Theme data");
    }
    // The desktop's native ads promote the game itself with pictures of their own.
    platform::OpenedLog opened;
    const platform::DesktopNativeAds nativeAds(opened, "https://store/app");
    for (const platform::NativeAdContent& ad : nativeAds.Ads()) {
        add(ad.iconId, 120, 120, "Desktop native ads");
        add(ad.imageId, 382, 200, "Desktop native ads");
        add(ad.adChoicesId, 40, 40, "Desktop native ads");
    }
    for (const auto& group :
         testing::ReadResourceJson("Skin/DataSkin.json").value("groups", nlohmann::json())) {
        add(group.value("sprite", std::string()), 200, 200, "Skin groups");
    }
}

// The pictures screens hold for states a short walk does not reach (a level kind, a praise
// after a run of moves, the end of a level), from the screens' own lists.
void AddHeldByScreens(boltwise::MainScene& scene, Uses& uses) {
    boltwise::UIManager& ui = scene.UI();
    const auto add = [&](const std::string& id, const char* source) {
        uses.try_emplace(id, Use{300, 200, source});
    };
    for (const std::string& id : ui.popupWin->sprFlags) {
        add(id, "PopupWin flags");
    }
    for (const std::string& id : ui.objNextStep->sprites) {
        add(id, "PanelVictoryStep words");
    }
    for (const std::string& id : ui.popupStartLevel->spritesIcon) {
        add(id, "PopupStartLevel icons");
    }
    for (const std::string* id :
         {&ui.popupEndGame->sprTime, &ui.popupEndGame->sprMove, &ui.popupAdventure->sprNone,
          &ui.popupAdventure->sprWin, &ui.popupAdventure->sprNormal, &ui.popupAdventure->cupActive,
          &ui.popupAdventure->cupNormal}) {
        add(*id, "end of game and adventure");
    }
    {
        // The praise text is made on demand; one made here lists the same words.
        engine::ui::Node holder("praise");
        const boltwise::FantasticText praise(holder, scene.GetWorld().Random());
        for (const std::string& id : praise.spr) {
            add(id, "FantasticText");
        }
    }
    const boltwise::MapItem* item = nullptr;
    for (int index = 0; index < 100 && item == nullptr; ++index) {
        item = ui.uiHome->mapControl->Item(index);
    }
    ASSERT_NE(item, nullptr) << "no road node in sight";
    for (const std::string& id : item->spLevelMode) {
        add(id, "MapItem modes");
    }
}

// The splash screen comes before the main scene, on its own canvas.
void AddSplash(Uses& uses) {
    engine::LogCapture quiet;
    auto world = boltwise::World::WithFakes();
    boltwise::SplashScene splash(*world, [] {});
    splash.Start();
    for (int frame = 0; frame < 10; ++frame) {
        splash.Tick(kFrame);
    }
    Collect(splash.Canvas(), uses);
}

// The blank picture is meant to draw nothing. "hops/N" is the shop's picture of a nut skin
// (the board draws its nuts itself).
bool OursToDraw(std::string_view id) {
    return id != "ui/blank";
}

class SpriteCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        uses_ = new Uses;
        Explore(*uses_);
        {
            // The road is in sight on the home screen, one tap from the first level.
            Session session;
            ASSERT_TRUE(session.ok());
            session.TapPath("Canvas/UIManager/PlayUI/Top/btnHome");
            AddHeldByScreens(session.Scene(), *uses_);
        }
        AddSplash(*uses_);
        AddComposed(*uses_);
    }

    // Taps its way through the interface: in each scene, the first button not tapped yet,
    // again and again, walking the canvas after every tap; the other new buttons of each state
    // wait for a later scene that replays the taps leading there.
    static void Explore(Uses& uses) {
        std::set<std::string> tapped;
        std::deque<std::vector<std::string>> pending = {{}};
        for (int scenes = 0; scenes < kScenes && !pending.empty(); ++scenes) {
            std::vector<std::string> route = std::move(pending.front());
            pending.pop_front();
            Session session;
            ASSERT_TRUE(session.ok());
            for (const std::string& path : route) {
                session.TapPath(path);
            }
            Collect(session.Scene().Canvas(), uses);
            for (int step = 0; step < kTapsPerScene; ++step) {
                std::vector<std::string> fresh;
                for (const std::string& path : session.Buttons()) {
                    if (tapped.insert(path).second) {
                        fresh.push_back(path);
                    }
                }
                if (fresh.empty()) {
                    break;
                }
                for (std::size_t k = 1; k < fresh.size(); ++k) {
                    pending.push_back(route);
                    pending.back().push_back(fresh[k]);
                }
                session.TapPath(fresh.front());
                route.push_back(fresh.front());
                Collect(session.Scene().Canvas(), uses);
            }
        }
    }

    static void TearDownTestSuite() {
        delete uses_;
        uses_ = nullptr;
        SDL_Quit();
    }

    static constexpr int kScenes = 80;
    static constexpr int kTapsPerScene = 60;

    static Uses* uses_;
};

Uses* SpriteCoverage::uses_ = nullptr;

TEST_F(SpriteCoverage, EveryPictureTheInterfaceNamesIsDrawn) {
    ASSERT_NE(uses_, nullptr);
    std::vector<std::string> missing;
    for (const auto& [id, use] : *uses_) {
        if (OursToDraw(id) && !SpriteSvg(id, use.width, use.height)) {
            missing.push_back(id + " (" + use.node + ")");
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(SpriteCoverage, EveryPictureRasterisesAtItsNodeSize) {
    ASSERT_NE(uses_, nullptr);
    for (const auto& [id, use] : *uses_) {
        const std::optional<std::string> svg = SpriteSvg(id, use.width, use.height);
        if (!OursToDraw(id) || !svg) {
            continue;
        }
        const std::optional<testing::Raster> raster =
            testing::Rasterise(*svg, use.width, use.height);
        ASSERT_TRUE(raster.has_value()) << id << ": " << IMG_GetError();
        EXPECT_EQ(raster->width, use.width) << id;
        EXPECT_EQ(raster->height, use.height) << id;
        EXPECT_GT(raster->Covered(), static_cast<std::size_t>(use.width * use.height) / 50)
            << id << " is nearly empty at " << use.width << "x" << use.height;
    }
}

}  // namespace
}  // namespace app
