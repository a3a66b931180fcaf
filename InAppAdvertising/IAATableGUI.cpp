// The ad debug table's cells, buttons and log.
#include "InAppAdvertising/IAATableGUI.h"

#include <cmath>
#include <cstdio>

#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Clock.h"

namespace boltwise {

bool IAATableGUI::IAATableExits = false;
std::vector<IAALog> IAATableGUI::logContainer;
std::function<void(const std::string&)> IAATableGUI::reportNonFatal;

namespace {

constexpr double kHiddenAbove = 1000;

void AddId(std::vector<IAAShownId>& ids, const std::string& network, const char* what,
           const std::string& id) {
    if (!id.empty()) {
        ids.push_back({network, what, IAATableGUI::CutId(id)});
    }
}

}  // namespace

IAATableGUI::IAATableGUI(IAAController& controller)
    : numRows(static_cast<int>(controller.networks.size()) + 1),
      labelContent(numRows),
      controller_(controller) {
    logContainer.clear();
    IAATableExits = true;
}

IAATableGUI::~IAATableGUI() {
    IAATableExits = false;
    logContainer.clear();
}

void IAATableGUI::Append(std::string_view content, IAALogType type) {
    if (IAATableExits) {
        logContainer.push_back({"+ " + std::string(content), type});
    }
}

void IAATableGUI::Log(std::string_view content) {
    Append(content, IAALogType::Normal);
}

void IAATableGUI::LogSuccess(std::string_view content) {
    Append(content, IAALogType::Success);
}

void IAATableGUI::LogError(std::string_view content) {
    IAAController* controller = IAAController::instance;
    if (controller != nullptr && controller->baseConfig != nullptr &&
        controller->baseConfig->EnableFirebaseDebug() && reportNonFatal) {
        reportNonFatal(std::string(content));
    }
    Append(content, IAALogType::Error);
}

void IAATableGUI::Refresh() {
    // The networks may have been replaced since the last pass.
    numRows = static_cast<int>(controller_.networks.size()) + 1;
    labelContent = LabelContent(numRows);
    for (std::size_t i = 0; i < controller_.networks.size(); ++i) {
        if (controller_.networks[i] != nullptr) {
            controller_.networks[i]->FillGUIContent(labelContent, static_cast<int>(i));
        }
    }
    if (AmazonAdsForMax::instance != nullptr) {
        AmazonAdsForMax::instance->FillGUIContent(labelContent, numRows - 1);
    } else {
        labelContent.Set(numRows - 1, 0, "Amazon");
    }
}

const std::vector<std::string>& IAATableGUI::Header() {
    static const std::vector<std::string> header{"Network", "Open", "Inter", "Reward", "Banner"};
    return header;
}

std::string IAATableGUI::IntervalCell() const {
    const double left = controller_.nextTimeShowAds - controller_.GetClock().RealtimeSinceStartup();
    if (left <= 0) {
        return "Ready";
    }
    if (left > kHiddenAbove) {
        return "";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", left);
    return text;
}

void IAATableGUI::PressInterval() {
    controller_.nextTimeShowAds = 0;
}

void IAATableGUI::PressShow(int column) {
    switch (column) {
        case 1:
            IAAController::ShowAppOpenAds({}, "test", false);
            break;
        case 2:
            IAAController::ShowInterstitialAds({}, "test", false);
            break;
        case 3:
            IAAController::ShowRewardAds({}, {}, "test");
            break;
        case 4:
            IAAController::ShowBanner(0);
            break;
        default:
            break;
    }
}

void IAATableGUI::Resize(float dx) {
    cellWidth += dx;
    cellHeight += 0.3f * dx;
    textSize = static_cast<int>(cellWidth / 6);
    logHeight = 10 * cellHeight;
}

float IAATableGUI::LogEntryHeight(const IAALog& entry) const {
    const double lines = std::ceil(static_cast<double>(entry.content.size()) / kLogLineCharacters);
    return static_cast<float>(lines) * cellHeight;
}

std::vector<IAAShownId> IAATableGUI::ShownIds() const {
    std::vector<IAAShownId> ids;
    for (AdsNetworkManager* network : controller_.networks) {
        if (auto* admob = dynamic_cast<AdMobNetworkManager*>(network)) {
            AddId(ids, admob->adPlatform, "open", admob->m_AdIdOpenApp);
            AddId(ids, admob->adPlatform, "inter", admob->m_AdIdInterstitial);
            AddId(ids, admob->adPlatform, "reward", admob->m_AdIdRewarded);
            AddId(ids, admob->adPlatform, "banner", admob->m_AdIdBanner);
            AddId(ids, admob->adPlatform, "collapsible", admob->m_AdIdBanner_Collapsible);
        } else if (auto* max = dynamic_cast<MaxNetworkManager*>(network)) {
            AddId(ids, max->adPlatform, "sdk key", max->m_MaxSdkKey);
            for (const std::string& id : max->m_AndroidInterstitialAdUnitId) {
                AddId(ids, max->adPlatform, "inter", id);
            }
            AddId(ids, max->adPlatform, "reward", max->m_AndroidRewardedAdUnitId);
            AddId(ids, max->adPlatform, "banner", max->m_AndroidBannerAdUnitId);
        } else if (auto* vekra = dynamic_cast<VekraNetworkManager*>(network)) {
            AddId(ids, vekra->adPlatform, "inter", vekra->idVQInter);
            AddId(ids, vekra->adPlatform, "banner", vekra->idVQBanner);
        }
    }
    return ids;
}

std::string IAATableGUI::CutId(std::string_view id) {
    constexpr std::size_t kHead = 6;
    constexpr std::size_t kTail = 4;
    // Long enough that the cut hides more than it shows.
    if (id.size() > 2 * (kHead + kTail)) {
        return std::string(id.substr(0, kHead)) + "..." + std::string(id.substr(id.size() - kTail));
    }
    return std::string(id.substr(0, id.size() / 3)) + "...";
}

}  // namespace boltwise
