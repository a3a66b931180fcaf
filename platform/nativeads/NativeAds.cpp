#include "platform/nativeads/NativeAds.h"

namespace platform {

void NativeAdDisplayHandler::ClearImages() {
    icon.reset();
    bigImage.reset();
    adChoices.reset();
}

NativeAdHolder::NativeAdHolder(NativeAds& package, std::string adUnitId, std::string tag,
                               bool useExtraFormats)
    : package_(package),
      adUnitId_(std::move(adUnitId)),
      tag_(std::move(tag)),
      useExtraFormats_(useExtraFormats) {}

NativeAdDisplayHandler& NativeAdHolder::CurrentDisplayHandler() {
    return useExtraFormats_ ? portraitHandler : displayHandler;
}

void NativeAdHolder::RequestAd() {
    onAdRequest.Raise();
    package_.Load(*this);
}

bool NativeAdHolder::Click() {
    if (!ad_ || hidden_) {
        return false;
    }
    package_.Clicked(*this);
    onAdClicked.Raise();
    return true;
}

void NativeAdHolder::ShowLoaded(const NativeAdContent& ad) {
    ad_ = ad;
    // Each ad gets pictures of its own: the previous ones stay alive until the game frees
    // them, as a texture made by the package would.
    NativeAdDisplayHandler& handler = CurrentDisplayHandler();
    handler.headline = ad.headline;
    handler.body = ad.body;
    handler.icon = std::make_shared<NativeTexture>(ad.iconId);
    handler.bigImage = std::make_shared<NativeTexture>(ad.imageId);
    handler.adChoices = std::make_shared<NativeTexture>(ad.adChoicesId);
    onAdLoaded.Raise();
}

}  // namespace platform
