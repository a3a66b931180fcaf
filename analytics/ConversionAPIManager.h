// Sends conversion events to the conversion endpoint as an authorised form POST.
#pragma once

#include <memory>
#include <string>

#include "engine/LifetimeToken.h"
#include "platform/http/HttpClient.h"

namespace engine {
class Clock;
class Scheduler;
}  // namespace engine

namespace platform {
struct BuildConfig;
}  // namespace platform

namespace boltwise {

enum class EventType {
    PURCHASE = 0,
    SAVE = 1,
    START_CHECKOUT = 2,
    ADD_CART = 3,
    VIEW_CONTENT = 4,
    ADD_BILLING = 5,
    SIGN_UP = 6,
    SEARCH = 7,
    PAGE_VIEW = 8,
    SUBSCRIBE = 9,
    AD_CLICK = 10,
};

enum class ConversionType { WEB = 0, MOBILE_APP = 1, OFFLINE = 2 };

/// The member's name, e.g. "SIGN_UP"; "" outside the enumeration.
const char* EventTypeName(EventType type);
/// The member's name, e.g. "MOBILE_APP"; "" outside the enumeration.
const char* ConversionTypeName(ConversionType type);

class ConversionAPIManager {
public:
    /// Takes the endpoint, package id, Snap app id and bearer token from the build settings.
    /// `plainHttp` lets a test post to its own loopback server; the game never passes it.
    ConversionAPIManager(platform::HttpClient& http, const engine::Clock& clock,
                         engine::Scheduler& scheduler, const platform::BuildConfig& config,
                         platform::PlainHttp plainHttp = platform::PlainHttp::Refused);
    ~ConversionAPIManager();
    ConversionAPIManager(const ConversionAPIManager&) = delete;
    ConversionAPIManager& operator=(const ConversionAPIManager&) = delete;

    /// Sends one conversion event; without an endpoint or a bearer token it logs that the
    /// request is not configured and sends nothing, and to an endpoint that is not https://
    /// it logs why and sends nothing, so the token never travels in the clear. Not retried on
    /// failure.
    void CallEventAPI(EventType eventType_, ConversionType conversionType_);

    /// Unix time in seconds of the last call, in decimal.
    std::string timeStamp;
    ConversionType conversionType = ConversionType::WEB;
    EventType eventType = EventType::PURCHASE;

private:
    platform::HttpClient& http_;
    const engine::Clock& clock_;
    engine::Scheduler& scheduler_;
    std::string endpoint_;
    std::string packageId_;
    std::string snapAppId_;
    std::string bearerToken_;
    platform::PlainHttp plainHttp_;
    engine::LifetimeToken lifetime_;
};

}  // namespace boltwise
