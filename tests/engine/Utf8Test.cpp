// Outside text written out as UTF-8: stray bytes become U+FFFD, whole sequences pass, and a
// sequence cut between two writes to a stream arrives whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

TEST(Utf8, WhatIsNotUtf8BecomesTheReplacementCharacter) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", "plain"},
        {"Ann\xC3\xA9", "Ann\xC3\xA9"},
        {"\xF0\x9F\x94\xA9 bolt", "\xF0\x9F\x94\xA9 bolt"},
        {"a\xFF"
         "b",
         std::string("a") + kReplacement + "b"},
        {"\xC3", kReplacement},                                  // cut at the end
        {"\xC0\xAF", std::string(kReplacement) + kReplacement},  // an overlong '/'
        {"\xED\xA0\x80", std::string(kReplacement) + kReplacement + kReplacement},  // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidUtf8(c.text), c.written) << c.text;
        EXPECT_EQ(IsUtf8(c.text), c.text == c.written) << c.text;
    }
}

TEST(Utf8, JsonWithOutsideTextIsWrittenInsteadOfThrowing) {
    const Json answer{{"file", "level\xFF.txt"}};
    EXPECT_THROW((void)answer.dump(), Json::type_error);
    EXPECT_EQ(DumpJson(answer), std::string("{\"file\":\"level") + kReplacement + ".txt\"}");
}

TEST(Utf8, AStreamWritesUtf8AndKeepsASequenceCutBetweenWrites) {
    std::ostringstream terminal;
    {
        const Utf8Output filter(terminal);
        terminal << "cannot read bad\xFF.txt\n";
        // The two halves of one character, written apart as a stream may.
        terminal << "Ann\xC3";
        terminal << "\xA9\n";
        terminal << "cut at the end \xE2\x82";
    }
    EXPECT_EQ(terminal.str(), std::string("cannot read bad") + kReplacement +
                                  ".txt\nAnn\xC3\xA9\n" + "cut at the end " + kReplacement +
                                  kReplacement);
    terminal << "after";
    EXPECT_EQ(terminal.str().substr(terminal.str().size() - 5), "after")
        << "the old buffer is back";
}

TEST(Utf8, EveryLogSinkGetsUtf8) {
    const LogCapture log;
    Log::Error("saved adventure mask skipped: Matrix_\xFF.txt");
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              std::string("saved adventure mask skipped: Matrix_") + kReplacement + ".txt");
}

}  // namespace
}  // namespace engine
