// `demo`: the player data through three launches (first, same day, next day with a heart
// spent in between), told in a few readable lines each, until the game itself can run.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>

#include "data/DateTimeUtil.h"
#include "data/PlayerDataFolder.h"
#include "engine/Clock.h"
#include "game/World.h"
#include "runner/Options.h"
#include "tools/Command.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using boltwise::DateTime;
using boltwise::DateTimeUtil;

// Takes one player record through three simulated launches on the same data folder and prints what
// each of them finds. Run chooses the folder, either the one given or a temporary one, then builds
// a fresh World for each launch at a fixed time. Within a launch the order matters: the record is
// read, printed by Account, changed, and saved by a pause, so that the next launch starts from
// what this one wrote.
constexpr const char* kUsage = "usage: boltwise-tools demo [--data-dir DIR] [--resources DIR]\n";

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string Readable(const DateTime& time) {
    return std::to_string(time.year) + "-" + TwoDigits(time.month) + "-" + TwoDigits(time.day) +
           " " + TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" +
           TwoDigits(time.second) + " UTC";
}

// The position in themeUnlocked is the theme's id, so flags of 1, 0, 1 give "0, 2".
std::string Owned(const boltwise::GameData& record) {
    std::string ids;
    for (std::size_t id = 0; id < record.themeUnlocked.size(); ++id) {
        if (record.themeUnlocked[id]) {
            ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        }
    }
    return ids.empty() ? "none" : ids;
}

void Account(std::ostream& out, boltwise::Database& database) {
    const auto& record = database.database;
    out << "  new record: " << (database.isFirstSession ? "yes" : "no") << "\n";
    out << "  level " << record.level << ", levelRate " << record.levelRate << ", gems "
        << record.diamond << "\n";
    out << "  hearts " << record.countHeart << ", heart clock ";
    // Zero means that no heart is on its way, so it must not be turned into a date.
    if (record.timeNextHeart == 0) {
        out << "off (hearts full)\n";
    } else {
        out << Readable(DateTimeUtil::ToTime(record.timeNextHeart)) << " (in"
            << DateTimeUtil::TimeText(database.GetTimeNextHeart(), "", 3) << ")\n";
    }
    out << "  theme in use " << record.curTheme << "; owned " << Owned(record) << "; offered next "
        << record.idNextTheme << (record.adsNextTheme ? " (for an ad)" : " (free)")
        << " from level " << record.nextLevelTheme << "\n";
    out << "  sessions " << record.countSession << " (" << record.sessionInDay << " today), played "
        << record.timePlay << " s\n";
}

/// A folder of our own under the system's temporary folder, removed when the demo ends.
class TemporaryFolder {
public:
    static engine::Expected<TemporaryFolder> Make() {
        std::string pattern = (fs::temp_directory_path() / "boltwise-demo-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X characters in place, so
        // the buffer must be writable and `pattern` holds the final path afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            return engine::Error{"cannot make a temporary folder under " +
                                 fs::temp_directory_path().string()};
        }
        return TemporaryFolder(pattern);
    }
    // The source's path is cleared because a moved-from path need not be empty, and the source's
    // destructor would then delete the folder the new owner is using.
    TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::move(other.path_)) {
        other.path_.clear();
    }
    ~TemporaryFolder() {
        if (!path_.empty()) {
            // The error_code form keeps remove_all from throwing file system errors out of a
            // destructor; a folder that cannot be removed is left behind without a message.
            std::error_code ec;
            fs::remove_all(path_, ec);
        }
    }
    const fs::path& Path() const { return path_; }

private:
    explicit TemporaryFolder(fs::path path) : path_(std::move(path)) {}
    fs::path path_;
};

int Run(Invocation& call) {
    auto& args = call.args;
    runner::CommandLine line("demo", kUsage, kExitUsage);
    fs::path resources;
    std::optional<fs::path> given;
    line.Options().Resources(resources, call.programPath).DataFolder(given);
    if (const auto stop = line.Read(args, call.out, call.err)) {
        return *stop;
    }
    // Read has taken the options it knows out of `args`, so whatever remains is a mistake.
    if (!args.empty()) {
        return line.Refuse(call.err, "unexpected arguments");
    }
    // Declared outside the branch so that the folder lasts until Run returns, on the error paths
    // too; it stays empty when the user gave a folder, which is therefore never removed.
    std::optional<TemporaryFolder> temporary;
    fs::path dir;
    if (given) {
        dir = *given;
    } else {
        auto made = TemporaryFolder::Make();
        if (!made) {
            call.err << "demo: " << made.error() << "\n";
            return kExitFailure;
        }
        temporary.emplace(std::move(made).value());
        dir = temporary->Path();
    }
    const boltwise::PlayerDataFolder folder(dir);
    const engine::Resources assets(resources);
    std::random_device seeds;
    call.out << "Boltwise player data demo in " << dir.string()
             << (temporary ? " (removed at the end)" : "") << "\n";

    // Today, 09:00 UTC: the same-day launch at 11:00 then stays on the same calendar day.
    const DateTime morning =
        DateTimeUtil::ToTimeNewDay(DateTime::FromUtc(engine::SystemClock().UtcNow())).AddHours(9);

    struct Step {
        const char* title;
        DateTime at;
    };
    // The launches fall at 09:00, 11:00 and 08:00 on the following day. The last is on a new
    // calendar day although only 23 hours have passed since the first.
    const Step steps[] = {
        {"First launch", morning},
        {"Second launch, same day", morning.AddHours(2)},
        {"Next day", morning.AddDays(1).AddHours(-1)},
    };
    for (int i = 0; i < 3; ++i) {
        // A new World for each launch, destroyed at the end of the pass, so the record travels
        // from one launch to the next through the folder and not through memory.
        auto launch = boltwise::World::OnDataFolder(folder, assets, steps[i].at.ToUtc(), seeds());
        if (!launch) {
            call.err << "demo: " << launch.error() << "\n";
            return kExitFailure;
        }
        boltwise::Database& database = launch.value()->Database();
        database.ReadData();
        call.out << "\n== " << steps[i].title << ", " << Readable(steps[i].at) << " ==\n";
        Account(call.out, database);

        auto& clock = launch.value()->ManualClock();
        if (i == 0) {
            clock.Advance(300);
            // AddLevel is handed the next level, not an increment: from level 5 it gets 6, and the
            // message below takes 1 off again to name the level just won.
            database.AddLevel(database.database.level + 1);
            database.SetDiamond(10, "win_game");
            call.out << "-- plays five minutes and wins level " << database.database.level - 1
                     << "\n";
        } else if (i == 1) {
            // The clock moves before the heart is spent, so that happens at 11:05 and not at the
            // moment of launch.
            clock.Advance(300);
            database.AddHeart(-1);
            call.out << "-- five minutes later a retry spends a heart: hearts "
                     << database.database.countHeart << ", next heart at "
                     << Readable(DateTimeUtil::ToTime(database.database.timeNextHeart)) << "\n";
        }
        // Must stay the last step of a launch, after its changes, since the next launch reads the
        // folder again.
        database.OnApplicationPause(true);
        call.out << "-- the app goes to the background and saves\n";
    }
    return kExitOk;
}

const bool registered = RegisterCommand(
    {"demo", "run the player data through three launches and tell what changed", Run});

}  // namespace
}  // namespace tools
