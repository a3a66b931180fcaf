// A device clock set back, during play or between launches, pays no reward again: what was
// claimed waits out its whole wait counted from the stored time, so the countdowns grow by
// the time set back and still read as minutes and seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "Popup/PopupDailyBonus.h"
#include "Popup/PopupDailyReward.h"
#include "Popup/PopupFreeGem.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

// The name doubles as the test's name suffix. The flag relaunch chooses whether the record goes
// through a save and a read after the clock has moved.
struct SetBack {
    const char* name;
    std::chrono::seconds by;
    bool relaunch;
};

// The steps go from one minute, shorter than the online reward's wait of an hour, through three
// hours, longer than it, to 24 * 365 = 8760 hours.
const SetBack kSetBacks[] = {
    {"a minute during play", std::chrono::minutes{1}, false},
    {"three hours during play", std::chrono::hours{3}, false},
    {"two days between launches", std::chrono::hours{48}, true},
    {"a year between launches", std::chrono::hours{24 * 365}, true},
};

class ClockBackTest : public MetaTest, public ::testing::WithParamInterface<SetBack> {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // With the balance at zero, any gems found later come from the reward under test.
        Record().level = 12;
        Record().diamond = 0;
    }

    /// The device clock goes back; between launches, the game is closed first and started
    /// again on the clock as set.
    void SetClockBack() {
        if (GetParam().relaunch) {
            rig.GetLaunch().OnApplicationQuit();
        }
        const engine::UtcSeconds setTo = GetWorld().Clock().UtcNow() - GetParam().by;
        GetWorld().ManualClock().SetUtcNow(setTo);
        if (GetParam().relaunch) {
            LaunchToHome();
            ASSERT_LT(GetWorld().Clock().UtcNow() - setTo, std::chrono::minutes{1})
                << "the new launch runs on the clock as set";
        }
        Step(2);
    }

    static bool IsCountdown(const std::string& text) {
        // The whole text must match: two or more digits of minutes, then seconds from 00 to 59.
        // "180:05" passes, since long waits stay in minutes, while "-1:30" and "5:75" fail.
        static const std::regex countdown("[0-9]{2,}:[0-5][0-9]");
        return std::regex_match(text, countdown);
    }
};

TEST_P(ClockBackTest, TheOnlineRewardIsNotPaidAgain) {
    // A relaunch builds a new scene: the popup is looked up again after it.
    const auto popup = [this]() -> PopupDailyReward& { return *UI().popupDailyReward; };
    popup().OpenPopup();
    ASSERT_TRUE(Tap("PopupDailyReward/btnFree").taken);
    Step(5);
    const int paid = Record().diamond;
    ASSERT_GT(paid, 0);

    SetClockBack();
    popup().ClosePopup();
    popup().OpenPopup();
    Tap("PopupDailyReward/btnFree");
    Step(5);
    EXPECT_EQ(Record().diamond, paid);
    EXPECT_GT(GetWorld().Database().GetTimeNextOnline(), 0);
    EXPECT_TRUE(IsCountdown(Named("PopupDailyReward/txtTime").GetLabel()->text))
        << Named("PopupDailyReward/txtTime").GetLabel()->text;
}

TEST_P(ClockBackTest, TheDailyBonusIsNotPaidAgain) {
    // A relaunch builds a new scene: the popup is looked up again after it.
    const auto popup = [this]() -> PopupDailyBonus& { return *UI().popupDailyBonus; };
    popup().ShowPopup();
    ASSERT_TRUE(Tap("PopupDailyBonus/btnClaim").taken);
    Step(5);
    const int paid = Record().diamond;
    const int day = Record().dayin7;
    ASSERT_GT(paid, 0);

    SetClockBack();
    popup().ClosePopup();
    popup().ShowPopup();
    EXPECT_FALSE(Named("PopupDailyBonus/btnClaim").ActiveInHierarchy());
    EXPECT_FALSE(Tap("PopupDailyBonus/btnClaim").taken);
    Step(5);
    EXPECT_EQ(Record().diamond, paid);
    EXPECT_EQ(Record().dayin7, day);
}

TEST_P(ClockBackTest, TheFreeGemsAreNotPaidAgain) {
    // A relaunch builds a new scene: the popup is looked up again after it.
    const auto popup = [this]() -> PopupFreeGem& { return *UI().popupFreeGem; };
    LoadRewarded();
    popup().ShowPopup();
    ASSERT_TRUE(Tap("PopupFreeGem/objAds").taken);
    EarnAndClose();
    Step(5);
    const int paid = Record().diamond;
    ASSERT_GT(paid, 0);

    SetClockBack();
    popup().ClosePopup();
    LoadRewarded();
    popup().ShowPopup();
    EXPECT_FALSE(Named("PopupFreeGem/objAds").ActiveInHierarchy());
    EXPECT_FALSE(Tap("PopupFreeGem/objAds").taken);
    Step(5);
    EXPECT_EQ(Record().diamond, paid);
    EXPECT_TRUE(IsCountdown(Named("PopupFreeGem/txtTime").GetLabel()->text))
        << Named("PopupFreeGem/txtTime").GetLabel()->text;
}

INSTANTIATE_TEST_SUITE_P(SetBacks, ClockBackTest, ::testing::ValuesIn(kSetBacks),
                         [](const ::testing::TestParamInfo<SetBack>& info) {
                             // GoogleTest does not accept spaces in parameter names, so "a minute
                             // during play" becomes "a_minute_during_play". The names must also
                             // stay distinct within the suite.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace boltwise::testing
