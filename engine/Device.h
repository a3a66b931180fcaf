// Facts about the device the game runs on, settable so tests can play any device.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/Expected.h"

namespace engine {

class Random;

class Device {
public:
    Device() = default;
    Device(std::string language, std::string uniqueId, std::string appVersion)
        : language_(std::move(language)),
          uniqueId_(std::move(uniqueId)),
          appVersion_(std::move(appVersion)) {}

    /// Two-letter language code, e.g. "en".
    const std::string& Language() const { return language_; }
    const std::string& UniqueIdentifier() const { return uniqueId_; }
    const std::string& AppVersion() const { return appVersion_; }
    /// Read from any thread: the ad SDK callbacks ask it.
    bool IsInternetReachable() const { return internet_.load(); }

    void SetLanguage(std::string language) { language_ = std::move(language); }
    void SetUniqueIdentifier(std::string id) { uniqueId_ = std::move(id); }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
    void SetInternetReachable(bool reachable) { internet_.store(reachable); }

    /// The language of the desktop session (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), "en" if none.
    static std::string LanguageFromEnvironment();
    /// The identifier kept in `path`, made once from `random` when the file is missing.
    static Expected<std::string> LoadOrCreateIdentifier(const std::filesystem::path& path,
                                                        Random& random);

private:
    std::string language_ = "en";
    std::string uniqueId_ = "device";
    std::string appVersion_ = "0.1.0";
    std::atomic<bool> internet_{true};
};

}  // namespace engine
