// The status of one format adapter's ad slot, and its name as the debug table shows it.
#pragma once

#include <string>

namespace boltwise {

enum class AdsStatus {
    NONE = 0,
    LOADING = 1,
    READY = 2,
    SHOWING = 3,
    WAIT_LOADING = 4,
    LOAD_FAILED = 5,
    FAILED_TO_DISPLAY = 6,
    HIDING = 7,
};

/// "NONE", "LOADING", ... as declared.
std::string AdsStatusName(AdsStatus status);

}  // namespace boltwise
