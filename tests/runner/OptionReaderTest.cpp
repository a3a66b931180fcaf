// The one option parser: a command's flags read from its arguments as the programs declare
// them, the preamble every command shares, and the values of the scene-running flags.
#include "runner/Options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "runner/PlaySetup.h"

namespace runner {
namespace {

// Checks the option parser through three layers: OptionReader alone, CommandLine with its help and
// usage answers, and the play flags declared into a PlaySetup. A test binds flags to variables,
// calls Read on an argument vector, then looks at the variables, at the error text, and at what
// Read left in the vector. Read edits that vector in place, so the leftover arguments are part of
// the result. Flags supplies the bound variables for the OptionReader tests, preset so that an
// untouched one can be told from a parsed one.
struct Flags {
    std::string folder = "unset";
    std::uint64_t seed = 1;
    int limit = 10;
    std::vector<int> levels;

    // The reader writes straight into this object's fields and its --level callback captures this,
    // so the Flags must stay alive and in place until Read has returned.
    OptionReader Reader(bool folderRequired) {
        OptionReader reader;
        // The order of these declarations is tested: problems are reported in it, folder first,
        // then seed, limit and level. The problem text given for --limit answers a value that is
        // no number, while a number outside the range gets a message built from the limits.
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
    // Mixes both spellings, "--seed=7" and "--level 3", with plain arguments before and after, so
    // a value taken from the wrong place would show up in the leftovers.
    std::vector<std::string> args = {"a.txt",    "--seed=7", "--level",   "3",
                                     "--folder", "out",      "--level=5", "b.txt"};
    ASSERT_TRUE(flags.Reader(true).Read(args));
    EXPECT_EQ(flags.folder, "out");
    EXPECT_EQ(flags.seed, 7u);
    EXPECT_EQ(flags.limit, 10);
    // A flag declared with EachNumber may repeat: its callback runs once for each value, in
    // argument order, giving 3 and then 5.
    EXPECT_EQ(flags.levels, (std::vector<int>{3, 5}));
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

// Arguments that must be refused and the exact message expected, shared by the OptionReader and
// PlayFlags tests.
struct BadFlags {
    std::vector<std::string> args;
    std::string problem;
};

// The last case proves the order: "--limit 0" stands first in the arguments, but --seed is
// declared earlier, so the problem with "x" is the one reported.
TEST(OptionReader, TheFirstProblemInDeclarationOrderIsReported) {
    // The long numbers overflow their types: 99999999999999999999 is above the 64-bit maximum and
    // 99999999999 above the int maximum. Both must be reported as out of range, not as text that
    // is no number.
    const BadFlags cases[] = {
        {{"--seed", "1"}, "--folder DIR is required"},
        {{"--folder"}, "--folder needs a value"},
        {{"--folder", "x", "--seed", "12abc"}, "--seed: not a number: \"12abc\""},
        {{"--folder", "x", "--seed", "-1"},
         "--seed: -1 is out of range: it takes a whole number from 0 to 18446744073709551615"},
        {{"--folder", "x", "--seed", ""}, "--seed: not a number: \"\""},
        {{"--folder", "x", "--seed", "99999999999999999999"},
         "--seed: 99999999999999999999 is out of range: it takes a whole number from 0 to "
         "18446744073709551615"},
        {{"--folder", "x", "--seed", "1", "--seed=2"}, "--seed is given more than once"},
        {{"--folder", "x", "--folder", "y"}, "--folder is given more than once"},
        {{"--folder", "x", "--limit", "0"},
         "--limit: 0 is out of range: it takes a whole number from 1 to 2147483647"},
        {{"--folder", "x", "--limit", "99999999999"},
         "--limit: 99999999999 is out of range: it takes a whole number from 1 to 2147483647"},
        {{"--folder", "x", "--limit", "two"}, "--limit needs a whole number from 1"},
        {{"--folder", "x", "--level", "4", "--level", "0"},
         "--level: 0 is out of range: it takes a whole number from 1 to 2147483647"},
        {{"--folder", "x", "--limit", "0", "--seed", "x"}, "--seed: not a number: \"x\""},
    };
    for (const auto& bad : cases) {
        Flags flags;
        // Read changes the vector it is given and the cases are const, so each round works on a
        // copy, with fresh Flags.
        std::vector<std::string> args = bad.args;
        const auto status = flags.Reader(true).Read(args);
        ASSERT_FALSE(status) << bad.problem;
        EXPECT_EQ(status.error(), bad.problem);
    }
}

TEST(CommandLine, HelpPrintsTheUsageAndEndsWithZero) {
    bool verbose = false;
    CommandLine line("demo", "usage: demo [--verbose]\n", 2);
    line.Options().Flag("--verbose", verbose);
    // Both spellings go through the same CommandLine. Help returns 0 and not the usage status 2
    // given above, and prints to out, leaving err empty.
    for (const char* help : {"--help", "-h"}) {
        std::vector<std::string> args = {"--verbose", help};
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(line.Read(args, out, err), 0) << help;
        EXPECT_EQ(out.str(), "usage: demo [--verbose]\n");
        EXPECT_EQ(err.str(), "");
    }
}

TEST(CommandLine, AProblemIsRefusedByNameWithTheUsageAndTheUsageStatus) {
    std::uint64_t seed = 0;
    CommandLine line("boltwise", "usage: boltwise [--seed N]\n", 64);
    line.Options().Number("--seed", seed);
    std::vector<std::string> args = {"--seed", "x"};
    std::ostringstream out;
    std::ostringstream err;
    // The refusal returns the status handed to the constructor, and err holds the program's name,
    // the problem and then the usage.
    EXPECT_EQ(line.Read(args, out, err), 64);
    EXPECT_EQ(err.str(), "boltwise: --seed: not a number: \"x\"\nusage: boltwise [--seed N]\n");
    EXPECT_EQ(out.str(), "");

    std::vector<std::string> good = {"--seed=5", "rest"};
    // An empty optional means that nothing ended the program and the command should go on; a
    // number is the exit status.
    EXPECT_EQ(line.Read(good, out, err), std::nullopt);
    EXPECT_EQ(seed, 5u);
    EXPECT_EQ(good, std::vector<std::string>{"rest"}) << "what is left is the command's own";
}

TEST(PlayTime, OneReaderForEveryProgramsStartTime) {
    const auto noon = ParsePlayTime("20260101120000");
    ASSERT_TRUE(noon.ok()) << noon.error();
    EXPECT_EQ(noon.value().time_since_epoch().count(), 1767268800);
    // In turn: too short, a letter in the last place, month 13, 30 February, one digit too many,
    // and nothing at all.
    for (const char* bad :
         {"2026", "2026010112000x", "20261301120000", "20260230120000", "202601011200000", ""}) {
        const auto parsed = ParsePlayTime(bad);
        ASSERT_FALSE(parsed.ok()) << bad;
        EXPECT_EQ(parsed.error(),
                  std::string("--now needs a UTC time as yyyyMMddHHmmss, not '") + bad + "'");
    }
}

TEST(PlayFlags, EachFlagLandsInItsFieldAndTheSeedFollowsTheStartTime) {
    PlaySetup setup;
    OptionReader reader;
    // Only the flags switched on here are declared; one left out is unknown to this reader and
    // stays in the arguments.
    DeclarePlayFlags(reader, setup,
                     {.now = true,
                      .seed = true,
                      .remote = true,
                      .adLatency = true,
                      .utcOffset = true,
                      .size = true});
    std::vector<std::string> args = {"--now", "20260101120000", "--ad-latency=0.5", "--utc-offset",
                                     "-300",  "--size",         "600x1200"};
    ASSERT_TRUE(reader.Read(args));
    EXPECT_TRUE(args.empty());
    EXPECT_EQ(setup.now, ParsePlayTime("20260101120000").value());
    EXPECT_EQ(setup.seed, 1767268800u) << "without --seed, the start time's seconds";
    EXPECT_DOUBLE_EQ(setup.adLatency, 0.5);
    // The flag counts minutes and the field holds seconds, so -300 becomes -18000.
    EXPECT_EQ(setup.utcOffset, std::chrono::seconds(-300 * 60));
    ASSERT_TRUE(setup.screenSize.has_value());
    EXPECT_EQ(setup.screenSize->x, 600);
    EXPECT_FALSE(setup.remoteValues.has_value());

    PlaySetup seeded;
    OptionReader again;
    DeclarePlayFlags(again, seeded, {.now = true, .seed = true});
    // --seed comes before --now on purpose: the start time read later must not replace a seed that
    // was given.
    std::vector<std::string> seedArgs = {"--seed", "9", "--now", "20260101120000"};
    ASSERT_TRUE(again.Read(seedArgs));
    EXPECT_EQ(seeded.seed, 9u);
}

TEST(PlayFlags, AFlagAProgramDoesNotTakeIsLeftAndABadValueIsNamed) {
    PlaySetup setup;
    OptionReader reader;
    DeclarePlayFlags(reader, setup, {.remote = true, .size = true});
    // --seed is not declared for this reader, so Read succeeds and leaves both the flag and its
    // value for the caller.
    std::vector<std::string> args = {"--seed", "3"};
    ASSERT_TRUE(reader.Read(args));
    EXPECT_EQ(args, (std::vector<std::string>{"--seed", "3"}));

    const BadFlags cases[] = {
        {{"--size", "10x10"}, "--size needs WxH, each from 64 to 8192 pixels, not '10x10'"},
        {{"--remote", "/no/such/file.json"}, "--remote: cannot read /no/such/file.json"},
    };
    for (const auto& bad : cases) {
        PlaySetup other;
        OptionReader each;
        DeclarePlayFlags(each, other, {.remote = true, .size = true});
        std::vector<std::string> badArgs = bad.args;
        const auto status = each.Read(badArgs);
        ASSERT_FALSE(status) << bad.problem;
        EXPECT_EQ(status.error(), bad.problem);
    }
    PlaySetup zoned;
    OptionReader zone;
    DeclarePlayFlags(zone, zoned, {.adLatency = true, .utcOffset = true});
    // 900 minutes is 15 hours, past the limit of 840, which is 14.
    std::vector<std::string> zoneArgs = {"--utc-offset", "900"};
    const auto status = zone.Read(zoneArgs);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "--utc-offset needs minutes from -840 to 840, not '900'");
}

}  // namespace
}  // namespace runner
