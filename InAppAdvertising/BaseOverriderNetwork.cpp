// Building the networks and the format table from the network document.
#include "InAppAdvertising/BaseOverriderNetwork.h"

#include <algorithm>

#include "InAppAdvertising/AdsNetworkManager.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/NetworkBuilder.h"

namespace boltwise {

// Takes each document entry of a known platform to a manager made by the controller, gives that
// manager its ad ids, and records it with its enabled formats and banner priority. The records
// then yield two things that must agree: the list of managers, and a flat table whose entries are
// indexes into that list. Handing them over makes the controller initialise, so a run has to be
// complete before its last step.
void BaseOverriderNetwork::CreateNetWork(const RemoteADS& remoteADS) {
    // Refused before any manager is made: making one already turns on price mode and adds
    // MAX's floors to its process-wide list, which the running networks read.
    if (controller == nullptr || !controller->TakesNetworkDocument()) {
        return;
    }
    for (const RemoteNetWorkAds& entry : remoteADS.remoteNetWorkAds) {
        if (!IsKnownAdPlatform(entry.adPlatform)) {
            continue;
        }
        AdsNetworkManager* manager = controller->CreateNetWork(entry.adPlatform);
        if (manager == nullptr) {
            continue;  // no template for that kind; the controller has said so
        }
        manager->GetIDsADS(entry.idAdsInter, entry.idAdsReward, entry.idBanner,
                           entry.idBannerCollap, entry.idOpenAds, entry.isADLot);
        // The reference points into the networks vector and holds until the next AddNetwork, so it
        // must not be kept beyond this pass of the loop.
        AdsNetwork& network = AddNetwork(manager);
        NetworkBuilder::SetBannerEnable(network, entry.useBanner);
        network.priorityBanner = entry.prorityBanner;
        NetworkBuilder::SetInterstitialEnable(network, entry.useInter);
        NetworkBuilder::SetOpenAdsEnable(network, entry.useOpenADS);
        NetworkBuilder::SetRewardEnable(network, entry.useReward);
    }
    Overrider();
}

AdsNetwork& BaseOverriderNetwork::AddNetwork(AdsNetworkManager* manager) {
    const int index = static_cast<int>(networks.size());
    networks.push_back(AdsNetwork{manager, index, index, index, index, index, index, index, index});
    return networks.back();
}

// With two records whose priorityBanner is 1 and 0 and whose banner entries are 0 and 1, positions
// 6 and 7 of the table become 1 and 0.
std::vector<int> BaseOverriderNetwork::BuildActiveNetwork() const {
    const std::size_t n = networks.size();
    std::vector<int> active(4 * n);
    // Sorting works on a copy, because a record's place in networks is the index its entries refer
    // to.
    std::vector<AdsNetwork> order = networks;
    auto writeSegment = [&](int AdsNetwork::*priority, int AdsNetwork::*entry,
                            std::size_t segment) {
        std::stable_sort(order.begin(), order.end(), [&](const AdsNetwork& a, const AdsNetwork& b) {
            return a.*priority < b.*priority;
        });
        for (std::size_t i = 0; i < n; ++i) {
            active[segment * n + i] = order[i].*entry;
        }
    };
    writeSegment(&AdsNetwork::priorityOpenAds, &AdsNetwork::openAds, 0);
    writeSegment(&AdsNetwork::priorityInterstitial, &AdsNetwork::interstitial, 1);
    writeSegment(&AdsNetwork::priorityReward, &AdsNetwork::reward, 2);
    writeSegment(&AdsNetwork::priorityBanner, &AdsNetwork::banner, 3);
    return active;
}

void BaseOverriderNetwork::Overrider() {
    if (controller == nullptr) {
        return;
    }
    std::vector<AdsNetworkManager*> managers;
    managers.reserve(networks.size());
    for (const AdsNetwork& network : networks) {
        managers.push_back(network.adsNetworkManager);
    }
    // Managers go over in record order, unsorted, so that entry i still finds manager i.
    controller->OverriderNetwork(std::move(managers), BuildActiveNetwork());
}

}  // namespace boltwise
