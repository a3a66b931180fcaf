// A main-scene interface on a world of fakes, without a board: the home side's screens are
// driven through the real UIManager on the world's manual clock.
#pragma once

#include <chrono>
#include <string>

#include "data/DateTimeUtil.h"
#include "tests/Popup/SceneFixture.h"

namespace boltwise::popup_home_test {

class HomeFixture : public popup_test::SceneFixture {
protected:
    HomeFixture() {
        canvas.SetScreenSize({1080, 1920});
        ui = std::make_unique<UIManager>(services, sound, vibration);
    }

    ~HomeFixture() override { ui.reset(); }

    /// A rewarded advertisement ready to show on the AdMob stand-in.
    void LoadRewardedAd() {
        admobSdk.SetAutoInitialize(true);
        admob.GetIDsADS({"ca-app-pub-7/1"}, "ca-app-pub-7/2", "", "", "", false);
        world->Controller().networks = {&admob};
        world->Controller().activeNetwork = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        world->Controller().Start();
        world->AdsConfig().OnEnable();
        Run(3);
        ASSERT_TRUE(admobSdk.SucceedLoad(platform::FakeAdMobSlot::Rewarded));
        Run(0.1);
    }
    /// The player watches the rewarded advertisement on screen to its end.
    void WatchRewardedAd() {
        ASSERT_TRUE(admobSdk.EarnReward());
        Run(0.1);
        ASSERT_TRUE(admobSdk.Close(platform::FakeAdMobSlot::Rewarded));
        Run(0.1);
    }

    std::int64_t StampIn(std::chrono::seconds fromNow) {
        return DateTimeUtil::ToLong(world->Clock().UtcNow() + fromNow);
    }
    /// Whether a shown label anywhere on the canvas reads `text` (the floating messages).
    bool ShowsText(const std::string& text) {
        bool found = false;
        canvas.Root().Walk([&](engine::ui::Node& node) {
            if (node.GetLabel() != nullptr && node.GetLabel()->text == text &&
                node.ActiveInHierarchy()) {
                found = true;
            }
        });
        return found;
    }
    int ClipsPlayed(const std::string& clip) const {
        int count = 0;
        for (const auto& played : world->Fakes().audio.Played()) {
            if (played.clip == clip) {
                ++count;
            }
        }
        return count;
    }
};

}  // namespace boltwise::popup_home_test
