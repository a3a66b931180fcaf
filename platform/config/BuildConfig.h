// The build's settings: addresses, ids and tokens read from resources/config/build.json,
// overridden key by key by build.json in the player's data folder. Secrets never appear in
// code or in the shipped file, and never reach a log.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/Expected.h"

namespace platform {

struct BuildConfig {
    /// Where Remote Config fetches its JSON document; empty means every fetch fails.
    std::string remote_config_url;
    /// The conversion endpoint, an address whose path is "/v2/conversion".
    std::string conversion_endpoint;
    std::string package_id;
    std::string snap_app_id;
    /// The conversion endpoint's bearer token; only ever set by the data folder's build.json.
    std::string bearer_token;
    /// Milestone name -> its 6-character Adjust event token.
    std::map<std::string, std::string, std::less<>> adjust_tokens;
    std::string admob_native_ad_unit_id;
    /// The application store's web host, e.g. "https://play.google.com".
    std::string store_host;
    /// AdMob bidding ad unit ids joined by "|".
    std::string id_Admob_Bidding;
    /// The default registered for the remote key "remote_ads".
    std::string remote_ads;

    /// Applies the keys present in `text` on top of `base`. The error names `origin` and the
    /// key or the position at fault, never a value.
    static engine::Expected<BuildConfig> Parse(std::string_view text, const BuildConfig& base,
                                               std::string_view origin);

    /// The shipped file, then the override when it exists. A file that cannot be read or
    /// parsed is logged as an error naming it and changes nothing. An address of the remote
    /// configuration or the conversion endpoint that is not https:// is warned about by key.
    static BuildConfig Load(const std::filesystem::path& shippedFile,
                            const std::filesystem::path& overrideFile);
    /// resources/config/build.json, then <dataDir>/build.json.
    static BuildConfig LoadForDesktop(const std::filesystem::path& resourcesRoot,
                                      const std::filesystem::path& dataDir);

    std::string AdjustToken(std::string_view milestone) const;
    /// The application's page in the store: store_host + "/store/apps/details?id=" + package_id.
    std::string StoreAddress() const;
};

}  // namespace platform
