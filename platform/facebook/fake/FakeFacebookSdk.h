// The Facebook SDK for tests: initialisation succeeds or fails and completes on command.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/facebook/FacebookSdk.h"

namespace platform {

class FakeFacebookSdk final : public FacebookSdk {
public:
    struct AppEvent {
        std::string name;
        std::optional<double> valueToSum;
    };

    bool IsInitialized() const override;
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view eventName, std::optional<double> valueToSum) override;

    /// Starts the SDK already initialised, as after an earlier scene.
    void SetInitialized(bool initialized);
    /// Whether the next initialisations succeed (they do by default).
    void SetInitSucceeds(bool succeeds);
    /// Finishes every pending initialisation, optionally from another thread (joined).
    void CompleteInit(bool onOtherThread = false);

    int InitCount() const;
    int PendingInitCount() const;
    int ActivateCount() const;
    std::vector<AppEvent> Events() const;

private:
    mutable std::mutex mutex_;
    bool initialized_ = false;
    bool initSucceeds_ = true;
    int initCount_ = 0;
    int activateCount_ = 0;
    std::vector<std::function<void()>> pendingInits_;
    std::vector<AppEvent> events_;
};

}  // namespace platform
