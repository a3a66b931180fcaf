// Each reward for watching an ad is paid once: a second tap or a second ad while the screen
// waits to go on pays nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "Popup/HomeUI.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupDailyBonus.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/PopupMoreItem.h"
#include "Popup/PopupWin.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

class RewardOnceTest : public MetaTest, public ::testing::WithParamInterface<int> {
protected:
    struct WinScreen {
        const char* button;
        std::function<void(RewardOnceTest&)> show;
        std::function<void(RewardOnceTest&)> watch;
        std::function<int(RewardOnceTest&)> offered;
    };

    static const WinScreen& Screen(int which) {
        static const WinScreen screens[] = {
            // The game itself never opens this popup: a win goes back home.
            {"PopupWin/OnClickWatchAdsWinReward",
             [](RewardOnceTest& t) {
                 t.UI().ShowUIPlay();
                 t.UI().popupWin->ShowPopup();
                 t.Step(3);
             },
             [](RewardOnceTest& t) { t.UI().popupWin->OnClickWatchAdsWinReward(); },
             [](RewardOnceTest& t) { return t.UI().popupWin->levelPassedReward; }},
            {"HomeUI/objBtnAds",
             [](RewardOnceTest& t) {
                 t.rig.StartLevel(6);
                 t.rig.WinBySolver();
                 ASSERT_TRUE(t.rig.RunUntil([&] { return t.rig.Shown("HomeUI/objBtnAds"); }, 20));
                 t.Step(3);
             },
             [](RewardOnceTest& t) { t.UI().uiHome->OnClickWatchAdsWinReward(); },
             [](RewardOnceTest& t) { return t.UI().uiHome->levelPassedReward; }},
        };
        return screens[which];
    }
};

TEST_P(RewardOnceTest, TheWinRewardIsPaidOnceWhateverIsTappedWhileTheNextLevelWaits) {
    {
        const WinScreen& screen = Screen(GetParam());
        SCOPED_TRACE(screen.button);
        LoadRewarded();
        screen.show(*this);
        const int before = Record().diamond;
        const int offered = screen.offered(*this);

        ASSERT_TRUE(Tap(screen.button).taken);
        EarnAndClose();
        // The ad button goes with the reward, and nothing else can be pressed until the next
        // level comes.
        EXPECT_FALSE(Tap(screen.button).taken);
        // A second ad started all the same earns nothing.
        LoadRewarded();
        screen.watch(*this);
        EarnAndClose();
        Step(3);
        EXPECT_EQ(Record().diamond, before + offered);
    }
}

// The win popup of the play screen, and the home screen a win comes back to.
INSTANTIATE_TEST_SUITE_P(WinScreens, RewardOnceTest, ::testing::Values(0, 1));

// The ad library pays a show's reward once, also when the network reports it after the ad
// closed, and twice: through a few of the game's ad buttons, the pay lands once.
struct AdButton {
    const char* button;
    void (*open)(SceneRig&);
    int (*count)(GameData&);
    int paid;
};

class LateRewardTest : public MetaTest, public ::testing::WithParamInterface<AdButton> {};

const AdButton kAdButtons[] = {
    {"PopupFreeGem/objAds", [](SceneRig& rig) { rig.UI().popupFreeGem->ShowPopup(); },
     [](GameData& record) { return record.diamond; }, 50},
    {"PopupMoreItem/ClickAds",
     [](SceneRig& rig) {
         // Below every booster introduction the play screen could open over the shop.
         rig.StartLevel(2);
         rig.UI().popupMoreItem->ShowPopup(1);
     },
     [](GameData& record) { return record.itemAddStick; }, 1},
    {"PopupDailyBonus/btnAds", [](SceneRig& rig) { rig.UI().popupDailyBonus->ShowPopup(); },
     // An unclaimed first day doubled by the ad: twice its 20 gems.
     [](GameData& record) { return record.diamond; }, 40},
};

TEST_P(LateRewardTest, ARewardReportedAfterTheCloseAndAgainIsPaidOnce) {
    const AdButton& button = GetParam();
    Record().level = 12;
    Record().diamond = 0;
    Record().itemAddStick = 0;
    LoadRewarded();
    button.open(rig);
    // The popup's opening animation ends before the tap.
    Step(1);
    const int before = button.count(Record());
    const auto tap = Tap(button.button);
    ASSERT_TRUE(tap.taken) << tap.why;
    Step(1);
    auto& sdk = GetWorld().Fakes().mobileAds;
    ASSERT_TRUE(sdk.Close(platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(sdk.EarnReward());
    ASSERT_TRUE(sdk.EarnReward());
    Step(5);
    EXPECT_EQ(button.count(Record()), before + button.paid);
}

INSTANTIATE_TEST_SUITE_P(AdButtons, LateRewardTest, ::testing::ValuesIn(kAdButtons),
                         [](const ::testing::TestParamInfo<AdButton>& info) {
                             std::string name = info.param.button;
                             return name.substr(0, name.find('/'));
                         });

// No ad ready, or no network at all: the tap is answered with a message and pays nothing.
class NoAdTest : public MetaTest,
                 public ::testing::WithParamInterface<std::tuple<AdButton, bool>> {};

TEST_P(NoAdTest, TheButtonSaysTheAdIsNotReadyAndPaysNothing) {
    const auto& [button, online] = GetParam();
    GetWorld().Device().SetInternetReachable(online);
    Record().level = 12;
    Record().diamond = 0;
    Record().itemAddStick = 0;
    button.open(rig);
    Step(1);
    const int before = button.count(Record());
    const std::size_t toasts = GetWorld().Toast().History().size();
    const auto tap = Tap(button.button);
    ASSERT_TRUE(tap.taken) << tap.why;
    Step(3);
    EXPECT_EQ(button.count(Record()), before);
    ASSERT_EQ(GetWorld().Toast().History().size(), toasts + 1);
    EXPECT_EQ(GetWorld().Toast().History().back(), "Ads Is Not Ready");
}

INSTANTIATE_TEST_SUITE_P(AdButtons, NoAdTest,
                         ::testing::Combine(::testing::ValuesIn(kAdButtons), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<AdButton, bool>>& info) {
                             std::string name = std::get<0>(info.param).button;
                             return name.substr(0, name.find('/')) +
                                    (std::get<1>(info.param) ? "Online" : "Offline");
                         });

}  // namespace
}  // namespace boltwise::testing
