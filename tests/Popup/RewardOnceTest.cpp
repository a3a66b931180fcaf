// Each reward for watching an ad is paid once: a second tap or a second ad while the screen
// waits to go on pays nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MetaFixture.h"
#include "Popup/HomeUI.h"
#include "Popup/PopupWin.h"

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
            {"PopupWin/OnClickWatchAdsWinReward",
             [](RewardOnceTest& t) {
                 t.ui->ShowUIPlay();
                 t.ui->popupWin->ShowPopup();
                 t.Step(3);
             },
             [](RewardOnceTest& t) { t.ui->popupWin->OnClickWatchAdsWinReward(); },
             [](RewardOnceTest& t) { return t.ui->popupWin->levelPassedReward; }},
            {"HomeUI/objBtnAds",
             [](RewardOnceTest& t) {
                 t.ui->uiHome->ShowUI(true);
                 t.Step(3);
             },
             [](RewardOnceTest& t) { t.ui->uiHome->OnClickWatchAdsWinReward(); },
             [](RewardOnceTest& t) { return t.ui->uiHome->levelPassedReward; }},
        };
        return screens[which];
    }
};

TEST_P(RewardOnceTest, TheWinRewardIsPaidOnceWhateverIsTappedWhileTheNextLevelWaits) {
    {
        const WinScreen& screen = Screen(GetParam());
        SCOPED_TRACE(screen.button);
        Record().level = 6;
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

}  // namespace
}  // namespace boltwise::testing
