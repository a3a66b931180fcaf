// The scriptable fakes: completions on command, from the test's thread or another one.
#include <gtest/gtest.h>

#include <thread>

#include "platform/facebook/fake/FakeFacebookSdk.h"
#include "platform/firebase/fake/FakeFirebaseApp.h"
#include "platform/firebase/fake/FakeFirebaseRemoteConfig.h"
#include "platform/http/fake/FakeHttpClient.h"

namespace platform {
namespace {

// Drives the fakes in two steps: a call hands over a callback, and a later completion call from
// the test decides when it runs, on which thread and with what result. The tests read state
// between the two steps to show that nothing happens early.
TEST(Fakes, CompleteOnTheThreadAsked) {
    const auto testThread = std::this_thread::get_id();
    FakeFirebaseApp app;
    std::thread::id seen;
    app.CheckAndFixDependenciesAsync([&](DependencyStatus) { seen = std::this_thread::get_id(); });
    app.Complete(DependencyStatus::Available, /*onOtherThread=*/true);
    // Read straight after Complete with no wait, so Complete must have finished the callback on
    // the other thread before it returned.
    EXPECT_NE(seen, testThread);

    FakeHttpClient http;
    http.Get("u", {}, [&](HttpResponse) { seen = std::this_thread::get_id(); });
    EXPECT_TRUE(http.CompleteNext({}));
    EXPECT_EQ(seen, testThread);
    // The first completion used up the only request, so there is nothing left to answer.
    EXPECT_FALSE(http.CompleteNext({}));
}

TEST(Fakes, RemoteConfigFetchSucceedsWithADocumentAndFailsWithout) {
    FakeFirebaseRemoteConfig config;
    config.SetDefaults({{"k", std::int64_t{1}}});
    config.FetchAsync(std::chrono::seconds(0), {});
    config.CompleteFetch(std::nullopt);
    EXPECT_EQ(config.GetLastFetchStatus(), LastFetchStatus::Failure);
    config.FetchAsync(std::chrono::seconds(0), {});
    config.CompleteFetch(engine::Json{{"k", 5}});
    EXPECT_EQ(config.GetLastFetchStatus(), LastFetchStatus::Success);
    // The fetched 5 is held back until ActivateAsync, so the default 1 is still read here.
    EXPECT_EQ(config.GetDouble("k"), 1);
    config.ActivateAsync({});
    EXPECT_EQ(config.GetDouble("k"), 5);
}

TEST(Fakes, FacebookInitialisesOnlyWhenToldAndAsScripted) {
    FakeFacebookSdk facebook;
    facebook.SetInitSucceeds(false);
    bool completed = false;
    facebook.Init([&] { completed = true; });
    EXPECT_FALSE(completed);
    facebook.CompleteInit();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(facebook.IsInitialized());
    facebook.SetInitSucceeds(true);
    // A failed start doesn't block a second one, and an empty callback is accepted.
    facebook.Init({});
    facebook.CompleteInit(/*onOtherThread=*/true);
    EXPECT_TRUE(facebook.IsInitialized());
}

}  // namespace
}  // namespace platform
