// The impatient-player soak behind `boltwise-tools soak`: seeded sessions of the real game
// through the play runner that tap columns and every control on screen at random moments,
// answer full-screen ads, switch away, quit, relaunch and kill, and check after every step
// that what the player earned is kept. The checks read only what the game exposes (the
// runner's `state`, its `buttons`, the store and the data folder's analytics log), so that
// a failure replays through `boltwise-tools play` from the script the soak prints.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Expected.h"
#include "engine/Json.h"

namespace tools::soak {

/// Every invariant the soak checks, by the name reports and --expect-faults use.
const std::vector<std::string>& InvariantNames();

/// What the soak sees of the game after one step.
struct Observation {
    int step = 0;
    /// Game seconds since the session's first launch.
    double t = 0;
    /// The UTC time of the game's clock, as a yyyyMMddHHmmss stamp.
    std::int64_t utcStamp = 0;
    /// The runner's `state` answer.
    engine::Json state;
    /// The runner's `buttons` answer: what a tap would reach now.
    std::vector<std::string> buttons;
    /// The player record as the store holds it now, when it holds one.
    std::optional<std::string> storedRecord;
    /// Whether the store keeps a record the game could not read ("dqw49_unreadable").
    bool storeKeptUnreadable = false;
    /// The analytics log's lines appended since the previous observation.
    std::vector<engine::Json> analytics;
    /// The app is in the background: nothing on screen can be tapped, and no time counts
    /// towards a soft lock.
    bool background = false;
    /// Counts every launch of the session; a new value means a quit or a kill came between.
    int launch = 0;
};

struct Failure {
    std::string invariant;
    std::string detail;
};

/// The invariants over a session's observations. Each keeps what it needs of the past (the
/// announced rewards, the highest level seen, how long nothing could be tapped); after a
/// failure it starts again from what it sees, so a session that goes on reports each fault
/// once rather than every step after it.
class InvariantChecks {
public:
    /// Longest a gem flight takes, from its announcement to its last icon landing.
    static constexpr double kFlightSeconds = 5;
    /// Longest the game may show nothing tappable, or an empty board, in game seconds.
    static constexpr double kStuckSeconds = 10;

    std::vector<Failure> Check(const Observation& observation);

    /// Gem flights whose amount the analytics log does not carry; the record's difference
    /// after them is taken as their amount, unchecked.
    int UncheckedFlights() const { return uncheckedFlights_; }

private:
    void ReadAnalytics(const Observation& o, const engine::Json* record);
    void CheckStore(const Observation& o, std::vector<Failure>& failures);
    void CheckLevel(const Observation& o, const engine::Json& record,
                    std::vector<Failure>& failures);
    void CheckLevelStep(const Observation& o, int level, const std::string& where,
                        std::vector<Failure>& failures);
    void CheckRanges(const Observation& o, const engine::Json& record,
                     std::vector<Failure>& failures);
    void CheckGems(const Observation& o, const engine::Json& record,
                   std::vector<Failure>& failures);
    void CheckBoosters(const engine::Json& record, std::vector<Failure>& failures);
    void CheckStuck(const Observation& o, std::vector<Failure>& failures);

    bool started_ = false;
    // Gems: the record's value before any announcement, and what was announced since.
    std::int64_t gemBase_ = 0;
    std::int64_t gemAnnounced_ = 0;
    double lastFlight_ = -1e9;
    int flightLaunch_ = 0;
    bool unknownFlight_ = false;
    int uncheckedFlights_ = 0;
    // Boosters, by the record's field name.
    std::map<std::string, std::int64_t> boosterBase_;
    std::map<std::string, std::int64_t> boosterAnnounced_;
    // Levels.
    int highestLevel_ = 0;
    int lastRecordLevel_ = 0;
    /// The level each road win announced must stay reached: the highest such.
    int wonLevel_ = 0;
    std::optional<int> levelJustWon_;
    /// The level at the previous observation, and the road wins announced since.
    std::optional<int> lastLevelSeen_;
    int roadWinsSinceLast_ = 0;
    /// The last toast seen, so that a skip's toast allows its rise once.
    std::string lastToast_;
    // Soft locks.
    std::optional<double> nothingTappableSince_;
    std::optional<double> emptyBoardSince_;
    int stuckLaunch_ = 0;
};

/// What one session plays.
struct SessionPlan {
    std::uint64_t seed = 1;
    int index = 0;
    int steps = 300;
    std::filesystem::path dataDir;
    std::filesystem::path resources;
};

/// Figures of one session or of a whole soak.
struct Figures {
    int sessions = 0;
    int steps = 0;
    int taps = 0;
    int columnTaps = 0;
    int buttonTaps = 0;
    int bursts = 0;
    int ads = 0;
    int backgrounds = 0;
    int quits = 0;
    int kills = 0;
    int wins = 0;
    int uncheckedFlights = 0;
    double gameSeconds = 0;
    std::map<std::string, int> failures;

    void Add(const Figures& other);
    engine::Json ToJson() const;
};

struct SessionFailure {
    int step = 0;
    double t = 0;
    Failure failure;
};

struct SessionResult {
    /// The game's seed and start time as `play` takes them, for the replay's command line.
    std::uint64_t gameSeed = 0;
    std::string now;
    /// The record's level before the first launch; 1 for a fresh folder.
    int startLevel = 1;
    /// The session's lines as a play script, in the order played.
    std::vector<std::string> script;
    /// The script's length at the end of each step, from step 1.
    std::vector<std::size_t> stepEnds;
    std::vector<SessionFailure> failures;
    Figures figures;
    /// The record as the session left it, for a test comparing two runs.
    engine::Json lastRecord;
    /// A line the runner refused: a fault of the soak or the runner, not of the game.
    std::optional<std::string> runnerError;
};

/// Plays one session. A failure of an invariant not in `expected` ends it unless `keepGoing`;
/// the others are counted and the session goes on.
SessionResult RunSession(const SessionPlan& plan, const std::set<std::string>& expected,
                         bool keepGoing);

/// The replay of a session up to `step`: a comment saying how to run it, then the lines.
std::string ReplayScript(const SessionResult& result, int step, const std::string& invariant);

/// The invariant names of an --expect-faults file: one a line, '#' starts a comment; an
/// unknown name is an error.
engine::Expected<std::set<std::string>> ReadExpectedFaults(const std::filesystem::path& file);

}  // namespace tools::soak
