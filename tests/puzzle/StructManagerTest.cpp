// Level and save records: their JSON forms and the checks that turn bad text into errors.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/StructManager.h"

namespace boltwise {
namespace {

// Feeds level and save texts to the parsers and checks the fields read, the text written back or
// the error returned. Good records go from text to record and back, and the compact form must
// match to the character, so this text keeps its keys in field order and has no spaces. Bad
// records come from tables of cases; number cases are templates that WithValue fills from
// kNotAnInt. An error must start with the name of its source and then give the place and value. A
// save carries its level in levelbase, and its board is checked against that level.
constexpr const char* kLevelText =
    R"({"no":7,"typeLevel":5,"valueMode":12,"sortStick":[],"data":[{"stick":[1,2,0,0]},)"
    R"({"stick":[2,1,0,0]},{"stick":[0,0,0,0]}],"nodesGenerated":40,"optimalMoves":9,)"
    R"("step":null})";

TEST(LevelRecord, CompactTextRoundTripsWithKeysInFieldOrder) {
    auto level = ParseLevel(kLevelText, "Level/Lv_7");
    ASSERT_TRUE(level) << level.error();
    EXPECT_EQ(level->no, 7);
    EXPECT_EQ(level->typeLevel, TypeLevel::Move);
    ASSERT_EQ(level->data.size(), 3u);
    EXPECT_EQ(level->data[1].stick, (std::vector<int>{2, 1, 0, 0}));
    // A null step reads as no value, and the comparison below shows that it is written as null
    // again.
    EXPECT_FALSE(level->step.has_value());
    EXPECT_EQ(LevelToJson(level.value()), kLevelText);
}

TEST(LevelRecord, IndentedFormReadsBackAndStepMayBeAbsentOrText) {
    Level level;
    level.no = 3;
    level.typeLevel = TypeLevel::Hiden;
    level.data = {{{1, 1}}, {{0, 0}}};
    level.step = "  \n1->2  ";
    const std::string indented = LevelToIndentedJson(level);
    // JSON escapes the line break inside step, so a raw one in this text can only come from the
    // indentation.
    EXPECT_NE(indented.find('\n'), std::string::npos);
    auto back = ParseLevel(indented, "indented");
    ASSERT_TRUE(back) << back.error();
    // Both records are compared through their compact text, which also shows that the spaces and
    // line break in step survived.
    EXPECT_EQ(LevelToJson(back.value()), LevelToJson(level));

    auto absent = ParseLevel(R"({"no":2,"data":[{"stick":[3,3,0,5]}]})", "short");
    ASSERT_TRUE(absent) << absent.error();
    EXPECT_FALSE(absent->step.has_value());
    EXPECT_EQ(absent->typeLevel, TypeLevel::None);
    // Counting stops at the first empty slot, so the 5 above the 0 is left out and the result is
    // 2.
    EXPECT_EQ(CountHopsInColumn(absent->data[0]), 2);
}

TEST(LevelRecord, NewLevelWritesZerosEmptyListsAndNullStep) {
    // A record nobody filled still writes its keys, with a null step rather than a missing one.
    EXPECT_EQ(LevelToJson(Level{}),
              R"({"no":0,"typeLevel":0,"valueMode":0,"sortStick":[],"data":[],)"
              R"("nodesGenerated":0,"optimalMoves":0,"step":null})");
}

TEST(LevelRecord, BadTextIsRejectedWithFileAndReason) {
    // The text starts with one slot and the loop adds kMaxStickCapacity more, so the column is
    // exactly one too tall. The expected 17 therefore stands for a limit of 16 and has to change
    // along with it.
    std::string tooTall = R"({"data":[{"stick":[1)";
    for (int slot = 1; slot <= kMaxStickCapacity; ++slot) {
        tooTall += ",1";
    }
    tooTall += "]}]}";
    // The fragment is only the part of the message that tells the cases apart. Colour codes run
    // from 0 to 12, so 13 and -1 are the nearest values outside the range.
    struct Case {
        std::string text;
        std::string fragment;
    } cases[] = {
        {R"({"no":1,"data":[{"stick":[1,2)", "not a level record"},
        {R"([1,2,3])", "not a level record"},
        {R"({"no":"one"})", "not a level record"},
        {R"({"data":[{"stick":[1,13]}]})", "column 0 slot 1 holds colour code 13"},
        {R"({"data":[{"stick":[0]},{"stick":[-1]}]})", "column 1 slot 0 holds colour code -1"},
        {tooTall, "column 0 has 17 slots"},
        {R"({"data":[{"stick":[1.5]}]})", "column 0 slot 0 holds colour code 1.5"},
        {R"({"data":[{"stick":[2,99999999999]}]})", "slot 1 holds colour code 99999999999"},
        {R"({"typeLevel":7,"data":[]})", "typeLevel 7 is not a level kind"},
        {R"({"typeLevel":-1,"data":[]})", "typeLevel -1 is not a level kind"},
    };
    for (const auto& c : cases) {
        auto level = ParseLevel(c.text, "Level/Lv_99");
        ASSERT_FALSE(level) << c.text;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file name.
        EXPECT_EQ(level.error().rfind("Level/Lv_99: ", 0), 0u) << level.error();
        EXPECT_NE(level.error().find(c.fragment), std::string::npos) << level.error();
    }
}

// Numbers an int cannot hold, as a designer's typo or a damaged file would have them.
const char* const kNotAnInt[] = {"1e30",       "-1e30",       "4294967297", "2.5",
                                 "2147483648", "-2147483649", R"("9")"};

// One number field to spoil. The path uses dots and square brackets with indexes from 0, and the
// text needs the word VALUE exactly where the number goes.
struct NumberField {
    const char* path;  // as the error names it
    const char* text;  // a record with VALUE where the number goes
};

// Only the first VALUE is replaced, and the match is case-sensitive, so the key valueMode is left
// alone. A template without the word makes replace throw std::out_of_range. The text is a copy, so
// one template serves all the values.
std::string WithValue(std::string text, const std::string& value) {
    return text.replace(text.find("VALUE"), 5, value);
}

TEST(LevelRecord, NumberAnIntCannotHoldIsRefusedWithFileFieldAndValue) {
    const NumberField fields[] = {
        {"no", R"({"no":VALUE,"data":[{"stick":[1,0]}]})"},
        {"typeLevel", R"({"typeLevel":VALUE,"data":[{"stick":[1,0]}]})"},
        {"valueMode", R"({"typeLevel":4,"valueMode":VALUE,"data":[{"stick":[1,0]}]})"},
        {"sortStick[1]", R"({"typeLevel":2,"sortStick":[1,VALUE],"data":[{"stick":[1,0]}]})"},
        {"nodesGenerated", R"({"nodesGenerated":VALUE,"data":[{"stick":[1,0]}]})"},
        {"optimalMoves", R"({"optimalMoves":VALUE,"data":[{"stick":[1,0]}]})"},
    };
    for (const auto& field : fields) {
        // Six fields with seven values each give 42 texts, and the trace below tells which one
        // failed.
        for (const char* value : kNotAnInt) {
            const std::string text = WithValue(field.text, value);
            SCOPED_TRACE(text);
            auto level = ParseLevel(text, "Level/Lv_9");
            ASSERT_FALSE(level);
            EXPECT_EQ(level.error().rfind("Level/Lv_9: ", 0), 0u) << level.error();
            // The value is parsed and dumped again so that it is spelled as the JSON library
            // prints it, which may differ from the table's 1e30. The text "9" keeps its quotes
            // this way. The closing semicolon marks the end of the value, so a longer number
            // cannot pass for a shorter one.
            const std::string named = std::string("field \"") + field.path + "\" holds " +
                                      engine::Json::parse(value).dump() + ";";
            EXPECT_NE(level.error().find(named), std::string::npos) << level.error();
        }
    }
    // The widest values an int holds still read.
    auto widest = ParseLevel(R"({"no":2147483647,"nodesGenerated":-2147483648,"data":[]})", "w");
    // These are the two ends of a 32-bit int; the table above holds the next number beyond each.
    ASSERT_TRUE(widest) << widest.error();
    EXPECT_EQ(widest->no, 2147483647);
}

TEST(LevelSaveRecord, NumberAnIntCannotHoldIsRefusedWithFieldAndValue) {
    // Fields of the inner level are named with levelbase in front. Some undo rows have no board at
    // all, yet the error must name the bad number, so numbers have to be checked before columns
    // are compared with the board. Here step is a number, while in a level it is text.
    const NumberField fields[] = {
        {"step", R"({"levelbase":{"data":[{"stick":[1,0]}]},"step":VALUE})"},
        {"sticks[0][1]", R"({"levelbase":{"data":[{"stick":[1,2]}]},"sticks":[[0,VALUE]]})"},
        {"listHopUndo[0].start", R"({"listHopUndo":[{"start":VALUE,"end":1,"count":1}]})"},
        {"listHopUndo[1].end", R"({"listHopUndo":[{},{"start":0,"end":VALUE,"count":1}]})"},
        {"listHopUndo[0].count", R"({"listHopUndo":[{"start":0,"end":1,"count":VALUE}]})"},
        {"levelbase.typeLevel", R"({"levelbase":{"typeLevel":VALUE,"data":[]}})"},
        {"levelbase.no", R"({"levelbase":{"no":VALUE,"data":[]}})"},
        {"levelbase.data[1].stick[0]",
         R"({"levelbase":{"data":[{"stick":[1,0]},{"stick":[VALUE,0]}]}})"},
    };
    for (const auto& field : fields) {
        for (const char* value : kNotAnInt) {
            const std::string text = WithValue(field.text, value);
            SCOPED_TRACE(text);
            auto save = ParseLevelSave(text);
            ASSERT_FALSE(save);
            // ParseLevelSave takes no file name, so its errors start with this fixed one.
            EXPECT_EQ(save.error().rfind("level_save: ", 0), 0u) << save.error();
            const std::string named = std::string("field \"") + field.path + "\" holds " +
                                      engine::Json::parse(value).dump() + ";";
            EXPECT_NE(save.error().find(named), std::string::npos) << save.error();
        }
    }
}

TEST(LevelRecord, ColourCodesAreOneAboveTypeHop) {
    // File code 0 is kept for an empty slot, which shifts the colours up by one: code 1 is TypeHop
    // 0 and code 12 is TypeHop 11.
    EXPECT_EQ(ColorCodeToTypeHop(1), TypeHop::BLUE2);
    EXPECT_EQ(ColorCodeToTypeHop(12), TypeHop::BLUE1);
    EXPECT_EQ(TypeHopToColorCode(TypeHop::RED), 2);
    const ColorHop looks = ColorHop::WithDefaultLooks();
    // Twelve colours and HIDDEN make 13 looks. Entry k must describe TypeHop k, so a new look
    // cannot be inserted out of order.
    ASSERT_EQ(looks.hopColor.size(), 13u);
    for (int k = 0; k <= 12; ++k) {
        EXPECT_EQ(static_cast<int>(looks.hopColor[k].typeHop), k);
    }
    EXPECT_EQ(looks.LookOf(TypeHop::HIDDEN).typeHop, TypeHop::HIDDEN);
}

TEST(LevelSaveRecord, RoundTripsAndRejectsValuesOutsideTheColourRange) {
    LevelSave save;
    save.levelbase.no = 4;
    save.levelbase.typeLevel = TypeLevel::Hiden;
    save.levelbase.data = {{{1, 2, 0}}, {{0, 0, 0}}};
    // These are TypeHop numbers, not file codes: column 0 is a concealed nut under BLUE2. The
    // concealed one is accepted because the level has code 1 in that slot.
    save.sticks = {{12, 0}, {1}};
    save.isUseHelp = true;
    save.listHopUndo = {HopUndo{0, 1, 1}};
    // A save keeps a fraction here, while the valueMode of a level must be a whole number.
    save.valueMode = 0.8;
    const std::string text = LevelSaveToJson(save);
    EXPECT_EQ(text.rfind(R"({"levelbase":{"no":4,"typeLevel":1,)", 0), 0u) << text;
    EXPECT_NE(
        text.find(R"("sticks":[[12,0],[1]],"isUseHelp":true,)"
                  R"("listHopUndo":[{"start":0,"end":1,"count":1}],"step":0,"valueMode":0.8})"),
        std::string::npos)
        << text;
    auto back = ParseLevelSave(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(LevelSaveToJson(back.value()), text);

    // The range ends at 12, the concealed nut, so 13 and -1 lie just outside. The third text puts
    // three nuts in a column whose level has two slots.
    EXPECT_FALSE(ParseLevelSave(R"({"levelbase":{"data":[{"stick":[1,0]}]},"sticks":[[13]]})"));
    EXPECT_FALSE(ParseLevelSave(R"({"levelbase":{"data":[{"stick":[1,0]}]},"sticks":[[-1]]})"));
    EXPECT_FALSE(ParseLevelSave(R"({"levelbase":{"data":[{"stick":[1,0]}]},"sticks":[[0,0,0]]})"));
    // A concealed nut must sit where the level has a nut to reveal it from.
    EXPECT_TRUE(ParseLevelSave(
        R"({"levelbase":{"typeLevel":1,"data":[{"stick":[1,2]}]},"sticks":[[12,1]]})"));
    // The column is tall enough for three nuts, but the level's slot 1 is empty, so the 12 there
    // has no colour to come back to.
    EXPECT_FALSE(ParseLevelSave(
        R"({"levelbase":{"typeLevel":1,"data":[{"stick":[1,0,0]}]},"sticks":[[0,12,1]]})"));
    // The second column is not in the level, as with a column added during play, so a concealed
    // nut in it has no source either.
    EXPECT_FALSE(ParseLevelSave(
        R"({"levelbase":{"typeLevel":1,"data":[{"stick":[1,2]}]},"sticks":[[0],[12,1]]})"));
    EXPECT_FALSE(ParseLevelSave("not json"));
    // The inner level goes through the colour check too, and its error carries the name of the
    // save.
    auto message = ParseLevelSave(R"({"levelbase":{"data":[{"stick":[14]}]}})");
    ASSERT_FALSE(message);
    EXPECT_NE(message.error().find("level_save: "), std::string::npos);
}

// A save that is well-formed JSON but breaks a rule of the board, with a part of the message
// expected for it.
struct RefusedSave {
    const char* text;
    const char* reason;
};

// Boards play never leaves, and undo records that would reach past the board: each is
// refused when read, so the game falls back to the level by number.
TEST(LevelSaveRecord, BoardsPlayNeverLeavesAreRefusedWithTheReason) {
    // Columns count from 0, so with two of them an end of 2 is already outside. The upper limit of
    // 2 nuts in the count messages fits the two slots of these columns. A concealed nut on top is
    // refused even when the level could supply its colour.
    const RefusedSave cases[] = {
        {R"({"levelbase":{"typeLevel":1,"data":[{"stick":[1,1]},{"stick":[0,0]}]},)"
         R"("sticks":[[12,12],[]]})",
         "column 0 slot 1 holds a concealed nut on top of its column"},
        {R"({"levelbase":{"typeLevel":1,"data":[{"stick":[2,1]}]},"sticks":[[12]]})",
         "column 0 slot 0 holds a concealed nut on top of its column"},
        {R"({"levelbase":{"typeLevel":0,"data":[{"stick":[1,2]}]},"sticks":[[12,1]]})",
         "column 0 slot 0 holds a concealed nut, but the level (typeLevel 0) is not a hidden"},
        {R"({"levelbase":{"typeLevel":5,"data":[{"stick":[1,2]}]},"sticks":[[12,1]]})",
         "(typeLevel 5) is not a hidden level"},
        {R"({"levelbase":{"data":[{"stick":[1,0]},{"stick":[0,0]}]},"sticks":[[1],[]],)"
         R"("listHopUndo":[{"start":-1,"end":1,"count":1}]})",
         "listHopUndo[0].start is column -1; the board has 2 columns"},
        {R"({"levelbase":{"data":[{"stick":[1,0]},{"stick":[0,0]}]},"sticks":[[1],[]],)"
         R"("listHopUndo":[{"start":0,"end":1,"count":1},{"start":0,"end":2,"count":1}]})",
         "listHopUndo[1].end is column 2; the board has 2 columns"},
        {R"({"levelbase":{"data":[{"stick":[1,0]},{"stick":[0,0]}]},"sticks":[[1],[]],)"
         R"("listHopUndo":[{"start":1,"end":1,"count":1}]})",
         "listHopUndo[0] moves nuts from column 1 onto itself"},
        {R"({"levelbase":{"data":[{"stick":[1,0]},{"stick":[0,0]}]},"sticks":[[1],[]],)"
         R"("listHopUndo":[{"start":0,"end":1,"count":0}]})",
         "listHopUndo[0].count is 0; a move carries 1 to 2 nuts"},
        {R"({"levelbase":{"data":[{"stick":[1,0]},{"stick":[0,0]}]},"sticks":[[1],[]],)"
         R"("listHopUndo":[{"start":0,"end":1,"count":3}]})",
         "listHopUndo[0].count is 3; a move carries 1 to 2 nuts"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.text);
        auto save = ParseLevelSave(refused.text);
        ASSERT_FALSE(save);
        EXPECT_EQ(save.error().rfind("level_save: ", 0), 0u) << save.error();
        EXPECT_NE(save.error().find(refused.reason), std::string::npos) << save.error();
    }
}

TEST(LevelSaveRecord, UndoRecordsWithinTheBoardRead) {
    // A count of 2 is the most these columns allow. It is accepted although the board holds a
    // single nut, so the count is held against the size of a column and not against the nuts
    // present.
    auto save = ParseLevelSave(
        R"({"levelbase":{"data":[{"stick":[1,0]},{"stick":[0,0]}]},"sticks":[[],[1]],)"
        R"("listHopUndo":[{"start":0,"end":1,"count":2},{"start":1,"end":0,"count":1}]})");
    ASSERT_TRUE(save) << save.error();
    EXPECT_EQ(save->listHopUndo.size(), 2u);
}

}  // namespace
}  // namespace boltwise
