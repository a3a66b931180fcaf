// Reading and checking the network document.
#include "InAppAdvertising/RemoteADS.h"

namespace boltwise {

bool IsKnownAdPlatform(std::string_view adPlatform) {
    return adPlatform == "ADMAX" || adPlatform == "ADMOB" || adPlatform == "VQAD";
}

engine::Expected<RemoteADS> ParseRemoteADS(std::string_view text) {
    auto json = engine::ParseJson(text);
    if (!json) {
        return engine::Error{"ad network document is not valid JSON: " + json.error()};
    }
    const engine::Json& document = json.value();
    if (!document.is_object()) {
        return engine::Error{"ad network document must be a JSON object"};
    }
    if (auto entries = document.find("remoteNetWorkAds"); entries != document.end()) {
        if (!entries->is_array()) {
            return engine::Error{"ad network document: \"remoteNetWorkAds\" must be an array"};
        }
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const engine::Json& entry = (*entries)[i];
            if (!entry.is_object()) {
                return engine::Error{"ad network entry " + std::to_string(i) +
                                     " must be a JSON object"};
            }
            const auto platform = entry.find("adPlatform");
            if (platform == entry.end() || !platform->is_string() ||
                !IsKnownAdPlatform(platform->get<std::string>())) {
                continue;  // skipped by the overrider anyway
            }
            const auto ids = entry.find("idAdsInter");
            if (ids == entry.end() || ids->is_null()) {
                return engine::Error{"ad network entry " + std::to_string(i) + " (" +
                                     platform->get<std::string>() + ") has no \"idAdsInter\""};
            }
        }
    }
    try {
        RemoteADS record;
        from_json(document, record);
        return record;
    } catch (const engine::Json::exception& e) {
        return engine::Error{std::string("ad network document: ") + e.what()};
    }
}

}  // namespace boltwise
