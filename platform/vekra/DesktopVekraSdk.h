// The Vekra SDK on the desktop: its Java classes bound into the desktop bridge, serving
// house interstitials and a house banner.
#pragma once

#include <set>
#include <string>

#include "platform/admob/HouseAds.h"
#include "platform/vekra/DesktopJavaBridge.h"

namespace platform {

struct DesktopVekraSettings {
    /// Revenue of one house impression, in dollars; also what a load reports.
    double interstitialRevenue = 0.0012;
    double bannerRevenue = 0.00012;
    std::string networkName = "Vekra House";
    /// Ad units that never fill.
    std::set<std::string> noFillAdUnits;
};

class DesktopVekraSdk {
public:
    /// Registers VQAdsPlugin and the two plug-in classes in the bridge.
    DesktopVekraSdk(DesktopJavaBridge& bridge, HouseAds& houseAds,
                    DesktopVekraSettings settings = {});
    DesktopVekraSdk(const DesktopVekraSdk&) = delete;
    DesktopVekraSdk& operator=(const DesktopVekraSdk&) = delete;

    bool Initialized() const { return initialized_; }
    const DesktopVekraSettings& Settings() const { return settings_; }
    HouseAds& House() { return houseAds_; }

private:
    HouseAds& houseAds_;
    DesktopVekraSettings settings_;
    bool initialized_ = false;
};

}  // namespace platform
