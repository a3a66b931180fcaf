/*
 * Derives a language code from the session's environment and keeps a random identifier in a file,
 * so later launches read back the same one.
 */
#include "engine/Device.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Random.h"
#include "engine/Resources.h"

namespace engine {

std::string Device::LanguageFromEnvironment() {
    // The first usable value wins; an unset, empty or "C" one passes the turn on, so an empty
    // LANGUAGE with LANG=de_DE.UTF-8 gives "de".
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            continue;
        }
        std::string text(value);
        if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
            std::isalpha(static_cast<unsigned char>(text[1])) && text != "C" &&
            text.rfind("POSIX", 0) != 0) {
            std::string code = text.substr(0, 2);
            for (char& c : code) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return code;
        }
    }
    return "en";
}

Expected<std::string> Device::LoadOrCreateIdentifier(const std::filesystem::path& path,
                                                     Random& random) {
    {
        // The inner scope closes the file before it is written below.
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) {
            return id;
        }
    }
    std::ostringstream text;
    text << std::hex;
    for (int i = 0; i < 2; ++i) {
        // The width lasts for one insertion, so it is set each round; padding 0xab to
        // 00000000000000ab keeps the id at 32 digits.
        text.width(16);
        text.fill('0');
        text << random.NextU64();
    }
    // Written whole through a temporary, so a crash never leaves an empty id behind.
    if (const Status written = WriteTextFile(path, text.str() + "\n"); !written) {
        return Error{"cannot write the device identifier: " + written.error()};
    }
    return text.str();
}

}  // namespace engine
