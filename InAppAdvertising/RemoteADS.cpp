// Reading and checking the network document.
#include "InAppAdvertising/RemoteADS.h"
#include "InAppAdvertising/NetworkNames.h"

namespace boltwise {

namespace {
/// Networks a document may list, and interstitial ad units one network may walk: each becomes
/// an adapter that loads ads, and a fetched document is as long as its sender likes.
constexpr std::size_t kMostNetworkEntries = 32;
constexpr std::size_t kMostInterstitialUnits = 16;
}  // namespace

// The match is exact and case-sensitive: "admob" counts as unknown, and ParseRemoteADS then drops
// that entry without an error.
bool IsKnownAdPlatform(std::string_view adPlatform) {
    return adPlatform == kMaxNetwork || adPlatform == kAdMobNetwork || adPlatform == kVekraNetwork;
}

// Works through the entries in order and returns at the first error, so one bad entry of a known
// platform refuses the whole document, good entries before it included.
engine::Expected<RemoteADS> ParseRemoteADS(std::string_view text) {
    auto json = engine::ParseJson(text);
    if (!json) {
        return engine::Error{"ad network document is not valid JSON: " + json.error()};
    }
    const engine::Json& document = json.value();
    if (!document.is_object()) {
        return engine::Error{"ad network document must be a JSON object"};
    }
    RemoteADS record;
    const auto entries = document.find("remoteNetWorkAds");
    // A missing or null list is a success with no networks, unlike a list of the wrong type.
    if (entries == document.end() || entries->is_null()) {
        return record;
    }
    if (!entries->is_array()) {
        return engine::Error{"ad network document: \"remoteNetWorkAds\" must be an array"};
    }
    // Counted before unknown platforms are dropped: 33 entries are refused even if only one of
    // them is known.
    if (entries->size() > kMostNetworkEntries) {
        return engine::Error{"ad network document: \"remoteNetWorkAds\" lists " +
                             std::to_string(entries->size()) + " networks; at most " +
                             std::to_string(kMostNetworkEntries) + " are read"};
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const engine::Json& entry = (*entries)[i];
        const std::string where = "ad network entry " + std::to_string(i);
        if (!entry.is_object()) {
            return engine::Error{where + " must be a JSON object"};
        }
        // An entry of any other platform is skipped by the overrider, whatever else it holds.
        const auto platform = entry.find("adPlatform");
        // The string test must come before get, which throws on another type; here that exception
        // would escape, being outside the try below.
        if (platform == entry.end() || !platform->is_string() ||
            !IsKnownAdPlatform(platform->get<std::string>())) {
            continue;
        }
        const std::string named = where + " (" + platform->get<std::string>() + ")";
        const auto ids = entry.find("idAdsInter");
        if (ids == entry.end() || ids->is_null()) {
            return engine::Error{named + " has no \"idAdsInter\""};
        }
        // Exactly 16 units pass and 17 are refused; a value that is not an array is left to
        // from_json.
        if (ids->is_array() && ids->size() > kMostInterstitialUnits) {
            return engine::Error{named + ": \"idAdsInter\" lists " + std::to_string(ids->size()) +
                                 " ad units; at most " + std::to_string(kMostInterstitialUnits) +
                                 " are walked"};
        }
        try {
            RemoteNetWorkAds network;
            // The record grows only after a full read. With ADMOB, an unknown platform and ADMAX
            // listed, ADMAX lands at index 1, as skipped entries leave no gap.
            from_json(entry, network);
            record.remoteNetWorkAds.push_back(std::move(network));
        } catch (const engine::Json::exception& e) {
            return engine::Error{named + ": " + e.what()};
        }
    }
    return record;
}

}  // namespace boltwise
