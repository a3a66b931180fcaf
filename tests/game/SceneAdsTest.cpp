// The main scene asks for ads only through the port it was handed: with a recorder in place
// of the world's controller, every request of the interface and the board arrives there with
// its placement, and the reward the recorder grants is the one the player gets. A screen
// that reached the ad controller on its own would leave the recorder empty.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/MainScene.h"
#include "game/World.h"

namespace boltwise {
namespace {

// Plays a real main scene over a world of fakes whose scene was handed a recording ad port. Tests
// tap nodes or call the interface, step the scene in fixed frames, then read the recorder's list.
// An ad stays pending until the test calls Close, which fires the callbacks kept when the ad
// opened, so the moment before and the moment after an ad can be checked apart. SetUp already runs
// a second of frames, so what the start asked for is in the list, and a test about later requests
// clears it first.
constexpr double kSceneFrame = 1.0 / 60;

struct Request {
    std::string kind;
    std::string placement;
    bool operator==(const Request&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Request& request) {
    return out << request.kind << " \"" << request.placement << "\"";
}

/// Keeps every request; a full-screen one stays open until the test ends it.
class RecordingAds final : public AdsPort {
public:
    std::vector<Request> requests;

    // The trailing flag is left unnamed and unrecorded, so no test here can tell which value the
    // caller passed.
    void ShowAppOpen(Callback callback, const std::string& placement, bool) override {
        Open("app_open", placement, std::move(callback), nullptr);
    }
    void ShowInterstitial(Callback callback, const std::string& placement, bool) override {
        Open("interstitial", placement, std::move(callback), nullptr);
    }
    void ShowRewarded(Callback callback, Callback reward, const std::string& placement) override {
        Open("rewarded", placement, std::move(callback), std::move(reward));
    }
    // A banner has no placement, so its priority is kept as text in that field: priority 0 is
    // recorded as {"banner", "0"}. Banners leave open_ alone, because they do not cover the game.
    void ShowBannerAd(int priority) override {
        requests.push_back({"banner", std::to_string(priority)});
    }
    void ShowCollapsibleBanner() override { requests.push_back({"collapsible_banner", ""}); }
    bool IsAnAdShowing() const override { return open_; }
    bool CanShowBanner() const override { return true; }

    /// The ad on screen is watched to its end (`earned`) or closed early.
    void Close(bool earned) {
        // The state is reset before either callback runs. A callback may ask for another ad at
        // once; clearing afterwards would wipe the callbacks that new ad had just stored.
        open_ = false;
        Callback reward = std::exchange(reward_, nullptr);
        Callback done = std::exchange(done_, nullptr);
        // The reward runs before the closing callback, so whatever the close sets going already
        // finds it granted. An interstitial stores no reward, and for it Close(true) and
        // Close(false) do the same.
        if (earned && reward) {
            reward();
        }
        if (done) {
            done();
        }
    }

    // Drops both banner kinds and keeps the order of the rest, so a banner asked for while frames
    // run does not upset an exact comparison.
    std::vector<Request> FullScreen() const {
        std::vector<Request> shown;
        for (const Request& request : requests) {
            if (request.kind != "banner" && request.kind != "collapsible_banner") {
                shown.push_back(request);
            }
        }
        return shown;
    }

private:
    // Records the request and keeps the callbacks without running them. Only one pair is held: a
    // second ad opened before Close replaces the callbacks of the first, though both requests stay
    // in the list.
    void Open(const char* kind, const std::string& placement, Callback done, Callback reward) {
        requests.push_back({kind, placement});
        open_ = true;
        done_ = std::move(done);
        reward_ = std::move(reward);
    }

    bool open_ = false;
    Callback done_;
    Callback reward_;
};

class SceneAds : public testing::Test {
public:
    void SetUp() override {
        WorldOptions options;
        // A fixed start time gives every run the same day and hour, whatever the machine's clock
        // says.
        options.startUtc =
            engine::UtcSeconds{std::chrono::sys_days{std::chrono::year{2026} / 3 / 2}} +
            std::chrono::hours{10};
        // Must be set before the options are moved into the world. Only the address is passed; the
        // fixture keeps the recorder.
        options.scenesAds = &ads;
        world = World::WithFakes(std::move(options));
        auto made = MainScene::Create(*world, resources);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null scene.
        ASSERT_TRUE(made.ok()) << made.error();
        scene = std::move(made).value();
        scene->Start();
        Run(1);
    }

    // Steps the scene by whole frames until the given game time is used up, without waiting in
    // real time. Run(1) is about 60 ticks; the sum is floating point, so rounding can add one
    // more, and tests should not depend on an exact count.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kSceneFrame) {
            scene->Tick(kSceneFrame);
        }
    }
    // Reports why a tap was not taken but does not stop the test by itself; a caller that cannot
    // go on wraps it in ASSERT_TRUE.
    bool Tap(const std::string& path) {
        const engine::ui::TapResult result = scene->TapNode(path);
        EXPECT_TRUE(result.taken) << path << ": " << result.why;
        return result.taken;
    }
    GameData& Record() { return world->Database().database; }
    /// Level `no` on the play screen, as Next starts one.
    void PlayLevel(int no) {
        Record().level = no;
        scene->UI().ActionNextLevel(false);
        Run(3);
    }

    // Declared first and so destroyed last: it is still in place while the scene and the world are
    // torn down.
    engine::LogCapture quiet;
    // The recorder outlives the world and its scene, which hold it.
    RecordingAds ads;
    const engine::Resources resources{BOLTWISE_RESOURCES_DIR};
    std::unique_ptr<World> world;
    std::unique_ptr<MainScene> scene;
};

// Compares the whole list, not just the full-screen part: one second after the start there is
// exactly one request, so a repeated banner or an early interstitial fails here.
TEST_F(SceneAds, TheStartAsksThePortForTheFirstBanner) {
    EXPECT_EQ(ads.requests, (std::vector<Request>{{"banner", "0"}}));
}

// One rewarded offer: how to bring it on screen, which node to tap, and which placement the port
// must receive. measure is read before the tap, while the ad is open and after it closes.
struct RewardedCase {
    const char* name;
    std::function<void(SceneAds&)> open;
    const char* button;
    const char* placement;
    /// What the reward changes, and by how much.
    std::function<int(SceneAds&)> measure;
    int change;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; the struct has no
// stream operator to print it with.
void PrintTo(const RewardedCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneRewardedAds : public SceneAds, public testing::WithParamInterface<RewardedCase> {};

TEST_P(SceneRewardedAds, TheOfferAsksThePortWithItsPlacementAndPaysWhatThePortGrants) {
    const RewardedCase& c = GetParam();
    c.open(*this);
    Run(1);
    // Opening the offer may start a level or show a popup. Clearing here leaves only what the tap
    // itself asks for.
    ads.requests.clear();
    // Taken after the offer is open, because opening may change the measured value, as the heart
    // case does by setting it to 0.
    const int before = c.measure(*this);
    ASSERT_TRUE(Tap(c.button));
    EXPECT_EQ(ads.FullScreen(), (std::vector<Request>{{"rewarded", c.placement}}));
    EXPECT_TRUE(world->Toast().History().empty())
        << "the world's controller was asked too, and found no ad";
    EXPECT_EQ(c.measure(*this), before) << "nothing before the ad is watched";
    ads.Close(true);
    Run(3);
    EXPECT_EQ(c.measure(*this), before + c.change);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, SceneRewardedAds,
    testing::Values(
        RewardedCase{"FreeGems", [](SceneAds& t) { t.scene->UI().popupFreeGem->ShowPopup(); },
                     "PopupFreeGem/objAds", "ra_free_gem",
                     [](SceneAds& t) { return t.Record().diamond; }, 50},
        RewardedCase{"AHeart",
                     [](SceneAds& t) {
                         // Starting from no hearts makes the expected change 0 to 1, whatever the
                         // record held before.
                         t.Record().countHeart = 0;
                         t.scene->UI().popupGetMoreHeart->ShowPopup();
                     },
                     "PopupGetMoreHeart/ShowAds", "ra_add_heart",
                     [](SceneAds& t) { return t.Record().countHeart; }, 1},
        RewardedCase{"MoreMoves",
                     [](SceneAds& t) {
                         t.PlayLevel(5);
                         // The measure here is the popup itself: 1 while it is open, 0 once the
                         // reward has closed it, hence a change of -1.
                         t.scene->UI().popupEndGame->ShowPopup(TypeLevel::Move);
                     },
                     "PopupEndGame/btnAddMove", "ra_adventure_add_move",
                     [](SceneAds& t) { return t.scene->UI().popupEndGame->IsOpen() ? 1 : 0; }, -1},
        RewardedCase{"ASkippedLevel", [](SceneAds& t) { t.PlayLevel(20); },
                     "PlayUI/ButtonRewardSkipLevel", "ra_skip_level",
                     [](SceneAds& t) { return t.Record().level; }, 1}),
    [](const testing::TestParamInfo<RewardedCase>& info) { return info.param.name; });

TEST_F(SceneAds, TheThirdRetryRestartsOnlyWhenThePortsInterstitialCloses) {
    PlayLevel(5);
    ads.requests.clear();
    GameManager& game = scene->Game();
    const int before = game.countRetryLevel;
    // The first two retries restart at once. The third asks for the interstitial and waits, so the
    // count stands at before + 2 while the ad is open, even after a second of frames.
    for (int retry = 0; retry < 3; ++retry) {
        scene->UI().ButtonRetry();
        Run(1);
    }
    EXPECT_EQ(ads.FullScreen(), (std::vector<Request>{{"interstitial", "full_restart"}}));
    EXPECT_EQ(game.countRetryLevel, before + 2);
    // Closing without a reward is enough: the restart hangs on the closing callback and brings the
    // count to before + 3.
    ads.Close(false);
    Run(1);
    EXPECT_EQ(game.countRetryLevel, before + 3);
}

}  // namespace
}  // namespace boltwise
