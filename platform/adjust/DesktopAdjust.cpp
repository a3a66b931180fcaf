// Writes Adjust calls as JSON lines marked "sdk": "adjust".
#include "platform/adjust/DesktopAdjust.h"

namespace platform {

void DesktopAdjust::TrackEvent(std::string_view eventToken) {
    engine::Json entry;
    entry["sdk"] = "adjust";
    // Copied into a string, so the entry does not depend on the caller's buffer.
    entry["event_token"] = std::string(eventToken);
    (void)log_.Append(std::move(entry));
}

void DesktopAdjust::TrackAdRevenue(const AdjustAdRevenue& revenue) {
    engine::Json entry;
    entry["sdk"] = "adjust";
    entry["ad_revenue"] = revenue.source;
    entry["amount"] = revenue.amount;
    entry["currency"] = revenue.currency;
    // Absent details leave their key out of the line, which keeps "not given" distinct from an
    // empty value that was given.
    if (revenue.network) {
        entry["network"] = *revenue.network;
    }
    if (revenue.adUnit) {
        entry["ad_unit"] = *revenue.adUnit;
    }
    if (revenue.placement) {
        entry["placement"] = *revenue.placement;
    }
    (void)log_.Append(std::move(entry));
}

}  // namespace platform
