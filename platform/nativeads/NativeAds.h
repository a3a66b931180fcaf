// The native-ad display package: a holder is an ad slot of a screen that the package fills
// with a native ad (headline, body, icon, big image and the AdChoices mark) through its display
// handlers, and whose life it reports as five events. The pictures are textures the package
// makes for each ad; freeing the previous ad's is the game's job.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace platform {

/// A picture the package made for an ad, named by its image id.
class NativeTexture {
public:
    explicit NativeTexture(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const { return id_; }
    bool IsDestroyed() const { return destroyed_; }
    void Destroy() { destroyed_ = true; }

private:
    std::string id_;
    bool destroyed_ = false;
};
using NativeTextureRef = std::shared_ptr<NativeTexture>;

/// What a house native ad is made of.
struct NativeAdContent {
    std::string headline;
    std::string body;
    std::string iconId;
    std::string imageId;
    std::string adChoicesId;
    /// Where a tap on the ad leads.
    std::string clickUrl;

    bool operator==(const NativeAdContent&) const = default;
};

/// One layout the ad is drawn in. The images are none while nothing is shown; the ones a
/// layout is designed with are placeholders, cleared before any ad arrives.
struct NativeAdDisplayHandler {
    std::string headline;
    std::string body;
    NativeTextureRef icon;
    NativeTextureRef bigImage;
    NativeTextureRef adChoices;

    void ClearImages();
};

/// The money an impression earned, as AdMob reports it.
struct NativeAdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

class NativeAds;

class NativeAdHolder {
public:
    NativeAdHolder(NativeAds& package, std::string adUnitId, std::string tag,
                   bool useExtraFormats = false);
    NativeAdHolder(const NativeAdHolder&) = delete;
    NativeAdHolder& operator=(const NativeAdHolder&) = delete;

    const std::string& AdUnitId() const { return adUnitId_; }
    /// The slot's name, sent as the placement of its revenue.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool UsesExtraFormats() const { return useExtraFormats_; }

    /// The handler of a holder without extra formats, else the portrait one shows the ad.
    NativeAdDisplayHandler& CurrentDisplayHandler();
    NativeAdDisplayHandler displayHandler;
    NativeAdDisplayHandler landscapeHandler;
    NativeAdDisplayHandler portraitHandler;
    NativeAdDisplayHandler nonMediaHandler;

    void Hide() { hidden_ = true; }
    void Unhide() { hidden_ = false; }
    bool IsHidden() const { return hidden_; }

    /// Asks the package for a new ad: onAdRequest, then the package's answer.
    void RequestAd();
    /// The ad on show, none before the first load.
    const NativeAdContent* Ad() const { return ad_ ? &*ad_ : nullptr; }
    /// A tap on the ad; false when none is shown or the slot is hidden.
    bool Click();

    // The package's side.
    void ShowLoaded(const NativeAdContent& ad);
    void ReportFailed(const std::string& error) { onAdFailed.Raise(error); }
    void ReportPaid(const NativeAdValue& value) { onAdPaid.Raise(value); }

    engine::Event<> onAdRequest;
    engine::Event<> onAdLoaded;
    engine::Event<std::string> onAdFailed;
    engine::Event<> onAdClicked;
    engine::Event<NativeAdValue> onAdPaid;

private:
    NativeAds& package_;
    std::string adUnitId_;
    std::string tag_;
    bool useExtraFormats_;
    bool hidden_ = false;
    std::optional<NativeAdContent> ad_;
};

class NativeAds {
public:
    virtual ~NativeAds() = default;
    /// The holder has announced the request; the package answers with ShowLoaded or
    /// ReportFailed, now or later.
    virtual void Load(NativeAdHolder& holder) = 0;
    /// The holder's ad was tapped.
    virtual void Clicked(NativeAdHolder& holder) = 0;
};

}  // namespace platform
