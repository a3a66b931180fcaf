// The flags of a subcommand read from its arguments, as the level tools declare them.
#include "tools/Options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tools {
namespace {

// Checks that declared flags are taken out of an argument list, written to their targets and
// reported on when they are wrong. Reader ties a reader to the members of one Flags object, so
// that object must stay alive and in place until Read has run. Read then changes both those
// members and the argument vector, and the tests look at the two afterwards.
struct Flags {
    std::string folder = "unset";
    std::uint64_t seed = 1;
    int limit = 10;
    std::vector<int> levels;

    OptionReader Reader(bool folderRequired) {
        OptionReader reader;
        // The order of these calls is part of the behaviour: problems are looked for in the order
        // folder, seed, limit, level.
        reader.Text("--folder", folder, folderRequired ? "--folder DIR is required" : "")
            .Number("--seed", seed)
            .Number("--limit", limit, {.min = 1, .problem = "--limit needs a whole number from 1"})
            .EachNumber<int>("--level", [this](int level) { levels.push_back(level); },
                             {.min = 1, .problem = {}});
        return reader;
    }
};

TEST(OptionReader, TakesDeclaredFlagsAndLeavesTheRest) {
    Flags flags;
    std::vector<std::string> args = {"a.txt",    "--seed=7", "--level",   "3",
                                     "--folder", "out",      "--level=5", "b.txt"};
    ASSERT_TRUE(flags.Reader(true).Read(args));
    EXPECT_EQ(flags.folder, "out");
    EXPECT_EQ(flags.seed, 7u);
    EXPECT_EQ(flags.limit, 10);
    EXPECT_EQ(flags.levels, (std::vector<int>{3, 5}));
    // What was taken is gone from the vector, in the one-word form --seed=7 as well as the
    // two-word form --level 3.
    EXPECT_EQ(args, (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(OptionReader, AFlagNotGivenKeepsItsDefault) {
    Flags flags;
    std::vector<std::string> args;
    ASSERT_TRUE(flags.Reader(false).Read(args));
    EXPECT_EQ(flags.folder, "unset");
    EXPECT_EQ(flags.seed, 1u);
    EXPECT_TRUE(flags.levels.empty());
}

struct BadFlags {
    std::vector<std::string> args;
    std::string problem;
};

TEST(OptionReader, TheFirstProblemInDeclarationOrderIsReported) {
    const BadFlags cases[] = {
        {{"--seed", "1"}, "--folder DIR is required"},
        {{"--folder"}, "--folder needs a value"},
        {{"--folder", "x", "--seed", "12abc"}, "--seed: not a number: \"12abc\""},
        {{"--folder", "x", "--seed", "-1"}, "--seed: not a number: \"-1\""},
        {{"--folder", "x", "--seed", ""}, "--seed: not a number: \"\""},
        {{"--folder", "x", "--seed", "99999999999999999999"},
         "--seed: not a number: \"99999999999999999999\""},
        {{"--folder", "x", "--limit", "0"}, "--limit needs a whole number from 1"},
        {{"--folder", "x", "--limit", "two"}, "--limit needs a whole number from 1"},
        {{"--folder", "x", "--level", "4", "--level", "0"}, "--level: needs 1 or more, got 0"},
        {{"--folder", "x", "--limit", "0", "--seed", "x"}, "--seed: not a number: \"x\""},
    };
    // In the last case both values are bad, and --seed is reported because it is declared before
    // --limit, though it comes later in the arguments. The twenty nines are above the largest
    // 64-bit value, 18446744073709551615, so they are refused just as text is.
    for (const auto& bad : cases) {
        Flags flags;
        // Read removes what it takes, so it gets a copy of the const case.
        std::vector<std::string> args = bad.args;
        const auto status = flags.Reader(true).Read(args);
        ASSERT_FALSE(status) << bad.problem;
        EXPECT_EQ(status.error(), bad.problem);
    }
}

}  // namespace
}  // namespace tools
