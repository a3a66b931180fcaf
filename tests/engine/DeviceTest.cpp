// Device facts: the identifier file made once and kept, the language read from the session.
#include "engine/Device.h"

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "TempDir.h"
#include "engine/Random.h"

namespace engine {
namespace {

TEST(Device, IdentifierIsMadeOnceAndThenReadBack) {
    testing::TempDir dir;
    const auto file = dir / "device-id";
    Random first(1);
    const auto made = Device::LoadOrCreateIdentifier(file, first);
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_EQ(made.value().size(), 32u);
    for (const char c : made.value()) {
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << made.value();
    }

    Random other(2);  // a later launch draws other numbers, but keeps the stored id
    const auto again = Device::LoadOrCreateIdentifier(file, other);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), made.value());
}

TEST(Device, EmptyIdentifierFileIsReplacedAndAnUnwritablePlaceIsAnError) {
    testing::TempDir dir;
    const auto file = dir / "device-id";
    std::ofstream(file).close();
    Random random(5);
    const auto made = Device::LoadOrCreateIdentifier(file, random);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.value().size(), 32u);

    // A missing folder is made; a folder that cannot exist (under a file) is an error.
    EXPECT_TRUE(Device::LoadOrCreateIdentifier(dir / "new-folder" / "id", random).ok());
    const auto nowhere = Device::LoadOrCreateIdentifier(file / "id", random);
    ASSERT_FALSE(nowhere.ok());
    EXPECT_THAT(nowhere.error(), ::testing::HasSubstr("device-id"));
}

// Sets the locale variables for one test and puts the old ones back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Device, LanguageComesFromTheFirstUsableLocaleVariable) {
    struct Case {
        const char* variable;
        const char* value;
        const char* language;
    };
    const Case cases[] = {
        {"LANG", "de_DE.UTF-8", "de"}, {"LANGUAGE", "FR:en", "fr"}, {"LC_ALL", "C", "en"},
        {"LANG", "POSIX", "en"},       {"LC_MESSAGES", "x", "en"},  {nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        LocaleEnvironment environment;
        if (c.variable != nullptr) {
            environment.Set(c.variable, c.value);
        }
        EXPECT_EQ(Device::LanguageFromEnvironment(), c.language)
            << (c.variable ? c.variable : "none") << "=" << (c.value ? c.value : "");
    }
    LocaleEnvironment environment;
    environment.Set("LANGUAGE", "C");
    environment.Set("LANG", "vi_VN");
    EXPECT_EQ(Device::LanguageFromEnvironment(), "vi");  // an unusable LANGUAGE is passed over
}

}  // namespace
}  // namespace engine
