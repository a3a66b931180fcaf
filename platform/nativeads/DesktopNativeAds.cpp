/*
 * Serves native ads from a fixed list, in rotation and without delay. A holder's request leads to
 * Load, which calls straight back into the holder with the next ad, so its loaded event is raised
 * before the request returns. The rotation is shared by all holders of this object, and a tap adds
 * the ad's address to the opened log.
 */
#include "platform/nativeads/DesktopNativeAds.h"

namespace platform {

DesktopNativeAds::DesktopNativeAds(OpenedLog& opened, std::string storeAddress,
                                   std::vector<NativeAdContent> ads)
    : opened_(opened), ads_(std::move(ads)) {
    // The list is never left empty, which Load relies on for its index and its modulo.
    if (ads_.empty()) {
        ads_ = {
            {"Sort the Bolts!", "Twist every nut onto its own colour. New levels each week.",
             "native/house_icon_bolts", "native/house_image_bolts", "native/adchoices",
             storeAddress},
            {"Win the Weekly Run", "Climb 30 milestones and open a chest at every step.",
             "native/house_icon_weekly", "native/house_image_weekly", "native/adchoices",
             storeAddress},
            {"Fresh Themes Await", "Unlock new boards and nut skins as you play.",
             "native/house_icon_themes", "native/house_image_themes", "native/adchoices",
             storeAddress},
        };
    }
}

void DesktopNativeAds::Load(NativeAdHolder& holder) {
    const NativeAdContent ad = ads_[next_];
    // Advanced before the holder is told, so a listener that requests again gets the following ad.
    // With three ads the index runs 0, 1, 2, 0.
    next_ = (next_ + 1) % ads_.size();
    holder.ShowLoaded(ad);
}

void DesktopNativeAds::Clicked(NativeAdHolder& holder) {
    if (const NativeAdContent* ad = holder.Ad(); ad != nullptr && !ad->clickUrl.empty()) {
        opened_.Add("web", ad->clickUrl);
    }
}

}  // namespace platform
