// The ad debug table's cells, buttons and log.
#include "InAppAdvertising/IAATableGUI.h"

#include <cmath>
#include <cstdio>

#include "InAppAdvertising/AdsLogLine.h"
#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Clock.h"

namespace boltwise {

// Turns the state of the controller and its networks into table text, and button presses into
// calls on the controller. Refresh lets the networks write their cells into a new grid, then cuts
// the ids found there. The log functions meet in Append, which cuts ids the same way and drops
// entries while no table exists. Flag, log and reporter are static, so code that holds no table
// can still log. The constructor opens the log and subscribes to the networks' revenue; the
// destructor undoes both.
bool IAATableGUI::IAATableExits = false;
std::vector<IAALog> IAATableGUI::logContainer;
std::function<void(const std::string&)> IAATableGUI::reportNonFatal;

namespace {

constexpr double kHiddenAbove = 1000;

/// Calls `visit(network, what, id)` for every ad unit id and key of the controller's networks.
template <typename Visit>
void ForEachId(const IAAController& controller, Visit&& visit) {
    for (AdsNetworkManager* network : controller.networks) {
        // A null entry fails all three casts and is skipped. A new network kind needs its own
        // branch here, or its ids are neither listed by ShownIds nor cut out of messages.
        if (auto* admob = dynamic_cast<AdMobNetworkManager*>(network)) {
            visit(admob->adPlatform, "open", admob->m_AdIdOpenApp);
            visit(admob->adPlatform, "inter", admob->m_AdIdInterstitial);
            visit(admob->adPlatform, "reward", admob->m_AdIdRewarded);
            visit(admob->adPlatform, "banner", admob->m_AdIdBanner);
            visit(admob->adPlatform, "collapsible", admob->m_AdIdBanner_Collapsible);
        } else if (auto* max = dynamic_cast<MaxNetworkManager*>(network)) {
            visit(max->adPlatform, "sdk key", max->m_MaxSdkKey);
            for (const std::string& id : max->m_AndroidInterstitialAdUnitId) {
                visit(max->adPlatform, "inter", id);
            }
            visit(max->adPlatform, "reward", max->m_AndroidRewardedAdUnitId);
            visit(max->adPlatform, "banner", max->m_AndroidBannerAdUnitId);
        } else if (auto* vekra = dynamic_cast<VekraNetworkManager*>(network)) {
            visit(vekra->adPlatform, "inter", vekra->idVQInter);
            visit(vekra->adPlatform, "banner", vekra->idVQBanner);
        }
    }
}

/// Shorter ids are too common a text to hunt for in a message.
constexpr std::size_t kShortestHiddenId = 8;

/// `content` with every id of the networks that appears in it whole replaced by its cut form:
/// an SDK's error message may quote the ad unit it failed for.
std::string WithoutWholeIds(std::string_view content) {
    std::string text(content);
    const IAAController* controller = IAAController::instance;
    if (controller == nullptr) {
        return text;
    }
    ForEachId(*controller, [&text](const std::string&, const char*, const std::string& id) {
        // The length test also keeps out empty ids: an empty string is found at every position, so
        // the loop below would insert "..." without end.
        if (id.size() < kShortestHiddenId) {
            return;
        }
        const std::string cut = IAATableGUI::CutId(id);
        // The search resumes behind the inserted cut form. A 24-character id found at 10 shrinks
        // to 13 characters, so the next search starts at 23.
        for (auto at = text.find(id); at != std::string::npos;
             at = text.find(id, at + cut.size())) {
            text.replace(at, id.size(), cut);
        }
    });
    return text;
}

void LogMaxRevenue(const MaxAdsRevenue& paid) {
    // MAX reports every impression of the app; only the ad units of this network are ours.
    if (paid.canPushAds) {
        adslog::LogPaidFromAnyThread(adslog::Line("ADMAX", adslog::FormatName(paid.adFormat),
                                                  adslog::Paid(paid.adInfo.revenue, "USD"),
                                                  paid.placement));
    }
}

void LogAdMobRevenue(const AdMobAdsRevenue& paid) {
    // AdMob reports millionths of a currency unit along with the currency, so 2500 micros in USD
    // are 0.0025 USD; the other two handlers pass a plain amount and a fixed "USD".
    adslog::LogPaidFromAnyThread(adslog::Line(
        "ADMOB", adslog::FormatName(paid.format),
        adslog::PaidMicros(paid.adValue.valueMicros, paid.adValue.currencyCode), paid.placement));
}

void LogVekraRevenue(const VqAdsRevenue& paid) {
    adslog::LogPaidFromAnyThread(adslog::Line("VQAD", adslog::FormatName(paid.adFormat),
                                              adslog::Paid(paid.revenue, "USD"), paid.placement));
}

}  // namespace

// The header declares numRows before labelContent, so it is already set when the grid is sized
// from it; keep that order. Three networks give four rows, the last one for Amazon.
IAATableGUI::IAATableGUI(IAAController& controller)
    : numRows(static_cast<int>(controller.networks.size()) + 1),
      labelContent(numRows),
      controller_(controller) {
    logContainer.clear();
    IAATableExits = true;
    revenue_.push_back(MaxNetworkManager::OnAdsRevenue().Subscribe(&LogMaxRevenue));
    revenue_.push_back(AdMobNetworkManager::OnAdsRevenue().Subscribe(&LogAdMobRevenue));
    revenue_.push_back(VekraNetworkManager::OnAdsRevenue().Subscribe(&LogVekraRevenue));
}

IAATableGUI::~IAATableGUI() {
    // The subscriptions go before the flag and the log, so the revenue handlers are detached
    // before the state they log into is torn down.
    revenue_.clear();
    IAATableExits = false;
    logContainer.clear();
}

void IAATableGUI::Append(std::string_view content, IAALogType type) {
    // Ids are cut before the entry is stored, against the networks installed at that moment; a
    // later change of networks does not touch old entries.
    if (IAATableExits) {
        logContainer.push_back({"+ " + WithoutWholeIds(content), type});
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
        // The report gets the cut text too, but without the "+ " that Append puts before log
        // entries.
        reportNonFatal(WithoutWholeIds(content));
    }
    Append(content, IAALogType::Error);
}

void IAATableGUI::Refresh() {
    // The networks may have been replaced since the last pass.
    numRows = static_cast<int>(controller_.networks.size()) + 1;
    // Starting from an empty grid keeps a replaced network's text from lingering, and a null
    // network's row stays blank.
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
    // A network writes its current ad unit id into its cell; the table shows it cut.
    for (int row = 0; row < labelContent.Rows(); ++row) {
        for (int column = 0; column < LabelContent::kColumns; ++column) {
            labelContent.Set(row, column, WithoutWholeIds(labelContent.Get(row, column)));
        }
    }
}

const std::vector<std::string>& IAATableGUI::Header() {
    static const std::vector<std::string> header{"Network", "Open", "Inter", "Reward", "Banner"};
    return header;
}

// With nextTimeShowAds at 130.5 and the clock at 118.25 the cell reads "12.25". While an ad is up
// the remainder is close to kFloatMax, which the upper limit turns into an empty cell. That limit
// also bounds the text to "1000.00", well within the buffer.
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
    // The clock counts from start-up, so zero is never ahead of it and IntervalCell then reads
    // "Ready".
    controller_.nextTimeShowAds = 0;
}

void IAATableGUI::PressShow(int column) {
    switch (column) {
        case 1:
            // Passing false leaves the interval in force for the test request; PressInterval is
            // the way to clear it first.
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

// The factor 0.3 keeps the initial 200 to 60 shape. A drag of 60 gives width 260, height 78, text
// size 43 (260 / 6 truncated) and log height 780.
void IAATableGUI::Resize(float dx) {
    cellWidth += dx;
    cellHeight += 0.3f * dx;
    textSize = static_cast<int>(cellWidth / 6);
    logHeight = 10 * cellHeight;
}

float IAATableGUI::LogEntryHeight(const IAALog& entry) const {
    // The cast avoids integer division, which would drop the last partial line before ceil sees
    // it: 65 characters take one line, 66 take two.
    const double lines = std::ceil(static_cast<double>(entry.content.size()) / kLogLineCharacters);
    return static_cast<float>(lines) * cellHeight;
}

std::vector<IAAShownId> IAATableGUI::ShownIds() const {
    std::vector<IAAShownId> ids;
    ForEachId(controller_,
              [&ids](const std::string& network, const char* what, const std::string& id) {
                  // An id that is not set would otherwise be listed as "...", as if there were
                  // one.
                  if (!id.empty()) {
                      ids.push_back({network, what, CutId(id)});
                  }
              });
    return ids;
}

std::string IAATableGUI::CutId(std::string_view id) {
    constexpr std::size_t kHead = 6;
    constexpr std::size_t kTail = 4;
    // Long enough that the cut hides more than it shows.
    if (id.size() > 2 * (kHead + kTail)) {
        return std::string(id.substr(0, kHead)) + "..." + std::string(id.substr(id.size() - kTail));
    }
    // A 20-character id still lands here and shows 6 characters, while one of 21 shows 10 and
    // hides 11. Below three characters only the dots remain.
    return std::string(id.substr(0, id.size() / 3)) + "...";
}

}  // namespace boltwise
