// JSON records: field order kept, missing keys keep defaults, optionals written as null.
#include "engine/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::HasSubstr;

struct Inner {
    int count = 1;
    bool ads = false;
};
BW_JSON_RECORD(Inner, count, ads)

// Declared out of alphabetical order on purpose: the keys must follow it.
struct Record {
    int zeta = 3;
    std::string alpha = "a";
    double money = 0.5;
    std::optional<int> maybe;
    std::vector<Inner> items;
};
BW_JSON_RECORD(Record, zeta, alpha, money, maybe, items)

TEST(Json, RecordRoundTripsWithKeysInFieldOrder) {
    Record record;
    record.zeta = 9;
    record.alpha = "text \"quoted\"";
    record.money = 0.8;
    record.items = {{2, true}, {5, false}};
    const std::string text = ToJsonText(record);
    EXPECT_EQ(text, R"({"zeta":9,"alpha":"text \"quoted\"","money":0.8,"maybe":null,)"
                    R"("items":[{"count":2,"ads":true},{"count":5,"ads":false}]})");

    const auto parsed = ParseRecord<Record>(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(ToJsonText(parsed.value()), text);
    EXPECT_FALSE(parsed->maybe.has_value());
}

TEST(Json, MissingKeysKeepDefaultsAndNullOrValueFillsAnOptional) {
    const auto parsed = ParseRecord<Record>(R"({"alpha":"b","maybe":4,"unknown":[1]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->zeta, 3);
    EXPECT_EQ(parsed->alpha, "b");
    EXPECT_EQ(parsed->money, 0.5);
    EXPECT_EQ(parsed->maybe, 4);
    EXPECT_TRUE(parsed->items.empty());

    EXPECT_FALSE(ParseRecord<Record>(R"({"maybe":null})")->maybe.has_value());
}

TEST(Json, BadTextIsAnErrorNotAnException) {
    const char* bad[] = {"",    "{", "[1,2]", R"({"zeta":"nine"})", R"({"items":[{"count":"x"}]})",
                         "null"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const auto parsed = ParseRecord<Record>(text);
        EXPECT_FALSE(parsed.ok());
    }
    EXPECT_THAT(ParseRecord<Record>("[1]").error(), HasSubstr("must be a JSON object"));
}

TEST(Json, NestingTooDeepToCopyIsAnError) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THAT(ParseJson(deep).error(), HasSubstr("nested deeper than"));
    // Brackets inside a text are not nesting, and a document of ordinary depth still reads.
    const std::string quoted = "[\"" + std::string(1000, '[') + "\\\"\"]";
    EXPECT_TRUE(ParseJson(quoted).ok());
    EXPECT_TRUE(ParseJson(std::string(500, '[') + std::string(500, ']')).ok());
}

}  // namespace
}  // namespace engine
