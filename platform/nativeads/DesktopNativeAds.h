// The native-ad package on the desktop: house native ads, served in turn as soon as a holder
// asks; they earn nothing, so no paid event comes. A tap on one records its address for the front
// end.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/nativeads/NativeAds.h"
#include "platform/web/OpenedLog.h"

namespace platform {

class DesktopNativeAds final : public NativeAds {
public:
    /// With no ads given, the game's own promotions lead to `storeAddress`.
    DesktopNativeAds(OpenedLog& opened, std::string storeAddress,
                     std::vector<NativeAdContent> ads = {});

    void Load(NativeAdHolder& holder) override;
    void Clicked(NativeAdHolder& holder) override;

    const std::vector<NativeAdContent>& Ads() const { return ads_; }

private:
    OpenedLog& opened_;
    std::vector<NativeAdContent> ads_;
    std::size_t next_ = 0;
};

}  // namespace platform
