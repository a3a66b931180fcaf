// What a failed ad load reports.
#pragma once

#include <string>

#include "engine/Json.h"

namespace boltwise {

struct AdErrorContent {
    std::string adFormat;
    std::string adPlatform;
    /// The mediated network's message (MAX only).
    std::string mediationErrorInfo;
    /// The SDK's own message.
    std::string networkErrorInfo;
};
BW_JSON_RECORD(AdErrorContent, adFormat, adPlatform, mediationErrorInfo, networkErrorInfo)

}  // namespace boltwise
