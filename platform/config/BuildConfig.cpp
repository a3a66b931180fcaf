// Reading build.json files. Error texts carry positions and key names only: a malformed
// file may hold the bearer token, and a parser's "last read" excerpt would print it.
#include "platform/config/BuildConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/http/HttpClient.h"

namespace platform {
namespace {

// Builds one BuildConfig by layering JSON files. Load starts from the struct's defaults and hands
// its current settings to Parse as the base for the shipped file and then the override, so a later
// file wins key by key. Parse looks text settings up in a table of names and member pointers, so a
// new one needs a field and a row here. Parse returns its errors, while Load logs them and goes on
// with the settings it had.
struct TextKey {
    const char* name;
    std::string BuildConfig::*field;
};

constexpr TextKey kTextKeys[] = {
    {"remote_config_url", &BuildConfig::remote_config_url},
    {"conversion_endpoint", &BuildConfig::conversion_endpoint},
    {"package_id", &BuildConfig::package_id},
    {"snap_app_id", &BuildConfig::snap_app_id},
    {"bearer_token", &BuildConfig::bearer_token},
    {"admob_native_ad_unit_id", &BuildConfig::admob_native_ad_unit_id},
    {"store_host", &BuildConfig::store_host},
    {"id_Admob_Bidding", &BuildConfig::id_Admob_Bidding},
    {"remote_ads", &BuildConfig::remote_ads},
};

std::string Position(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

engine::Expected<BuildConfig> BuildConfig::Parse(std::string_view text, const BuildConfig& base,
                                                 std::string_view origin) {
    const std::string where(origin);
    engine::Json json;
    try {
        json = engine::Json::parse(text);
    } catch (const engine::Json::parse_error& e) {
        return engine::Error{where + ": not valid JSON at " + Position(text, e.byte)};
    }
    if (!json.is_object()) {
        return engine::Error{where + ": the settings must be a JSON object"};
    }

    // Works on a copy, so an error further down discards the whole file, including keys already
    // read.
    BuildConfig config = base;
    for (const auto& [key, value] : json.items()) {
        if (key == "adjust_tokens") {
            if (!value.is_object()) {
                return engine::Error{where + ": \"adjust_tokens\" must be an object"};
            }
            for (const auto& [milestone, token] : value.items()) {
                if (!token.is_string()) {
                    return engine::Error{where + ": the Adjust token of \"" + milestone +
                                         "\" must be text"};
                }
                // Tokens merge one milestone at a time: those the file leaves out keep their value
                // from the base.
                config.adjust_tokens[milestone] = token.get<std::string>();
            }
            continue;
        }
        bool known = false;
        for (const auto& textKey : kTextKeys) {
            if (key == textKey.name) {
                if (!value.is_string()) {
                    return engine::Error{where + ": \"" + key + "\" must be text"};
                }
                // An empty string counts as a value and clears what the base had.
                config.*textKey.field = value.get<std::string>();
                known = true;
            }
        }
        // A misspelt key costs a warning, not the file; the remaining settings still apply.
        if (!known) {
            engine::Log::Warning(where + ": unknown setting \"" + key + "\" ignored");
        }
    }
    return config;
}

BuildConfig BuildConfig::Load(const std::filesystem::path& shippedFile,
                              const std::filesystem::path& overrideFile) {
    BuildConfig config;
    auto apply = [&config](const std::filesystem::path& file) {
        auto text = engine::ReadTextFile(file);
        if (!text) {
            engine::Log::Error("Build settings " + file.string() + " unreadable: " + text.error());
            return;
        }
        auto parsed = Parse(text.value(), config, file.string());
        if (!parsed) {
            engine::Log::Error("Build settings ignored: " + parsed.error());
            return;
        }
        // Reached after a complete parse, so a bad override leaves the shipped settings intact.
        config = std::move(parsed.value());
    };
    apply(shippedFile);
    std::error_code ignored;
    // A missing override is normal and passes silently, whereas a missing shipped file is logged
    // by apply. The error code overload keeps a failed check from throwing; it then counts as
    // missing.
    if (!overrideFile.empty() && std::filesystem::exists(overrideFile, ignored)) {
        apply(overrideFile);
    }
    // Said once at start, by key only (an address may hold a key in its query); the two users
    // refuse such an address at every request as well.
    for (const auto& [key, address] : {std::pair<const char*, const std::string*>{
                                           "remote_config_url", &config.remote_config_url},
                                       {"conversion_endpoint", &config.conversion_endpoint}}) {
        if (address->empty()) {
            continue;
        }
        // An empty reason means the address is acceptable. A refused one is still returned in the
        // config unchanged.
        if (const std::string refused = InsecureUrlReason(*address, PlainHttp::Refused);
            !refused.empty()) {
            engine::Log::Warning(std::string("Build settings: \"") + key + "\" is refused (" +
                                 refused + "); nothing will be sent to it");
        }
    }
    return config;
}

BuildConfig BuildConfig::LoadForDesktop(const std::filesystem::path& resourcesRoot,
                                        const std::filesystem::path& dataDir) {
    return Load(resourcesRoot / "config" / "build.json", dataDir / "build.json");
}

// An unknown milestone gives an empty string, the same as one configured with an empty token. The
// map's transparent comparison allows the lookup without building a std::string.
std::string BuildConfig::AdjustToken(std::string_view milestone) const {
    const auto found = adjust_tokens.find(milestone);
    return found == adjust_tokens.end() ? std::string() : found->second;
}

// Plain joining without escaping: store_host must not end in a slash, or the address gets two.
std::string BuildConfig::StoreAddress() const {
    return store_host + "/store/apps/details?id=" + package_id;
}

}  // namespace platform
