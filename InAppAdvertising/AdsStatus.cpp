// Names of the ad slot statuses.
#include "InAppAdvertising/AdsStatus.h"

namespace boltwise {

// Turns a slot status into the text used by the debug table and by the warning about ignored load
// answers.
std::string AdsStatusName(AdsStatus status) {
    switch (status) {
        case AdsStatus::NONE:
            return "NONE";
        case AdsStatus::LOADING:
            return "LOADING";
        case AdsStatus::READY:
            return "READY";
        case AdsStatus::SHOWING:
            return "SHOWING";
        case AdsStatus::WAIT_LOADING:
            return "WAIT_LOADING";
        case AdsStatus::LOAD_FAILED:
            return "LOAD_FAILED";
        case AdsStatus::FAILED_TO_DISPLAY:
            return "FAILED_TO_DISPLAY";
        case AdsStatus::HIDING:
            return "HIDING";
    }
    // A value outside the enum shows as its number, so 9 gives "9"; a new status needs its own
    // case above.
    return std::to_string(static_cast<int>(status));
}

}  // namespace boltwise
