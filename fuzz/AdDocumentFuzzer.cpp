// The ad network document from arbitrary bytes, built into the controller's format table as
// `ads segments` builds it: a document that reads builds one network per known entry with
// the formats it switches on, in document order (banners by their priority); one that does
// not read builds nothing; a document that reads writes back to itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "InAppAdvertising/RemoteADS.h"
#include "fuzz/FuzzCheck.h"
#include "tools/AdsWorld.h"

namespace {

using boltwise::IAAController;
using boltwise::RemoteNetWorkAds;
using engine::Json;
using fuzz::Fail;
using fuzz::Require;

// Compares the first written text with the text written after reading it again. The input itself
// is not the yardstick, because spacing or key order may differ there without any change of
// meaning.
void CheckWritesBack(const boltwise::RemoteADS& document) {
    Json json;
    to_json(json, document);
    const std::string written = json.dump();
    const auto reread = boltwise::ParseRemoteADS(written);
    if (!reread) {
        Fail("a document that read does not read once written: " + reread.error());
    }
    Json again;
    to_json(again, reread.value());
    Require(again.dump() == written, "a document reads back changed once written");
}

/// Network indices in the order the banner segment must ask them: by priority, lowest first,
/// document order among equals.
std::vector<int> BannerOrder(const std::vector<RemoteNetWorkAds>& entries) {
    // Sorts indices rather than entries, so the result can be compared with the table's network
    // numbers. Priorities 2, 1, 2 give the order 1, 0, 2; the stable sort keeps 0 ahead of 2.
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return entries[static_cast<std::size_t>(a)].prorityBanner <
               entries[static_cast<std::size_t>(b)].prorityBanner;
    });
    return order;
}

// Checks the same settings in two forms: the controller's flat activeNetwork array and the JSON
// table. The sizes are checked first, since the loops below index by the entry count and a failed
// Require ends the run.
void CheckSegments(const std::vector<RemoteNetWorkAds>& entries, const IAAController& controller,
                   const Json& table) {
    const int n = static_cast<int>(entries.size());
    Require(static_cast<int>(controller.networks.size()) == n &&
                table["networks"].size() == entries.size(),
            "the table has " + std::to_string(controller.networks.size()) + " networks for " +
                std::to_string(n) + " known entries");
    Require(static_cast<int>(controller.activeNetwork.size()) == 4 * n,
            "the format table is not four segments of one entry per network");
    const std::vector<int> banners = BannerOrder(entries);
    for (int segment = 0; segment < 4; ++segment) {
        for (int j = 0; j < n; ++j) {
            // Segments lie one after another, n slots each: with three networks, slot 1 of segment
            // 3 is element 10.
            const int entry = controller.activeNetwork[static_cast<std::size_t>(segment * n + j)];
            // A switched-off network is stored as its index minus ACTIVE_NUMBER, which makes it
            // negative. Adding the constant back recovers the index, so the order can be checked
            // for disabled networks too.
            const int index = entry >= 0 ? entry : entry + IAAController::ACTIVE_NUMBER;
            // The first three segments keep document order; the last one follows banner priority.
            const int expected = segment == 3 ? banners[static_cast<std::size_t>(j)] : j;
            Require(index == expected, "segment " + std::to_string(segment) + " slot " +
                                           std::to_string(j) + " names network " +
                                           std::to_string(index) + " instead of " +
                                           std::to_string(expected));
            // The check above has already proved index equal to an expected value within 0 to n -
            // 1, so this lookup stays in range.
            const auto& source = entries[static_cast<std::size_t>(index)];
            // Listed in segment order, so the segment number picks the switch that decides the
            // sign of the entry.
            const bool on[] = {source.useOpenADS, source.useInter, source.useReward,
                               source.useBanner};
            Require((entry >= 0) == on[segment], "segment " + std::to_string(segment) +
                                                     " does not follow network " +
                                                     std::to_string(index) + "'s switch");
        }
    }
    for (int i = 0; i < n; ++i) {
        const auto& source = entries[static_cast<std::size_t>(i)];
        const Json& network = table["networks"][static_cast<std::size_t>(i)];
        Require(network["adPlatform"] == source.adPlatform,
                "network " + std::to_string(i) + " is not of its entry's platform");
        Require(network["useAppOpenAds"] == source.useOpenADS &&
                    network["useInterstitialAds"] == source.useInter &&
                    network["useRewardsAds"] == source.useReward,
                "network " + std::to_string(i) + " serves other formats than its entry says");
        // The rank counts switched-off networks as well. With priorities 2, 1, 2 and the middle
        // banner off, the expected values are 1, -1 and 2, not 0, -1 and 1.
        const auto rank = std::find(banners.begin(), banners.end(), i) - banners.begin();
        const int bannerPriority = source.useBanner ? static_cast<int>(rank) : -1;
        Require(network["bannerPriority"] == bannerPriority,
                "network " + std::to_string(i) + " has banner rank " +
                    network["bannerPriority"].dump() + " instead of " +
                    std::to_string(bannerPriority));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once before the first input, so the log is already quiet when the
    // worlds are built.
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const auto parsed = boltwise::ParseRemoteADS(text);
    // Declared before the world that is given it, so the stream is destroyed after that world.
    std::ostringstream out;
    tools::adsim::AdsWorld world(text, fuzz::ResourcesRoot(), out);
    world.SetLogging(false);
    const bool usable = world.Start();
    const Json table = world.Segments();
    // The direct parse serves as the reference: the world gets the same text and must start
    // exactly when that parse succeeds. Both directions matter, as a rejected document that builds
    // networks is as wrong as an accepted one that builds none.
    Require(usable == parsed.ok(), usable ? "a document that does not read built networks"
                                          : "a document that reads built no networks");
    if (!parsed) {
        // A failed start must leave both views empty, so a partly built table is caught too.
        Require(table["networks"].empty() && world.Controller().activeNetwork.empty(),
                "a document that does not read left networks behind");
        return 0;
    }
    CheckWritesBack(parsed.value());
    CheckSegments(parsed->remoteNetWorkAds, world.Controller(), table);
    return 0;
}
