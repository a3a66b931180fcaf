// What the interface's tests of the play and home screens share on the scene rig: a small board
// to lay out as a level file, the remote values under which the game's own policy shows an
// interstitial at every chance, the AdMob stand-in answered as the network would answer, and a
// fixture landed on the home screen.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "InAppAdvertising/IAAController.h"
#include "Popup/UIManager.h"
#include "data/DateTimeUtil.h"
#include "engine/Json.h"
#include "engine/ui/Node.h"
#include "puzzle/StructManager.h"
#include "tests/support/SceneRig.h"

namespace boltwise::testing {

/// Level 1's board, as the level file numbered `no` of the given kind: five moves win it.
inline std::string SmallBoard(int no, TypeLevel kind = TypeLevel::None, int valueMode = 0) {
    Level level;
    level.no = no;
    level.typeLevel = kind;
    level.valueMode = valueMode;
    level.data = {Data{{9, 8, 9, 9}}, Data{{8, 8, 9, 8}}, Data{{0, 0, 0, 0}}};
    return LevelToJson(level);
}

/// The small board's answer, columns from 0.
inline const std::vector<std::pair<int, int>> kSmallBoardAnswer = {
    {0, 2}, {1, 0}, {1, 2}, {0, 1}, {0, 2}};

/// From the home screen, Play tapped with `level` as the record's level; returns as the tap
/// is taken, before any frame of the level has run.
inline void TapPlay(SceneRig& rig, int level) {
    rig.Record().level = level;
    ASSERT_TRUE(rig.RunUntil(
        [&] { return rig.Scene().Canvas().Probe(rig.Node("HomeUI/objBtnPlay")).taken; }, 10))
        << "Play cannot be tapped";
    ASSERT_TRUE(rig.Tap("HomeUI/objBtnPlay").taken);
}

/// Remote values under which the game's own policy shows an interstitial at every chance:
/// from level 1 on, with no interval after the last one.
inline RigOptions AdsAtEveryChance() {
    RigOptions options;
    options.remoteValues = engine::Json{{"level_start_ads", 1}, {"ads_interval", 0}};
    return options;
}

/// The world's AdMob network has asked for an ad of `slot` and gets one; false when it never
/// asked within ten seconds.
inline bool ServeAd(SceneRig& rig, platform::FakeAdMobSlot slot) {
    platform::FakeMobileAds& admob = rig.Fakes().mobileAds;
    if (!rig.RunUntil([&] { return admob.PendingLoads(slot) > 0; }, 10)) {
        return false;
    }
    const bool answered = admob.SucceedLoad(slot);
    rig.Run(0.1);
    return answered;
}

/// An interstitial ready to show: the one served before stays ready until shown.
inline void ServeInterstitial(SceneRig& rig) {
    if (rig.Fakes().mobileAds.PendingLoads(platform::FakeAdMobSlot::Interstitial) > 0) {
        ASSERT_TRUE(rig.Fakes().mobileAds.SucceedLoad(platform::FakeAdMobSlot::Interstitial));
    }
    // The answer reaches the network on the main thread a frame or two later.
    rig.Run(0.1);
}

/// Whether a full-screen ad is up.
inline bool AdOnScreen() {
    return IAAController::IsAdsShowing();
}

/// The player closes the interstitial on screen.
inline void CloseInterstitial(SceneRig& rig) {
    rig.Run(0.05);
    ASSERT_TRUE(rig.Fakes().mobileAds.Close(platform::FakeAdMobSlot::Interstitial));
    rig.Run(0.5);
}

/// The rewarded ad on screen is watched to its end, or closed early.
inline void FinishRewarded(SceneRig& rig, bool watchedToTheEnd) {
    rig.Run(0.05);
    if (watchedToTheEnd) {
        ASSERT_TRUE(rig.Fakes().mobileAds.EarnReward());
        rig.Run(0.05);
    }
    ASSERT_TRUE(rig.Fakes().mobileAds.Close(platform::FakeAdMobSlot::Rewarded));
    rig.Run(0.1);
}

/// The placement the ad library reported for the last shown ad of `format` ("Interstitial",
/// "Rewarded_Video"), as it reaches analytics: a show is reported once the ad has closed.
inline std::string LastShownPlacement(SceneRig& rig, const std::string& format) {
    std::string placement = "<none shown>";
    for (const auto& event : rig.Events("ad_track")) {
        if (event.count("action_name") && event.at("action_name") == "_show" &&
            event.count("ad_format") && event.at("ad_format") == format) {
            placement = event.count("placement") ? event.at("placement") : "<no placement>";
        }
    }
    return placement;
}

/// The record's time stamp `fromNow` away from the game's clock.
inline std::int64_t StampIn(SceneRig& rig, std::chrono::seconds fromNow) {
    return DateTimeUtil::ToLong(rig.GetWorld().Clock().UtcNow() + fromNow);
}

/// Whether a shown label anywhere on the canvas reads `text` (the floating messages).
inline bool ShowsText(SceneRig& rig, const std::string& text) {
    bool found = false;
    rig.Scene().Canvas().Root().Walk([&](engine::ui::Node& node) {
        if (node.GetLabel() != nullptr && node.GetLabel()->text == text &&
            node.ActiveInHierarchy()) {
            found = true;
        }
    });
    return found;
}

/// How often `clip` was played.
inline int ClipsPlayed(SceneRig& rig, const std::string& clip) {
    int count = 0;
    for (const auto& played : rig.Fakes().audio.Played()) {
        if (played.clip == clip) {
            ++count;
        }
    }
    return count;
}

/// The text of a node's label.
inline std::string LabelText(const engine::ui::Node* node) {
    return node != nullptr && node->GetLabel() != nullptr ? node->GetLabel()->text : "<no label>";
}

inline bool Shown(const engine::ui::Node* node) {
    return node != nullptr && node->ActiveInHierarchy();
}

/// A later launch landed on the home screen, with the interface's parts at hand as the game
/// made them.
class HomeScreen : public ::testing::Test {
protected:
    void SetUp() override {
        rig.LaunchHome();
        ui = &rig.UI();
        world = &rig.GetWorld();
        // The record stamps whole seconds: a test starts just as the clock turns one, so its
        // countdowns meet their stamps on the frame they would on a device.
        const engine::UtcSeconds turned = rig.GetWorld().Clock().UtcNow();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.GetWorld().Clock().UtcNow() != turned; }, 2));
    }

    GameData& Record() { return rig.Record(); }
    void Run(double seconds) { rig.Run(seconds); }
    std::int64_t StampIn(std::chrono::seconds fromNow) { return testing::StampIn(rig, fromNow); }
    static std::string Text(const engine::ui::Node* node) { return LabelText(node); }
    engine::ui::Canvas& Canvas() { return rig.Scene().Canvas(); }
    engine::ui::Node* Find(std::string_view path) { return &rig.Node(path); }

    SceneRig rig;
    UIManager* ui = nullptr;
    World* world = nullptr;
};

}  // namespace boltwise::testing
