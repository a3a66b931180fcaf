// The conversion request: fields in the endpoint's order, the token only in its header.
#include "analytics/ConversionAPIManager.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/config/BuildConfig.h"
#include "platform/http/HttpClient.h"

namespace boltwise {

// The names go into the posted form as they are, so changing one changes the request. There is no
// default case, which lets a compiler warn when a new event type is left out; a value cast from
// outside the enumeration falls through to the empty string.
const char* EventTypeName(EventType type) {
    switch (type) {
        case EventType::PURCHASE:
            return "PURCHASE";
        case EventType::SAVE:
            return "SAVE";
        case EventType::START_CHECKOUT:
            return "START_CHECKOUT";
        case EventType::ADD_CART:
            return "ADD_CART";
        case EventType::VIEW_CONTENT:
            return "VIEW_CONTENT";
        case EventType::ADD_BILLING:
            return "ADD_BILLING";
        case EventType::SIGN_UP:
            return "SIGN_UP";
        case EventType::SEARCH:
            return "SEARCH";
        case EventType::PAGE_VIEW:
            return "PAGE_VIEW";
        case EventType::SUBSCRIBE:
            return "SUBSCRIBE";
        case EventType::AD_CLICK:
            return "AD_CLICK";
    }
    return "";
}

// Built like EventTypeName; the result fills `event_conversion_type`.
const char* ConversionTypeName(ConversionType type) {
    switch (type) {
        case ConversionType::WEB:
            return "WEB";
        case ConversionType::MOBILE_APP:
            return "MOBILE_APP";
        case ConversionType::OFFLINE:
            return "OFFLINE";
    }
    return "";
}

// The settings are copied, so `config` is not needed afterwards, but the HTTP client, clock and
// scheduler are held by reference and must outlive this object.
ConversionAPIManager::ConversionAPIManager(platform::HttpClient& http, const engine::Clock& clock,
                                           engine::Scheduler& scheduler,
                                           const platform::BuildConfig& config,
                                           platform::PlainHttp plainHttp)
    : http_(http),
      clock_(clock),
      scheduler_(scheduler),
      endpoint_(config.conversion_endpoint),
      packageId_(config.package_id),
      snapAppId_(config.snap_app_id),
      bearerToken_(config.bearer_token),
      plainHttp_(plainHttp) {}

// `lifetime_` ends with the object, which turns the watch taken in CallEventAPI false, so a reply
// handled later is dropped.
ConversionAPIManager::~ConversionAPIManager() = default;

void ConversionAPIManager::CallEventAPI(EventType eventType_, ConversionType conversionType_) {
    // The three public fields are set before the checks, so they describe the last call even when
    // nothing was sent.
    timeStamp = std::to_string(clock_.UtcNow().time_since_epoch().count());
    eventType = eventType_;
    conversionType = conversionType_;

    // Tested before the URL check, so an unset endpoint is logged as missing setup and not as a
    // refused address.
    if (endpoint_.empty() || bearerToken_.empty()) {
        engine::Log::Warning(
            "Conversion request not configured (no endpoint or bearer token in build.json); "
            "nothing sent");
        return;
    }
    // An empty reason means the address is accepted under the `plainHttp_` setting.
    if (const std::string refused = platform::InsecureUrlReason(endpoint_, plainHttp_);
        !refused.empty()) {
        // The bearer token must never cross the network in the clear.
        engine::Log::Error(
            "Conversion request not sent: \"conversion_endpoint\" in build.json is "
            "refused (" +
            refused + "); the bearer token goes over https only");
        return;
    }

    // The same 13 keys are passed on each call: the tag does not depend on the event type, and
    // identifiers that are not supplied go in as empty values.
    platform::HttpFields form{
        {"app_id", packageId_},
        {"snap_app_id", snapAppId_},
        {"timestamp", timeStamp},
        {"event_type", EventTypeName(eventType)},
        {"event_conversion_type", ConversionTypeName(conversionType)},
        {"event_tag", "appsignups"},
        {"transaction_id", ""},
        {"hashed_mobile_ad_id", ""},
        {"hashed_email", ""},
        {"hashed_phone_number", ""},
        {"hashed_idfv", ""},
        {"user_agent", ""},
        {"hashed_ip_address", ""},
    };
    // The callback captures the watch and the scheduler instead of `this`, because the reply may
    // come after this object is gone. The scheduler itself must still exist then, as it is
    // captured by reference.
    const engine::LifetimeToken::Watch alive = lifetime_.GetWatch();
    auto& scheduler = scheduler_;
    http_.PostForm(endpoint_, std::move(form), {{"Authorization", "Bearer " + bearerToken_}},
                   [alive, &scheduler](platform::HttpResponse response) {
                       // The watch is tested inside the posted task and not before posting, since
                       // the object may be destroyed while the task is waiting its turn.
                       scheduler.Post([alive, response = std::move(response)] {
                           if (!alive) {
                               return;
                           }
                           const char* kind = platform::HttpResultKindName(response.result);
                           switch (response.result) {
                               case platform::HttpResultKind::Success:
                                   engine::Log::Info("API called successfully!! ");
                                   break;
                               case platform::HttpResultKind::ConnectionError:
                                   // The result kind alone, as the attribution checks read it.
                                   engine::Log::Error(kind);
                                   break;
                               default:
                                   // An error status is a failure, not a success.
                                   engine::Log::Error(std::string("Conversion request failed: ") +
                                                      kind + " (HTTP " +
                                                      std::to_string(response.status) + ")");
                                   break;
                           }
                       });
                   });
}

}  // namespace boltwise
