// The committed level catalogue under resources/: every file re-read and held to the rules
// the game and the solver rely on, the solutions replayed, and a sample solved again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "Cheat/CreativeLayout.h"
#include "Cheat/GameSolver.h"
#include "Cheat/LevelCatalogue.h"
#include "Cheat/LevelRecipe.h"
#include "Cheat/LevelText.h"
#include "engine/Resources.h"
#include "puzzle/StructManager.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;

// The directory comes from a macro set by the build, so the tests find the files whatever
// directory they are run from.
const fs::path kResources = BOLTWISE_RESOURCES_DIR;
constexpr int kLevels = 5100;
constexpr int kHardLevels = 2500;

// Both folders as read from disk. A file that fails still takes up its place in the list, so the
// problems must be checked to be empty before the levels are relied on.
struct Catalogue {
    std::vector<Level> levels;  // levels[n - 1] is Level/Lv_n
    std::vector<Level> hard;
    std::vector<std::string> problems;  // files that are missing or do not parse
};

std::vector<Level> LoadFolder(const char* folder, int count, std::vector<std::string>& problems) {
    std::vector<Level> levels;
    for (int n = 1; n <= count; ++n) {
        const std::string file = std::string(folder) + "/Lv_" + std::to_string(n) + ".txt";
        auto text = engine::ReadTextFile(kResources / file);
        // A read error is turned into an Expected<Level> as well, so a missing file and one that
        // does not parse go through the same branch below.
        auto level = text ? ParseLevel(text.value(), file)
                          : engine::Expected<Level>(engine::Error{text.error()});
        if (!level) {
            problems.push_back(file + ": " + level.error());
            // An empty level holds the place of the failed one, so that index n - 1 still belongs
            // to Lv_n for all the files after it.
            levels.emplace_back();
        } else {
            levels.push_back(std::move(level.value()));
        }
    }
    return levels;
}

const Catalogue& TheCatalogue() {
    // A function-local static is built on the first call and then shared, so the 7600 files are
    // read and parsed once for all the tests in this process.
    static const Catalogue catalogue = [] {
        Catalogue c;
        c.levels = LoadFolder("Level", kLevels, c.problems);
        c.hard = LoadFolder("LevelHard", kHardLevels, c.problems);
        return c;
    }();
    return catalogue;
}

struct Shape {
    int colors = 0;
    int capacity = 0;
    int empties = 0;
};

// Works out the measures the rules and the difficulty checks compare. The capacity is the tallest
// column, so columns of unequal height show up against it in BrokenRules(). For {1, 2}, {2, 1},
// {0, 0} the result is 2 colours, capacity 2 and 1 empty column.
Shape ShapeOf(const Level& level) {
    Shape shape;
    std::set<int> colors;
    for (const auto& column : level.data) {
        shape.capacity = std::max(shape.capacity, static_cast<int>(column.stick.size()));
        bool empty = true;
        for (int code : column.stick) {
            if (code != 0) {
                colors.insert(code);
                empty = false;
            }
        }
        shape.empties += empty ? 1 : 0;
    }
    shape.colors = static_cast<int>(colors.size());
    return shape;
}

// What the solver assumes and the game needs, as one message per broken rule.
std::vector<std::string> BrokenRules(const Level& level) {
    std::vector<std::string> broken;
    const Shape shape = ShapeOf(level);
    if (level.data.empty() || level.data.size() > 14) {
        broken.push_back("needs 1 to 14 columns");
    }
    if (shape.colors < 2 || shape.colors > 12) {
        broken.push_back("needs 2 to 12 colours");
    }
    if (shape.empties < 1) {
        broken.push_back("has no empty column");
    }
    std::map<int, int> counts;
    bool seenEmpty = false;
    for (const auto& column : level.data) {
        if (static_cast<int>(column.stick.size()) != shape.capacity) {
            broken.push_back("columns of different heights");
        }
        const auto zeros = std::count(column.stick.begin(), column.stick.end(), 0);
        // A column must have no zeros or nothing but zeros. The size is cast because std::count
        // returns a signed number.
        if (zeros != 0 && zeros != static_cast<long>(column.stick.size())) {
            broken.push_back("a column neither full nor empty");
        }
        // Filled columns come first: once a column with a zero has gone by, a full one after it
        // breaks the order. The flag is updated after this test, so a column is compared only with
        // those before it.
        if (zeros == 0 && seenEmpty) {
            broken.push_back("a filled column after an empty one");
        }
        seenEmpty = seenEmpty || zeros != 0;
        for (int code : column.stick) {
            // Zero is a free slot and is not counted. A code outside 0 to 12 is reported here and
            // left out of the counts, so it does not also raise a message about its number of
            // nuts.
            if (code < 0 || code > 12) {
                broken.push_back("colour code " + std::to_string(code));
            } else if (code != 0) {
                ++counts[code];
            }
        }
    }
    for (const auto& [code, count] : counts) {
        // Each colour must fill exactly one column, so with capacity 4 it has to appear four
        // times; with any other number the board could not end sorted.
        if (count != shape.capacity) {
            broken.push_back("colour " + std::to_string(code) + " appears " +
                             std::to_string(count) + " times");
        }
    }
    return broken;
}

// Plays the solution with the game's rules: a move carries as much of the top run as fits,
// onto an empty column or the same colour. Returns an empty string when it sorts the board.
std::string ReplayFails(const Level& level) {
    if (!level.step) {
        return "no solution text";
    }
    std::vector<std::vector<int>> columns;
    std::size_t capacity = 0;
    for (const auto& column : level.data) {
        std::vector<int> nuts;
        for (int code : column.stick) {
            // Columns are listed from the bottom up, so the first zero means the rest is free. The
            // copy holds nuts only, which lets back() be the top nut and size() the fill height.
            if (code == 0) {
                break;
            }
            nuts.push_back(code);
        }
        columns.push_back(nuts);
        capacity = std::max(capacity, column.stick.size());
    }
    // Matches moves such as "3->1" wherever they stand in the text and passes over whatever is
    // between them. It is static so that the expression is compiled once and not for every level.
    static const std::regex move(R"((\d+)->(\d+))");
    int moves = 0;
    for (std::sregex_iterator it(level.step->begin(), level.step->end(), move), end; it != end;
         ++it) {
        // Columns are numbered from 1 in the text and from 0 here. A column 0 wraps round to a
        // huge unsigned number, which the range check below catches.
        const std::size_t from = std::stoul((*it)[1]) - 1;
        const std::size_t to = std::stoul((*it)[2]) - 1;
        ++moves;
        if (from >= columns.size() || to >= columns.size() || from == to) {
            return "move " + it->str() + " names no column";
        }
        auto& source = columns[from];
        auto& target = columns[to];
        // The order matters: the source is known to hold a nut, and the target is tested for being
        // empty, before either back() is read.
        if (source.empty() || target.size() == capacity ||
            (!target.empty() && target.back() != source.back())) {
            return "move " + std::to_string(moves) + " (" + it->str() + ") is not allowed";
        }
        std::size_t run = 1;
        while (run < source.size() && source[source.size() - 1 - run] == source.back()) {
            ++run;
        }
        // The number to carry is fixed before the loop changes either column. With capacity 4,
        // source {1, 2, 2, 2} and target {2, 2}, the run is 3 but only 2 fit, leaving {1, 2} and
        // {2, 2, 2, 2}.
        for (std::size_t k = std::min(run, capacity - target.size()); k > 0; --k) {
            target.push_back(source.back());
            source.pop_back();
        }
    }
    // This ties the stored number to the stored text. It does not show that no shorter solution
    // exists; the sample solved again further down compares the number with the solver's.
    if (moves != level.optimalMoves) {
        return "solution has " + std::to_string(moves) + " moves, optimalMoves says " +
               std::to_string(level.optimalMoves);
    }
    for (const auto& column : columns) {
        // A column may be empty; otherwise it must be both full and of one colour, so a colour
        // split over two columns fails even though neither part is mixed.
        if (!column.empty() && (column.size() != capacity ||
                                std::count(column.begin(), column.end(), column.front()) !=
                                    static_cast<long>(capacity))) {
            return "the board is not sorted after the solution";
        }
    }
    return {};
}

// The list is taken by value, so sorting leaves the caller's order alone, and it must not be
// empty. An even count averages the middle two, with 2.0 keeping the half: {9, 4, 7, 6} gives 6.5.
double Median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

TEST(Catalogue, ManifestRecordsSeedAndGeneratorVersion) {
    auto text = engine::ReadTextFile(kResources / "catalogue.json");
    ASSERT_TRUE(text.ok()) << text.error();
    auto manifest = engine::ParseRecord<CatalogueManifest>(text.value());
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    // The file is compared with the constant built into the generator, so raising that constant
    // without writing the catalogue anew fails here.
    EXPECT_EQ(manifest->version, kCatalogueGeneratorVersion);
    EXPECT_EQ(manifest->levels, kLevels);
    EXPECT_EQ(manifest->hardLevels, kHardLevels);
    EXPECT_NE(manifest->seed, 0);
}

TEST(Catalogue, EveryLevelKeepsTheBoardRules) {
    const Catalogue& catalogue = TheCatalogue();
    // Checked first because the empty levels that stand in for failed files would break nearly
    // every rule below. The message is evaluated only on failure, so front() is not called on an
    // empty list.
    ASSERT_TRUE(catalogue.problems.empty()) << catalogue.problems.front();
    int failures = 0;
    auto check = [&](const char* folder, const std::vector<Level>& levels) {
        // The count is shared by both folders and stops the run at about ten reports, so one
        // systematic fault does not print thousands. A level already begun is still reported in
        // full.
        for (std::size_t i = 0; i < levels.size() && failures < 10; ++i) {
            const Level& level = levels[i];
            const std::string name = std::string(folder) + "/Lv_" + std::to_string(i + 1);
            EXPECT_EQ(level.no, static_cast<int>(i + 1)) << name;
            for (const auto& rule : BrokenRules(level)) {
                ADD_FAILURE() << name << ": " << rule;
                ++failures;
            }
            if (const std::string replay = ReplayFails(level); !replay.empty()) {
                ADD_FAILURE() << name << ": " << replay;
                ++failures;
            }
            EXPECT_GE(level.nodesGenerated, 1) << name;
        }
    };
    check("Level", catalogue.levels);
    check("LevelHard", catalogue.hard);
}

TEST(Catalogue, KindsFollowTheLevelMarkers) {
    const Catalogue& catalogue = TheCatalogue();
    ASSERT_TRUE(catalogue.problems.empty());
    int plain = 0, creative = 0;
    for (int n = 1; n <= kLevels; ++n) {
        const Level& level = catalogue.levels[static_cast<std::size_t>(n - 1)];
        const TypeLevel expected = KindForNumber(n);
        if (expected == TypeLevel::None) {
            // Creative levels are counted here too, since they take the place of plain ones. That
            // makes the bounds at the end of the test a share: more than a sixth and less than
            // half of these numbers are creative.
            ++plain;
            EXPECT_TRUE(level.typeLevel == TypeLevel::None ||
                        level.typeLevel == TypeLevel::CreativeLevel)
                << n;
        } else {
            EXPECT_EQ(level.typeLevel, expected) << n;
        }
        if (level.typeLevel == TypeLevel::CreativeLevel) {
            ++creative;
            EXPECT_TRUE(
                IsPlaceableCreativeRows(level.sortStick, static_cast<int>(level.data.size())))
                << n;
        } else {
            EXPECT_TRUE(level.sortStick.empty()) << n;
        }
        // The counter a level starts with: 90 for a timed one, three moves to spare over the
        // stored solution for a counted one (12 gives 15), and 0 for the other kinds.
        const int budget = level.typeLevel == TypeLevel::Time   ? 90
                           : level.typeLevel == TypeLevel::Move ? level.optimalMoves + 3
                                                                : 0;
        EXPECT_EQ(level.valueMode, budget) << n;
    }
    EXPECT_GT(creative, plain / 6);
    EXPECT_LT(creative, plain / 2);
    for (const Level& level : catalogue.hard) {
        EXPECT_EQ(level.typeLevel, TypeLevel::Hard) << level.no;
    }
}

TEST(Catalogue, NoTwoLevelsAreTheSame) {
    const Catalogue& catalogue = TheCatalogue();
    ASSERT_TRUE(catalogue.problems.empty());
    // Maps each board's key to the first level that had it, so a failure can name both. The map
    // serves both folders, so a hard level may not repeat one from the main road either.
    std::map<std::string, std::string> seen;
    auto add = [&](const char* folder, const std::vector<Level>& levels) {
        for (const Level& level : levels) {
            const std::string name = std::string(folder) + "/Lv_" + std::to_string(level.no);
            // Renaming the colours does not make a new puzzle.
            std::map<int, int> names;
            std::string key;
            for (const auto& column : level.data) {
                for (int code : column.stick) {
                    // Colours are numbered in the order they first appear: emplace() adds the next
                    // free number for a new code and returns the existing one otherwise. Codes 5,
                    // 3, 5 and 2, 7, 2 both become 1, 2, 1.
                    const int name_ =
                        code == 0 ? 0 : names.emplace(code, names.size() + 1).first->second;
                    key += std::to_string(name_) + ",";
                }
                // The bar marks where a column ends, so the same run of nuts cut into columns of
                // another height gives another key. Column order still counts as a difference.
                key += "|";
            }
            auto [it, fresh] = seen.emplace(key, name);
            EXPECT_TRUE(fresh) << name << " is " << it->second << " again";
        }
    };
    add("Level", catalogue.levels);
    add("LevelHard", catalogue.hard);
}

TEST(Catalogue, DifficultyRisesWithTheLevelNumber) {
    const Catalogue& catalogue = TheCatalogue();
    ASSERT_TRUE(catalogue.problems.empty());
    auto at = [&](int n) -> const Level& {
        return catalogue.levels[static_cast<std::size_t>(n - 1)];
    };

    const Shape first = ShapeOf(at(1));
    EXPECT_GE(first.colors, 2);
    EXPECT_LE(first.colors, 3);
    EXPECT_LE(at(1).optimalMoves, 6);

    // Medians of the plain levels per stretch of the road.
    const std::vector<std::pair<int, int>> stretches = {
        {1, 10}, {11, 50}, {51, 200}, {201, 1000}, {1001, 5100}};
    // Starting at 0 lets the first stretch go through the same check as the rest. Each median must
    // be strictly above the one before, so two equal stretches fail.
    double lastColors = 0, lastMoves = 0;
    for (const auto& [from, to] : stretches) {
        std::vector<int> colors, moves;
        for (int n = from; n <= to; ++n) {
            // Timed, counted and hard levels are left out, so the medians follow the plain road
            // and are not shifted by how many special levels a stretch holds.
            if (at(n).typeLevel == TypeLevel::None || at(n).typeLevel == TypeLevel::CreativeLevel) {
                colors.push_back(ShapeOf(at(n)).colors);
                moves.push_back(at(n).optimalMoves);
            }
        }
        EXPECT_GT(Median(colors), lastColors) << from << "-" << to;
        EXPECT_GT(Median(moves), lastMoves) << from << "-" << to;
        lastColors = Median(colors);
        lastMoves = Median(moves);
    }

    // A hard level against the two levels beside it.
    int hardLevels = 0, moreColors = 0, moreMoves = 0;
    double colorGap = 0, spareGap = 0;
    // Visits 17, 22, 27 and so on up to 5097. Stopping below kLevels keeps the neighbour n + 1
    // inside the catalogue.
    for (int n = 17; n < kLevels; n += 5) {
        const Shape hard = ShapeOf(at(n));
        const Shape before = ShapeOf(at(n - 1));
        const Shape after = ShapeOf(at(n + 1));
        ++hardLevels;
        // The gap is taken from the mean of the two neighbours: 9 colours beside 6 and 7 give 2.5.
        // Dividing by 2.0 keeps the half.
        colorGap += hard.colors - (before.colors + after.colors) / 2.0;
        spareGap += hard.empties - (before.empties + after.empties) / 2.0;
        moreColors += hard.colors > std::max(before.colors, after.colors) ? 1 : 0;
        moreMoves += at(n).optimalMoves > std::max(at(n - 1).optimalMoves, at(n + 1).optimalMoves);
    }
    EXPECT_GE(colorGap / hardLevels, 1.5);
    EXPECT_LT(spareGap / hardLevels, 0.0);
    // Averages could be carried by a few extreme levels, so at least 80% must also beat both
    // neighbours outright. Multiplying before dividing matters in whole numbers: 1017 * 8 / 10 is
    // 813, while 8 / 10 alone would be 0.
    EXPECT_GE(moreColors, hardLevels * 8 / 10);
    EXPECT_GE(moreMoves, hardLevels * 8 / 10);

    int otherCapacities = 0;
    for (const Level& level : catalogue.levels) {
        otherCapacities += ShapeOf(level).capacity != 4 ? 1 : 0;
    }
    // Columns of a height other than 4 have to occur but stay the exception: more than 255 and
    // fewer than 1700 of the 5100 levels.
    EXPECT_GT(otherCapacities, kLevels / 20);
    EXPECT_LT(otherCapacities, kLevels / 3);
}

// Small and large boards of every kind; each solve clears the solver's whole seen-set.
const std::vector<int> kSolvedAgain = {1, 2, 8, 13, 17, 18, 23, 45, 199, 777, 2024, 5100};
// The first and the last of the hard folder.
const std::vector<int> kHardSolvedAgain = {1, 2500};

TEST(Catalogue, TheSolverAgreesOnASample) {
    const Catalogue& catalogue = TheCatalogue();
    ASSERT_TRUE(catalogue.problems.empty());
    auto check = [&](const Level& stored, const std::string& name) {
        // Each level gets a fresh solver seeded from the level itself, so the result does not
        // depend on which levels were solved before it, and the node count and the steps can be
        // compared exactly.
        GameSolver solver(SolverSeed(stored));
        auto solved = solver.Solve(stored);
        // A failed ASSERT leaves only this lambda, so the loops below go on with the next level.
        ASSERT_TRUE(solved.ok()) << name << ": " << solved.error();
        EXPECT_EQ(solved->outcome, SolveOutcome::Solved) << name;
        EXPECT_EQ(solved->optimalMoves, stored.optimalMoves) << name;
        EXPECT_EQ(solved->nodesGenerated, stored.nodesGenerated) << name;
        EXPECT_EQ(solved->step, stored.step) << name;
    };
    for (int n : kSolvedAgain) {
        check(catalogue.levels[static_cast<std::size_t>(n - 1)], "Level/Lv_" + std::to_string(n));
    }
    for (int n : kHardSolvedAgain) {
        check(catalogue.hard[static_cast<std::size_t>(n - 1)], "LevelHard/Lv_" + std::to_string(n));
    }
}

TEST(Catalogue, ASampleRegeneratesFromItsSeed) {
    auto text = engine::ReadTextFile(kResources / "catalogue.json");
    ASSERT_TRUE(text.ok());
    auto manifest = engine::ParseRecord<CatalogueManifest>(text.value());
    ASSERT_TRUE(manifest.ok());
    // This has to hold before anything is generated: with another generator version the texts
    // would differ for that reason alone, and the message says what to do.
    ASSERT_EQ(manifest->version, kCatalogueGeneratorVersion)
        << "the generator changed: regenerate the catalogue and raise its version";
    for (const auto& [folder, n] :
         std::vector<std::pair<CatalogueFolder, int>>{{CatalogueFolder::Level, 1},
                                                      {CatalogueFolder::Level, 22},
                                                      {CatalogueFolder::Level, 1234},
                                                      {CatalogueFolder::LevelHard, 7}}) {
        auto generated = GenerateCatalogueLevel(folder, n, manifest->seed, 0);
        ASSERT_TRUE(generated.ok()) << generated.error();
        auto stored = engine::ReadTextFile(kResources / CatalogueFile(folder, n));
        ASSERT_TRUE(stored.ok());
        // The whole text is compared, not the parsed level, so a change in how levels are written
        // out fails here just as a change in the boards does.
        EXPECT_EQ(LevelToToolText(generated->level), stored.value()) << CatalogueFile(folder, n);
    }
}

}  // namespace
}  // namespace boltwise
