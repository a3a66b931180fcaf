// What an ad event reports about one ad: the format and network, who served it and where.
#pragma once

#include <string>

#include "engine/Json.h"

namespace boltwise {

struct AdContent {
    std::string adFormat;
    std::string adPlatform;
    /// The network that served the ad under mediation; only MAX fills it.
    std::string adSource;
    std::string adUnitName;
    std::string placement;
    std::string adUnitId;
};
BW_JSON_RECORD(AdContent, adFormat, adPlatform, adSource, adUnitName, placement, adUnitId)

}  // namespace boltwise
