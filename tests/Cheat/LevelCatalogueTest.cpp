// The catalogue generator: kinds by level number, creative rows, deals and generated levels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Cheat/CreativeLayout.h"
#include "Cheat/LevelCatalogue.h"
#include "Cheat/LevelRecipe.h"
#include "Cheat/LevelText.h"

namespace boltwise {
namespace {

using ::testing::ElementsAre;

// Among these cases the numbers ending in 3 or 8 take turns in steps of five: 8 move, 13 hidden,
// 18 special, 23 timed, then 28 is move again. 5098 is 18 + 254 * 20 and so special. Where two
// markers meet on one number, the side notes say which one wins.
TEST(LevelRecipeKind, FollowsTheMarkersOfTheHomeRoad) {
    const std::map<int, TypeLevel> cases = {
        {1, TypeLevel::None},          {5, TypeLevel::None},  // chest
        {8, TypeLevel::Move},          {10, TypeLevel::None},
        {13, TypeLevel::Hiden},        {17, TypeLevel::Hard},
        {18, TypeLevel::SpecialLevel}, {20, TypeLevel::None},  // chest
        {22, TypeLevel::Hard},         {23, TypeLevel::Time},
        {28, TypeLevel::Move},         {30, TypeLevel::None},  // background
        {33, TypeLevel::Hiden},        {38, TypeLevel::SpecialLevel},
        {43, TypeLevel::Time},         {45, TypeLevel::None},  // background before step
        {48, TypeLevel::Move},         {65, TypeLevel::None},  // chest before hard
        {5097, TypeLevel::Hard},       {5098, TypeLevel::SpecialLevel},
    };
    for (const auto& [number, kind] : cases) {
        EXPECT_EQ(KindForNumber(number), kind) << number;
    }
}

// The base curve may stay level but must not fall from one number to the next. The recipes add
// random draws to it, so they are only held to the board's limits.
TEST(LevelRecipeCurve, RisesAndStaysWithinTheBoard) {
    EXPECT_EQ(BaseColors(1), 2.0);
    for (int n = 2; n <= kCatalogueLevels; ++n) {
        EXPECT_GE(BaseColors(n), BaseColors(n - 1)) << n;
    }
    for (auto folder : {CatalogueFolder::Level, CatalogueFolder::LevelHard}) {
        // Takes every seventh number, 1, 8, 15 and so on, in both folders.
        for (int n = 1; n <= kCatalogueLevels; n += 7) {
            // Seeding with the level number makes a failing recipe repeatable on its own, without
            // the draws of the levels before it.
            engine::Random random(static_cast<std::uint64_t>(n));
            const LevelRecipe recipe = RecipeFor(folder, n, random);
            EXPECT_GE(recipe.colors, 2) << n;
            EXPECT_LE(recipe.colors, kMaxColors) << n;
            EXPECT_GE(recipe.empties, 1) << n;
            // Each colour fills one column, so colours and empty columns together must fit on the
            // board.
            EXPECT_LE(recipe.colors + recipe.empties, kMaxColumns) << n;
            EXPECT_GE(recipe.capacity, 3) << n;
            EXPECT_LE(recipe.capacity, 6) << n;
        }
    }
}

TEST(CreativeRows, EverySplitIsPlacedByTheBoardLayout) {
    engine::Random random(3);
    for (int columns = 1; columns <= kMaxColumns; ++columns) {
        std::set<std::size_t> rowCounts;
        // 200 draws for each column count. Each split must be placeable, and the number of rows is
        // noted to see whether the shape varies.
        for (int draw = 0; draw < 200; ++draw) {
            const auto rows = RandomCreativeRows(columns, random);
            ASSERT_TRUE(IsPlaceableCreativeRows(rows, columns)) << columns;
            rowCounts.insert(rows.size());
        }
        // One or two columns leave little to vary, so a second row count is asked for from three
        // columns up.
        if (columns >= 3) {
            EXPECT_GT(rowCounts.size(), 1u) << "always the same shape for " << columns;
        }
    }
}

// The rows must add up to the column count, as 4 + 3 = 7 does. Rows of four are accepted and five
// refused, and six rows are accepted and seven refused. An empty list is refused for zero columns
// even though the sum matches.
TEST(CreativeRows, PlaceableShapes) {
    EXPECT_TRUE(IsPlaceableCreativeRows({4, 3}, 7));
    EXPECT_TRUE(IsPlaceableCreativeRows({2, 2, 2, 2, 2, 4}, 14));
    EXPECT_FALSE(IsPlaceableCreativeRows({3, 3}, 7));                 // a column left out
    EXPECT_FALSE(IsPlaceableCreativeRows({5, 2}, 7));                 // too wide a row
    EXPECT_FALSE(IsPlaceableCreativeRows({2, 0, 2}, 4));              // an empty row
    EXPECT_FALSE(IsPlaceableCreativeRows({1, 1, 1, 1, 1, 1, 1}, 7));  // too many rows
    EXPECT_FALSE(IsPlaceableCreativeRows({}, 0));
}

// Five colours and two empty columns make seven columns, each as high as the capacity of 5.
TEST(DealLevel, FillsTheFirstColumnsWithOneColumnOfEachColour) {
    LevelRecipe recipe;
    recipe.no = 77;
    recipe.colors = 5;
    recipe.capacity = 5;
    recipe.empties = 2;
    engine::Random random(9);
    const Level level = DealLevel(recipe, random);
    EXPECT_EQ(level.no, 77);
    ASSERT_EQ(level.data.size(), 7u);
    std::map<int, int> counts;
    for (std::size_t c = 0; c < level.data.size(); ++c) {
        const auto& stick = level.data[c].stick;
        ASSERT_EQ(stick.size(), 5u);
        for (int code : stick) {
            // The first five columns must be full and the last two empty, with no column partly
            // filled.
            EXPECT_EQ(code == 0, c >= 5);
            if (code != 0) {
                EXPECT_GE(code, 1);
                // The codes may be any five of the possible colours, not necessarily 1 to 5, so
                // the test checks their range and afterwards how many there are.
                EXPECT_LE(code, kMaxColors);
                ++counts[code];
            }
        }
    }
    EXPECT_EQ(counts.size(), 5u);
    for (const auto& [code, count] : counts) {
        // As many nuts as a column is high, so each colour can end up filling exactly one.
        EXPECT_EQ(count, 5) << code;
    }
}

TEST(GenerateCatalogueLevel, TheFirstLevelIsAShortLessonWithTheSolversFigures) {
    auto generated = GenerateCatalogueLevel(CatalogueFolder::Level, 1, 11, 0);
    ASSERT_TRUE(generated.ok()) << generated.error();
    const Level& level = generated->level;
    EXPECT_EQ(level.no, 1);
    EXPECT_EQ(level.typeLevel, TypeLevel::None);
    // A recipe has at least two colours and one empty column, so three columns is the smallest
    // board there is.
    EXPECT_EQ(level.data.size(), 3u);
    EXPECT_GE(level.optimalMoves, 3);
    EXPECT_LE(level.optimalMoves, 5);
    EXPECT_GT(level.nodesGenerated, 1);
    ASSERT_TRUE(level.step.has_value());

    // The file keeps the dealt colours; the figures are those of a solver seeded by the layout.
    GameSolver solver(SolverSeed(level));
    // Solving the finished level again must repeat all three figures. The seed comes from the
    // layout, so anyone holding the file can reproduce them without knowing the generator's seed
    // or salt.
    auto again = solver.Solve(level);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->optimalMoves, level.optimalMoves);
    EXPECT_EQ(again->nodesGenerated, level.nodesGenerated);
    EXPECT_EQ(again->step, level.step);
}

TEST(GenerateCatalogueLevel, DependsOnlyOnSeedLevelAndSalt) {
    auto first = GenerateCatalogueLevel(CatalogueFolder::Level, 23, 5, 0);
    auto again = GenerateCatalogueLevel(CatalogueFolder::Level, 23, 5, 0);
    auto salted = GenerateCatalogueLevel(CatalogueFolder::Level, 23, 5, 1);
    auto hard = GenerateCatalogueLevel(CatalogueFolder::LevelHard, 23, 5, 0);
    ASSERT_TRUE(first.ok() && again.ok() && salted.ok() && hard.ok());
    // Equal arguments must give the same file text, character for character.
    EXPECT_EQ(LevelToToolText(first->level), LevelToToolText(again->level));
    // The keys are compared instead of the texts because a key ignores colour names. A level that
    // differed just in its colours would still count as the same.
    EXPECT_NE(CanonicalKey(first->level), CanonicalKey(salted->level));
    EXPECT_NE(CanonicalKey(first->level), CanonicalKey(hard->level));
    // Number 23 is a timed level in the normal folder, but in LevelHard the folder decides the
    // kind.
    EXPECT_EQ(hard->level.typeLevel, TypeLevel::Hard);
}

// 43 is timed and 48 is a move level by number. The budgets follow the same rule as the batch that
// adds solutions: 90 for time, the optimal count plus 3 for moves.
TEST(GenerateCatalogueLevel, TimedAndMoveLevelsCarryTheirBudgets) {
    auto timed = GenerateCatalogueLevel(CatalogueFolder::Level, 43, 5, 0);
    auto moves = GenerateCatalogueLevel(CatalogueFolder::Level, 48, 5, 0);
    ASSERT_TRUE(timed.ok() && moves.ok());
    EXPECT_EQ(timed->level.typeLevel, TypeLevel::Time);
    EXPECT_EQ(timed->level.valueMode, 90);
    EXPECT_EQ(moves->level.typeLevel, TypeLevel::Move);
    EXPECT_EQ(moves->level.valueMode, moves->level.optimalMoves + 3);
}

TEST(GenerateCatalogueLevel, CreativeLevelsGetRowsForEveryColumn) {
    int creative = 0;
    // Goes through the numbers from 20 and stops at the third creative level, or at 79.
    for (int n = 20; n < 80 && creative < 3; ++n) {
        // Only numbers without a kind of their own can turn out creative, so the others are passed
        // over before the costly generation.
        if (KindForNumber(n) != TypeLevel::None) {
            continue;
        }
        auto generated = GenerateCatalogueLevel(CatalogueFolder::Level, n, 5, 0);
        ASSERT_TRUE(generated.ok());
        const Level& level = generated->level;
        if (level.typeLevel == TypeLevel::CreativeLevel) {
            ++creative;
            // The rows must cover exactly the columns the level has, empty ones included.
            EXPECT_TRUE(
                IsPlaceableCreativeRows(level.sortStick, static_cast<int>(level.data.size())))
                << n;
        } else {
            EXPECT_TRUE(level.sortStick.empty()) << n;
        }
    }
    // Without this the test would pass even if no creative level had been generated.
    EXPECT_GT(creative, 0);
}

// renamed turns 1 into 7 and 2 into 3 and keeps every position, so its key is the same. other has
// as many nuts of each colour but arranges them differently, so its key must differ.
TEST(CanonicalKey, IgnoresColourNamesOnly) {
    Level a;
    a.data = {Data{{1, 2, 1, 2}}, Data{{2, 1, 2, 1}}, Data{{0, 0, 0, 0}}};
    Level renamed = a;
    renamed.data = {Data{{7, 3, 7, 3}}, Data{{3, 7, 3, 7}}, Data{{0, 0, 0, 0}}};
    Level other = a;
    other.data = {Data{{1, 1, 2, 2}}, Data{{2, 2, 1, 1}}, Data{{0, 0, 0, 0}}};
    EXPECT_EQ(CanonicalKey(a), CanonicalKey(renamed));
    EXPECT_NE(CanonicalKey(a), CanonicalKey(other));
}

TEST(LevelToolText, KeepsEachColumnOnOneLineAndReadsBack) {
    Level level;
    level.no = 4;
    level.typeLevel = TypeLevel::CreativeLevel;
    level.sortStick = {2, 1};
    level.data = {Data{{1, 2, 0}}, Data{{2, 1, 0}}, Data{{0, 0, 0}}};
    // Leading and trailing blanks and a line break. The text must keep the blanks and write the
    // break as \n, so that the step stays on one line of the file.
    level.step = "  \n1->3  ";
    const std::string text = LevelToToolText(level);
    EXPECT_EQ(text,
              "{\n"
              "    \"no\": 4,\n"
              "    \"typeLevel\": 2,\n"
              "    \"valueMode\": 0,\n"
              "    \"sortStick\": [2, 1],\n"
              "    \"data\": [\n"
              "        {\"stick\": [1, 2, 0]},\n"
              "        {\"stick\": [2, 1, 0]},\n"
              "        {\"stick\": [0, 0, 0]}\n"
              "    ],\n"
              "    \"nodesGenerated\": 0,\n"
              "    \"optimalMoves\": 0,\n"
              "    \"step\": \"  \\n1->3  \"\n"
              "}\n");
    auto back = ParseLevel(text, "written");
    ASSERT_TRUE(back.ok());
    // Writing, reading and writing again must give the same text, so no field is lost or reordered
    // on the way.
    EXPECT_EQ(LevelToToolText(back.value()), text);
}

}  // namespace
}  // namespace boltwise
