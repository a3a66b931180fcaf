// What a failed show reports, including a request for a format that was not ready.
#pragma once

#include <string>

#include "engine/Json.h"

namespace boltwise {

/// The text a manager reports when it is asked for a format whose ad is not loaded.
inline constexpr const char* kAdNotReady = "ad_not_ready";

struct AdDisplayFailContent {
    std::string adFormat;
    std::string adPlatform;
    std::string adSource;
    std::string adUnitName;
    std::string mediationErrorInfo;
    std::string networkErrorInfo;
    std::string placement;
};
BW_JSON_RECORD(AdDisplayFailContent, adFormat, adPlatform, adSource, adUnitName, mediationErrorInfo,
               networkErrorInfo, placement)

}  // namespace boltwise
