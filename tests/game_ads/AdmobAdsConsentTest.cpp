// The consent step: when it asks, when it finishes, and that the networks start only after it.
#include "game_ads/AdmobAdsConsent.h"

#include <gtest/gtest.h>

#include <thread>

#include "InAppAdvertising/MainThreadDispatcher.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/applovin/fake/FakeMaxSdk.h"

namespace boltwise::testing {
namespace {

// The consent object is declared after the dispatcher, the device and the fake SDKs it works with.
// Members are built in order and destroyed in reverse, so it is built last of these and goes
// first.
class AdmobAdsConsentTest : public ::testing::Test {
protected:
    // Plays one frame of 0.02 s. SDK answers are only queued when they arrive, so a test must call
    // this before it can see their effect.
    void Frame() {
        clock.Advance(0.02);
        clock.BeginFrame(0.02);
        dispatcher.Update();
    }

    engine::ManualClock clock;
    MainThreadDispatcher dispatcher{clock};
    engine::Device device;
    platform::FakeUserMessagingPlatform ump;
    platform::FakeMobileAds mobileAds;
    platform::FakeMaxSdk max;
    AdmobAdsConsent consent{{ump, mobileAds, &max, device}};
    int hooked = 0;
};

// When ads may already be requested, the finished update is enough: the callback runs and no form
// is shown.
TEST_F(AdmobAdsConsentTest, ConsentAlreadyGivenFinishesAfterTheUpdate) {
    consent.HookCallback([&] { ++hooked; });
    ump.SetCanRequestAds(true);
    consent.Initialization();
    EXPECT_TRUE(consent.checking);
    EXPECT_TRUE(mobileAds.RaiseAdEventsOnMainThread());
    ASSERT_TRUE(ump.LastParameters().has_value());
    EXPECT_FALSE(ump.LastParameters()->tagForUnderAgeOfConsent);
    EXPECT_FALSE(ump.LastParameters()->debugGeography.has_value());

    std::thread sdkThread([&] { ump.CompleteUpdate(); });
    // Joining first proves that the answer has been delivered, so the 0 below means it is waiting
    // in the queue and not that the thread is late.
    sdkThread.join();
    EXPECT_EQ(hooked, 0) << "the answer is handled on the main thread";
    Frame();
    EXPECT_EQ(hooked, 1);
    EXPECT_FALSE(consent.checking);
    EXPECT_TRUE(max.HasUserConsent());
    EXPECT_EQ(ump.FormCount(), 0);
}

// A second start is ignored while one is in progress, which is why only one update is counted.
TEST_F(AdmobAdsConsentTest, FormIsShownWhenRequiredAndTheCallbackRunsOnce) {
    consent.HookCallback([&] { ++hooked; });
    consent.Initialization();
    consent.Initialization();  // already checking
    EXPECT_EQ(ump.UpdateCount(), 1);
    ASSERT_TRUE(ump.CompleteUpdate());
    Frame();
    EXPECT_EQ(ump.FormCount(), 1);
    ASSERT_TRUE(ump.CompleteForm(/*grantConsent=*/true));
    Frame();
    EXPECT_EQ(hooked, 1);
    // A whole further run is allowed after the first has finished, but it has no callback left to
    // call, so the count stays at 1.
    consent.Initialization();
    ASSERT_TRUE(ump.CompleteUpdate());
    Frame();
    EXPECT_EQ(hooked, 1) << "the callback was forgotten after it ran";
}

// Two runs on one object: an update error ends the first before any form, and a refused form ends
// the second. The second can start only because the first cleared the checking flag.
TEST_F(AdmobAdsConsentTest, RefusalOrErrorEndsTheProcedureWithoutTheCallback) {
    consent.HookCallback([&] { ++hooked; });
    consent.Initialization();
    ASSERT_TRUE(ump.CompleteUpdate("network error"));
    Frame();
    EXPECT_FALSE(consent.checking);
    EXPECT_EQ(ump.FormCount(), 0);
    consent.Initialization();
    ASSERT_TRUE(ump.CompleteUpdate());
    Frame();
    ASSERT_TRUE(ump.CompleteForm(/*grantConsent=*/false));
    Frame();
    EXPECT_FALSE(consent.checking);
    EXPECT_EQ(hooked, 0);
    EXPECT_FALSE(max.HasUserConsent());
}

TEST_F(AdmobAdsConsentTest, WithoutInternetNothingIsAsked) {
    device.SetInternetReachable(false);
    consent.Initialization();
    EXPECT_FALSE(consent.checking);
    EXPECT_EQ(ump.UpdateCount(), 0);
}

TEST_F(AdmobAdsConsentTest, AnAnswerAfterTheConsentObjectIsGoneIsDropped) {
    auto owned =
        std::make_unique<AdmobAdsConsent>(AdmobAdsConsent::Services{ump, mobileAds, &max, device});
    owned->HookCallback([&] { ++hooked; });
    owned->Initialization();
    // The object goes while its update is still pending. The fake can still complete the update,
    // but nothing may reach the dispatcher, hence the pending count of 0.
    owned.reset();
    ump.SetCanRequestAds(true);
    ASSERT_TRUE(ump.CompleteUpdate());
    Frame();
    EXPECT_EQ(hooked, 0);
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

}  // namespace
}  // namespace boltwise::testing
