// JSON records: field order kept, missing keys keep defaults, optionals written as null.
#include "engine/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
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
    // The quotes inside the text must come out escaped, or the written record could not be parsed
    // again.
    record.alpha = "text \"quoted\"";
    // The number is written in its short form, 0.8, and not with the trailing digits of its binary
    // value.
    record.money = 0.8;
    record.items = {{2, true}, {5, false}};
    const std::string text = ToJsonText(record);
    EXPECT_EQ(text, R"({"zeta":9,"alpha":"text \"quoted\"","money":0.8,"maybe":null,)"
                    R"("items":[{"count":2,"ads":true},{"count":5,"ads":false}]})");

    const auto parsed = ParseRecord<Record>(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // Record has no equality operator, so writing it again and comparing the texts checks all its
    // fields at once.
    EXPECT_EQ(ToJsonText(parsed.value()), text);
    EXPECT_FALSE(parsed->maybe.has_value());
}

TEST(Json, MissingKeysKeepDefaultsAndNullOrValueFillsAnOptional) {
    // The text lacks zeta, money and items, which keep the values from the struct, and the key
    // that no field knows is ignored.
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
    // The inputs fail at different stages: the empty text and the lone brace do not parse, the
    // list and null are valid JSON but not objects, and the other two hold text where a number
    // belongs, once inside a nested record.
    const char* bad[] = {"",    "{", "[1,2]", R"({"zeta":"nine"})", R"({"items":[{"count":"x"}]})",
                         "null"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const auto parsed = ParseRecord<Record>(text);
        EXPECT_FALSE(parsed.ok());
    }
    EXPECT_THAT(ParseRecord<Record>("[1]").error(), HasSubstr("must be a JSON object"));
}

// The fixed underlying type gives a field of this kind a definite 32-bit range to check a number
// against.
enum class Kind : std::int32_t { Plain = 0, Other = 1 };

struct Cell {
    std::vector<int> slots;
};
// The checked form of the macro refuses a value that does not fit its field and names the path to
// it, as the tests below show.
BW_JSON_CHECKED_RECORD(Cell, slots)

struct Checked {
    int number = 0;
    Kind kind = Kind::Plain;
    // A narrow unsigned field has its own limits, 0 to 255, which differ from those of int on both
    // sides.
    std::uint8_t small = 0;
    std::vector<Cell> cells;
    // A list within a list makes the error path carry two indexes, as in grid[1][2].
    std::vector<std::vector<int>> grid;
    std::optional<int> maybe;
    std::string text;
};
BW_JSON_CHECKED_RECORD(Checked, number, kind, small, cells, grid, maybe, text)

TEST(CheckedJson, WholeNumbersAtTheLimitsOfTheirFieldRead) {
    // Each number sits exactly on a limit: the lowest and highest int and the highest 8-bit value.
    // A range check that is off by one would refuse one of them.
    const auto parsed = ParseRecord<Checked>(
        R"({"number":-2147483648,"kind":1,"small":255,"cells":[{"slots":[2147483647]}],)"
        R"("grid":[[0],[-7]],"maybe":null,"text":"x"})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->number, -2147483648);
    EXPECT_EQ(parsed->kind, Kind::Other);
    EXPECT_EQ(parsed->small, 255);
    EXPECT_EQ(parsed->cells.at(0).slots, std::vector<int>{2147483647});
    EXPECT_EQ(parsed->grid, (std::vector<std::vector<int>>{{0}, {-7}}));
    EXPECT_FALSE(parsed->maybe.has_value());
    // Writing must give back the same text, so the enum goes out as its number and the 8-bit field
    // as a number, not as a character.
    EXPECT_EQ(ToJsonText(parsed.value()),
              R"({"number":-2147483648,"kind":1,"small":255,"cells":[{"slots":[2147483647]}],)"
              R"("grid":[[0],[-7]],"maybe":null,"text":"x"})");
}

// The library would cast these into the field: undefined for 1e30, 1 for 4294967297.
TEST(CheckedJson, ValueTheFieldCannotHoldIsRefusedWithFieldAndValue) {
    // The integers 2147483648, -2147483649, 256 and -1 each lie one step outside their field's
    // range. Text and true are refused and not converted, even when the text is "7".
    struct Case {
        const char* text;
        // This is only a part of the message, so most cases give just the path and the value.
        // Indexes count from zero: in the slots case the bad number is the second slot of the
        // second cell, hence cells[1].slots[1].
        const char* message;
    } cases[] = {
        {R"({"number":1e30})", R"(field "number" holds 1e+30; expected a whole number from )"
                               R"(-2147483648 to 2147483647)"},
        {R"({"number":-1e30})", R"(field "number" holds -1e+30;)"},
        {R"({"number":2147483648})", R"(field "number" holds 2147483648;)"},
        {R"({"number":-2147483649})", R"(field "number" holds -2147483649;)"},
        {R"({"number":2.5})", R"(field "number" holds 2.5;)"},
        {R"({"number":"7"})", R"(field "number" holds "7";)"},
        {R"({"number":true})", R"(field "number" holds true;)"},
        {R"({"kind":4294967297})", R"(field "kind" holds 4294967297;)"},
        {R"({"small":256})", R"(field "small" holds 256; expected a whole number from 0 to 255)"},
        {R"({"small":-1})", R"(field "small" holds -1;)"},
        {R"({"maybe":1e30})", R"(field "maybe" holds 1e+30;)"},
        {R"({"cells":[{"slots":[1]},{"slots":[0,1e30]}]})",
         R"(field "cells[1].slots[1]" holds 1e+30;)"},
        {R"({"grid":[[0],[1,2,9999999999]]})", R"(field "grid[1][2]" holds 9999999999;)"},
        {R"({"grid":[[0],5]})", R"(field "grid[1]" holds 5; expected a list)"},
        {R"({"cells":[7]})", R"(field "cells[0]" holds 7; Cell must be a JSON object)"},
        {R"({"text":5})", R"(field "text" holds 5; type must be string, but is number)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseRecord<Checked>(c.text);
        ASSERT_FALSE(parsed.ok());
        EXPECT_THAT(parsed.error(), HasSubstr(c.message));
    }
}

TEST(CheckedJson, LongValueIsCutShortInTheMessage) {
    // The value is 5000 characters long, but the message must stay below 300 and still show how
    // the value begins.
    const std::string text = R"({"number":")" + std::string(5000, 'a') + R"("})";
    const auto parsed = ParseRecord<Checked>(text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_LT(parsed.error().size(), 300u);
    EXPECT_THAT(parsed.error(), HasSubstr(R"(field "number" holds "aaaa)"));
}

TEST(Json, NestingTooDeepToCopyIsAnError) {
    // The brackets balance, so this is valid JSON and only its depth can be the reason for the
    // refusal.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THAT(ParseJson(deep).error(), HasSubstr("nested deeper than"));
    // Brackets inside a text are not nesting, and a document of ordinary depth still reads.
    const std::string quoted = "[\"" + std::string(1000, '[') + "\\\"\"]";
    // The text also holds an escaped quote after its brackets; a depth count that took it for the
    // end of the text would misread what follows.
    EXPECT_TRUE(ParseJson(quoted).ok());
    // A depth of 500 has to stay within the limit, so lowering the limit below that breaks this
    // test.
    EXPECT_TRUE(ParseJson(std::string(500, '[') + std::string(500, ']')).ok());
}

}  // namespace
}  // namespace engine
