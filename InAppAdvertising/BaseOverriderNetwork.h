// Turns the network document into network managers and the controller's format table, and
// hands both to the controller.
#pragma once

#include <vector>

#include "InAppAdvertising/AdsNetwork.h"
#include "InAppAdvertising/RemoteADS.h"

namespace boltwise {

class AdsNetworkManager;
class IAAController;

class BaseOverriderNetwork {
public:
    explicit BaseOverriderNetwork(IAAController* controller = nullptr) : controller(controller) {}
    virtual ~BaseOverriderNetwork() = default;

    IAAController* controller;
    std::vector<AdsNetwork> networks;

    /// Builds a manager per entry of a known platform (others are skipped and take no index),
    /// then Overrider().
    virtual void CreateNetWork(const RemoteADS& remoteADS);
    /// A record for the next index: every entry and priority equal to that index.
    AdsNetwork& AddNetwork(AdsNetworkManager* manager);
    /// Orders each format's segment by its priority (stable) and installs the result.
    void Overrider();

    /// The 4 x N format table of the records as they stand.
    std::vector<int> BuildActiveNetwork() const;
};

}  // namespace boltwise
