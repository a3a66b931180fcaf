// Google's User Messaging Platform, the consent SDK beside Google Mobile Ads: the consent
// information update, whether ads may be requested, and the consent form.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct FormError {
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    /// A debug geography for testing the form; none in the game.
    std::optional<std::string> debugGeography;
};

using ConsentCallback = std::function<void(std::optional<FormError>)>;

class UserMessagingPlatform {
public:
    virtual ~UserMessagingPlatform() = default;

    /// Refreshes the consent information; completes with an error or with none.
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) = 0;
    virtual bool CanRequestAds() const = 0;
    /// Shows the consent form if the user still has to answer; completes when it is dismissed
    /// (at once when no form is required).
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
};

}  // namespace platform
