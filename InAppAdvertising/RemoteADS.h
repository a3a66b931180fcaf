// The network document: which ad networks exist, their ad unit ids and which formats each
// serves, in network-index order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"
#include "engine/Json.h"

namespace boltwise {

struct RemoteNetWorkAds {
    /// "ADMAX", "ADMOB" or "VQAD"; any other value is skipped.
    std::string adPlatform;
    /// Interstitial ad unit ids; AdMob and Vekra use the first, MAX walks all of them.
    std::vector<std::string> idAdsInter;
    std::string idAdsReward;
    std::string idBanner;
    /// AdMob only; empty = no collapsible banner.
    std::string idBannerCollap;
    /// AdMob only.
    std::string idOpenAds;
    bool useInter = false;
    bool useReward = false;
    bool useBanner = false;
    bool useOpenADS = false;
    /// Networks are ranked for banners by it, lowest first (the key is spelled so).
    int prorityBanner = 0;
    /// MAX only: slot mode.
    bool isADLot = false;
};
// Checked: a document is written by hand or fetched, and a banner rank of 1e30 or 2.5 must be
// refused rather than cast into the int.
BW_JSON_CHECKED_RECORD(RemoteNetWorkAds, adPlatform, idAdsInter, idAdsReward, idBanner,
                       idBannerCollap, idOpenAds, useInter, useReward, useBanner, useOpenADS,
                       prorityBanner, isADLot)

struct RemoteADS {
    std::vector<RemoteNetWorkAds> remoteNetWorkAds;
};
BW_JSON_RECORD(RemoteADS, remoteNetWorkAds)

/// The platforms the overrider builds networks for.
bool IsKnownAdPlatform(std::string_view adPlatform);

/// Parses a network document. Text that is not JSON, a value of the wrong type (or a number
/// its field cannot hold as written) in an entry of a known platform, or such an entry without
/// "idAdsInter" is an error naming the problem and the entry; nothing is built from such a
/// document. Entries of other platforms are left out.
engine::Expected<RemoteADS> ParseRemoteADS(std::string_view text);

}  // namespace boltwise
