/*
 * Plays seeded random sessions of the game through a PlayRunner and checks after each step that
 * the game has kept its promises about levels, gems, boosters and the screen. A Session sends
 * script lines, then gathers an Observation from the runner's answers, the store and the new
 * analytics lines, and hands it to InvariantChecks. The checks compare it with ledgers carried
 * over from earlier observations, so one checker must see a session's observations in order. The
 * last observed state also guides the next step's taps. The recorded lines and the positions where
 * steps end let ReplayScript write a script that leads to the same failure.
 */
#include "tools/Soak.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "data/PlayerDataFolder.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Resources.h"
#include "engine/ui/NodeDirectory.h"
#include "game/Launch.h"
#include "game/MainScene.h"
#include "game/SplashScene.h"
#include "game/World.h"
#include "runner/Options.h"
#include "runner/PlayRunner.h"

namespace tools::soak {
namespace {

using engine::Json;
namespace fs = std::filesystem;

// These texts are more than messages: they are the keys of the failure counts and the words a
// fault list may contain. A new one must also go into InvariantNames, or ReadExpectedFaults
// refuses it.
constexpr const char* kRecordReads = "record-reads";
constexpr const char* kLevelNeverBack = "level-never-back";
constexpr const char* kWinKept = "win-kept";
constexpr const char* kLevelOneStep = "level-one-step";
constexpr const char* kCountersInRange = "counters-in-range";
constexpr const char* kGemsKept = "gems-kept";
constexpr const char* kBoostersKept = "boosters-kept";
constexpr const char* kSoftLock = "soft-lock";
constexpr const char* kEmptyBoard = "empty-board";

// The limit holds only while hearts are not unlimited; see CheckRanges.
constexpr int kMaxHearts = 5;
/// Boards the soak's player looks through for a way to sort one before it guesses.
constexpr int kSolverBudget = 4000;

/// Gem flights by placement: the log says "10" for every flight, so the amount is known only
/// where the game always grants the same. The others are flights too, of an amount the log
/// does not carry.
const std::map<std::string, int, std::less<>>& FlightAmounts() {
    static const std::map<std::string, int, std::less<>> amounts = {
        {"win_game", 10},
        {"ad_freegem", 50},
    };
    return amounts;
}

// After a flight from one of these placements CheckGems cannot compare, so it takes the record's
// gems as the new starting point.
bool IsFlightOfUnknownAmount(std::string_view placement) {
    // The transparent std::less<> lets the string_view be looked up without first making a string
    // of it.
    static const std::set<std::string, std::less<>> placements = {
        "reward_win",    "ad_win",      "open_chest",       "open_chest_x2",
        "reward_online", "daily_bonus", "adventure_reward", "dev_panel"};
    return placements.contains(placement);
}

// Leads from the booster name in an analytics line to the record field that holds its count.
// ReadAnalytics and CheckBoosters both go through it, so a booster missing here is neither booked
// nor checked.
const std::map<std::string, std::string, std::less<>>& BoosterFields() {
    static const std::map<std::string, std::string, std::less<>> fields = {
        {"_rollback", "itemRollBack"},
        {"_addstick", "itemAddStick"},
        {"_shuffercolor", "itemShufferColor"},
    };
    return fields;
}

// Takes an integer, or a text that is a number from end to end: "+3" gives 3 and "-2" gives -2,
// while "10x" gives nothing.
std::optional<std::int64_t> SignedNumber(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    try {
        std::size_t used = 0;
        const long long number = std::stoll(text, &used);
        // stoll stops at the first character it cannot use, so for "10x" `used` is 2 and the text
        // is turned down.
        if (used == text.size()) {
            return number;
        }
    } catch (...) {
    }
    // Text that is empty, not numeric or out of range makes stoll throw and ends here as well.
    return std::nullopt;
}

// A field that is missing or not an integer reads as 0. For `level` that is below the allowed
// range, so CheckRanges reports it.
std::int64_t Field(const Json& record, const char* name) {
    const auto it = record.find(name);
    return it != record.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

std::string Str(std::int64_t n) {
    return std::to_string(n);
}

}  // namespace

const std::vector<std::string>& InvariantNames() {
    static const std::vector<std::string> names = {kRecordReads,  kLevelNeverBack,  kWinKept,
                                                   kLevelOneStep, kCountersInRange, kGemsKept,
                                                   kBoostersKept, kSoftLock,        kEmptyBoard};
    return names;
}

// ---- The invariants ----

std::vector<Failure> InvariantChecks::Check(const Observation& o) {
    // ReadAnalytics has to run before the checks of the record, because it books the wins, gems
    // and boosters they compare the record with. The store and the stuck screen are checked even
    // when the state carries no record.
    std::vector<Failure> failures;
    CheckStore(o, failures);
    const Json* record = nullptr;
    // `record` points into the observation's own state, so it holds for this call only.
    if (const auto it = o.state.find("record"); it != o.state.end() && it->is_object()) {
        record = &*it;
    }
    // Called without a record too: each analytics line is delivered once, and one passed over here
    // would be missing from the ledgers for good.
    ReadAnalytics(o, record);
    if (record != nullptr) {
        CheckLevel(o, *record, failures);
        CheckRanges(o, *record, failures);
        CheckGems(o, *record, failures);
        CheckBoosters(*record, failures);
    }
    CheckStuck(o, failures);
    return failures;
}

// Books what the game announced since the last observation. Gems and boosters become running sums,
// and wins are kept for CheckLevel and CheckLevelStep, which use them up.
void InvariantChecks::ReadAnalytics(const Observation& o, const Json* record) {
    // Happens once, at the first observation with a record, and before that observation's lines
    // are booked. From then on base plus announced is what the record should hold.
    if (!started_ && record != nullptr) {
        // What the record held before anything was announced is the base of every ledger.
        started_ = true;
        gemBase_ = Field(*record, "diamond");
        for (const auto& [booster, field] : BoosterFields()) {
            boosterBase_[field] = Field(*record, field.c_str());
        }
    }
    for (const Json& line : o.analytics) {
        const std::string name = line.value("name", "");
        const Json parameters = line.value("parameters", Json::object());
        if (name == "hard_currency") {
            const std::string placement = parameters.value("placement", "");
            // Three cases: a placement with a fixed amount, one whose amount is unknown, and any
            // other, where the line's own value counts. A value of "-30" lowers the sum by 30.
            if (const auto it = FlightAmounts().find(placement); it != FlightAmounts().end()) {
                gemAnnounced_ += it->second;
                // The time and launch of the latest flight open the window in which CheckGems
                // holds back.
                lastFlight_ = o.t;
                flightLaunch_ = o.launch;
            } else if (IsFlightOfUnknownAmount(placement)) {
                unknownFlight_ = true;
                // Counted only for the report, so that a reader can see how often the gem check
                // had to give way.
                ++uncheckedFlights_;
                lastFlight_ = o.t;
                flightLaunch_ = o.launch;
            } else if (const auto amount = SignedNumber(parameters.value("value", Json()))) {
                gemAnnounced_ += *amount;
            }
        } else if (name == "booster") {
            const auto field = BoosterFields().find(parameters.value("booster_name", ""));
            const auto amount = SignedNumber(parameters.value("value", Json()));
            // A booster without a record field, or a value that is no whole number, is passed
            // over.
            if (field != BoosterFields().end() && amount) {
                boosterAnnounced_[field->second] += *amount;
            }
        } else if (name == "level_status" && parameters.value("result", "") == "_win") {
            // A win of the road's level (not an adventure's) raises the record's level past it.
            const auto level = SignedNumber(parameters.value("level", Json()));
            // The level is compared with the one CheckLevel stored at the previous observation,
            // that is, before this win moved the record on.
            if (level && *level == lastRecordLevel_) {
                levelJustWon_ = static_cast<int>(*level);
            }
            // A win below the last recorded level is not counted as a road win, so it does not
            // widen the rise CheckLevelStep allows.
            if (level && *level >= lastRecordLevel_) {
                ++roadWinsSinceLast_;
            }
        }
    }
}

// Looks at the record as text in the store, apart from the one the running game holds. Absence of
// a stored record is no failure by itself; it is one in the main scene when the state shows no
// record either.
void InvariantChecks::CheckStore(const Observation& o, std::vector<Failure>& failures) {
    if (o.storeKeptUnreadable) {
        failures.push_back({kRecordReads, "the store keeps an unreadable record"});
    }
    if (o.storedRecord) {
        const auto parsed = boltwise::Database::ParseRecord(*o.storedRecord, {});
        if (!parsed) {
            failures.push_back(
                {kRecordReads, "the stored record does not read back: " + parsed.error()});
        }
    }
    const auto record = o.state.find("record");
    // Only the main scene is held to this; on the splash screen a record may still be absent.
    if (o.state.value("scene", "") == "main" && (record == o.state.end() || !record->is_object())) {
        failures.push_back({kRecordReads, "the main scene runs without a record"});
    }
}

void InvariantChecks::CheckLevel(const Observation& o, const Json& record,
                                 std::vector<Failure>& failures) {
    // Holds the level to three rules: it rises by no more than was earned, does not fall, and
    // stays past the levels already won. After a loss is reported the remembered marks move to the
    // present level, so that one loss is not reported at every later step.
    const int level = static_cast<int>(Field(record, "level"));
    // On the splash screen the message says that the level is the one in the store.
    const std::string where = o.state.value("scene", "") == "splash" ? " in the store" : "";
    CheckLevelStep(o, level, where, failures);
    if (level < highestLevel_) {
        failures.push_back({kLevelNeverBack, "the record's level is " + Str(level) + where +
                                                 " after it reached " + Str(highestLevel_)});
        // With a highest level of 9 and a record at 7, one failure is reported and the mark
        // becomes 7; a record that stays at 7 is then quiet.
        highestLevel_ = level;
    }
    highestLevel_ = std::max(highestLevel_, level);
    if (levelJustWon_) {
        // The win raises the level by one, once.
        if (level != *levelJustWon_ + 1) {
            failures.push_back({kWinKept, "level " + Str(*levelJustWon_) +
                                              " was won and the record's level is " + Str(level) +
                                              where});
        }
        wonLevel_ = std::max(wonLevel_, *levelJustWon_);
        // Used up here, so the exact comparison is made once. Later observations only ask that the
        // level stays above wonLevel_.
        levelJustWon_.reset();
    } else if (level <= wonLevel_) {
        failures.push_back({kWinKept, "level " + Str(wonLevel_) +
                                          " was won and the record's level is " + Str(level) +
                                          where});
        // Set just below the present level, so the test above does not fire again unless the level
        // falls further.
        wonLevel_ = level - 1;
    }
    // Stored last, for ReadAnalytics to compare the next observation's wins with.
    lastRecordLevel_ = level;
}

void InvariantChecks::CheckLevelStep(const Observation& o, int level, const std::string& where,
                                     std::vector<Failure>& failures) {
    // Each win of the road's level moves it on by one, and a level file that cannot be read
    // is passed to the next one that can, saying so in a toast ("... on to level 9").
    const int wins = roadWinsSinceLast_;
    // Taken and cleared together, so a win permits a rise in one observation only.
    roadWinsSinceLast_ = 0;
    std::optional<std::int64_t> skippedTo;
    const auto toast = o.state.find("toast");
    // A toast can still be on screen at later observations; only a text that differs from the last
    // one is read, so an old skip does not excuse a new jump.
    if (toast != o.state.end() && toast->is_string() && toast->get<std::string>() != lastToast_) {
        lastToast_ = toast->get<std::string>();
        constexpr std::string_view kSkip = "on to level ";
        if (const auto at = lastToast_.rfind(kSkip); at != std::string::npos) {
            // The rest of the toast must be the number alone. For "... on to level 9" it gives 9;
            // with more words after it there is no skip.
            skippedTo = SignedNumber(Json(lastToast_.substr(at + kSkip.size())));
        }
    }
    // The first observation has no earlier level to compare with and only sets the mark.
    if (lastLevelSeen_) {
        // A rise of one passes even with no win announced. Two road wins allow two, and a skip
        // from level 7 to 9 also allows two; a rise from 7 to 10 would then be reported.
        std::int64_t allowed = std::max(wins, 1);
        if (skippedTo) {
            allowed = std::max(allowed, *skippedTo - *lastLevelSeen_);
        }
        if (level - *lastLevelSeen_ > allowed) {
            failures.push_back(
                {kLevelOneStep, "the record's level went from " + Str(*lastLevelSeen_) + " to " +
                                    Str(level) + where + " with " + Str(wins) +
                                    " road wins announced" +
                                    (skippedTo ? " and a skip to level " + Str(*skippedTo) : "")});
        }
    }
    lastLevelSeen_ = level;
}

void InvariantChecks::CheckRanges(const Observation& o, const Json& record,
                                  std::vector<Failure>& failures) {
    for (const char* field :
         {"diamond", "itemRollBack", "itemAddStick", "itemShufferColor", "countHeart", "level"}) {
        const std::int64_t value = Field(record, field);
        // A counter held at the largest int has overflowed and been stopped there.
        if (value < 0 || value >= INT_MAX) {
            failures.push_back({kCountersInRange, std::string(field) + " is " + Str(value)});
        }
    }
    const std::int64_t hearts = Field(record, "countHeart");
    // Hearts above the maximum are accepted as long as timeEndHeart lies after the time of the
    // observation.
    const bool unlimited = Field(record, "timeEndHeart") > o.utcStamp;
    if (!unlimited && hearts > kMaxHearts) {
        failures.push_back(
            {kCountersInRange, "countHeart is " + Str(hearts) + " without unlimited hearts"});
    }
    // Apart from the counter limits above, a level must lie between 1 and levelMax, both included.
    if (const std::int64_t level = Field(record, "level");
        level < 1 || level > boltwise::Database::levelMax) {
        failures.push_back({kCountersInRange, "level is " + Str(level)});
    }
}

void InvariantChecks::CheckGems(const Observation& o, const Json& record,
                                std::vector<Failure>& failures) {
    // The rule is that the record's gems equal gemBase_ plus gemAnnounced_. The sum of
    // announcements is not touched here; when the two sides have to be brought together it is the
    // base that moves.
    const std::int64_t gems = Field(record, "diamond");
    // Icons still flying may show what the record already holds, never more: until the
    // flight is over the record may lag, but a new launch has no icons left in the air.
    const bool flying = o.launch == flightLaunch_ && o.t < lastFlight_ + kFlightSeconds;
    // Nothing is lost by waiting: the announced amount stays in the sum and is compared once the
    // window is over.
    if (flying) {
        return;
    }
    if (unknownFlight_) {
        // With 130 gems held and 40 announced the base becomes 90, so base plus announced gives
        // 130 again and later amounts are checked from there.
        gemBase_ = gems - gemAnnounced_;
        unknownFlight_ = false;
        return;
    }
    if (gems != gemBase_ + gemAnnounced_) {
        failures.push_back({kGemsKept, "the record holds " + Str(gems) + " gems; " +
                                           Str(gemBase_ + gemAnnounced_) +
                                           " were announced (a difference of " +
                                           Str(gems - gemBase_ - gemAnnounced_) + ")"});
        // The same step after a failure, so that a difference is reported once and not at each
        // observation that follows.
        gemBase_ = gems - gemAnnounced_;
    }
}

void InvariantChecks::CheckBoosters(const Json& record, std::vector<Failure>& failures) {
    for (const auto& [booster, field] : BoosterFields()) {
        // Boosters get no waiting time: the record must match in the same observation in which the
        // change is announced.
        const std::int64_t held = Field(record, field.c_str());
        const std::int64_t announced = boosterBase_[field] + boosterAnnounced_[field];
        if (held != announced) {
            failures.push_back({kBoostersKept, "the record holds " + Str(held) + " " + field +
                                                   "; " + Str(announced) + " were announced"});
            // Moves the base to fit the count held, so the same gap is not reported again.
            boosterBase_[field] = held - boosterAnnounced_[field];
        }
    }
}

void InvariantChecks::CheckStuck(const Observation& o, std::vector<Failure>& failures) {
    // A relaunch is the player's own way out, and the app in the background shows nothing:
    // either starts the count again.
    if (o.background || o.launch != stuckLaunch_) {
        stuckLaunch_ = o.launch;
        nothingTappableSince_.reset();
        emptyBoardSince_.reset();
    }
    if (o.background) {
        return;
    }
    const Json& state = o.state;
    const bool adShown = state.contains("ad") && !state["ad"].is_null();
    const Json board = state.value("board", Json::array());
    const bool onPlay = state.value("screen", "") == "play";
    // Columns count as something to tap only on the play screen, with bolts on it and with the
    // game accepting taps on them.
    const bool columnsTakeTaps = onPlay && state.value("canClickHop", false) && !board.empty();
    // An advertisement is enough, since the player can answer it, and so is any listed button,
    // even one the soak cannot name in a script line.
    const bool tappable = adShown || !o.buttons.empty() || columnsTakeTaps;
    // Runs one timer: `since` is when the bad condition was first seen, and it is empty while all
    // is well. Two timers use it, each with its own condition and invariant.
    const auto stuckFor = [&](std::optional<double>& since, bool stuck, const char* invariant,
                              const std::string& what) {
        if (!stuck) {
            since.reset();
            return;
        }
        if (!since) {
            since = o.t;
        } else if (o.t - *since > kStuckSeconds) {
            failures.push_back(
                {invariant, what + " for " + Str(std::lround(o.t - *since)) + " s (screen " +
                                state.value("screen", "") + ", popups " +
                                engine::DumpJson(state.value("popups", Json())) + ")"});
            // Starts a new stretch, so a screen that stays stuck is reported again only after
            // another kStuckSeconds.
            since = o.t;
        }
    };
    stuckFor(nothingTappableSince_, !tappable, kSoftLock, "nothing could be tapped");
    const bool noPopup = state.value("popups", Json::array()).empty();
    // An empty board is excused while a popup or an advertisement is up. This can fail even when
    // buttons are there to tap, which the first timer would let pass.
    stuckFor(emptyBoardSince_, onPlay && board.empty() && noPopup && !adShown, kEmptyBoard,
             "the play screen showed no bolts");
}

// ---- Figures ----

void Figures::Add(const Figures& other) {
    // Totals are built by adding one session's figures to another's. A new figure needs a line
    // here and one in ToJson, or it drops out of the sum or the report.
    sessions += other.sessions;
    steps += other.steps;
    taps += other.taps;
    columnTaps += other.columnTaps;
    buttonTaps += other.buttonTaps;
    bursts += other.bursts;
    ads += other.ads;
    backgrounds += other.backgrounds;
    quits += other.quits;
    kills += other.kills;
    wins += other.wins;
    uncheckedFlights += other.uncheckedFlights;
    gameSeconds += other.gameSeconds;
    // Failures are joined by invariant name; a name not yet present starts from zero.
    for (const auto& [name, count] : other.failures) {
        failures[name] += count;
    }
}

Json Figures::ToJson() const {
    // Built as an object from the start, so a run without failures is written as {} and not as
    // null.
    Json byInvariant = Json::object();
    for (const auto& [name, count] : failures) {
        byInvariant[name] = count;
    }
    return {{"sessions", sessions},
            {"steps", steps},
            {"taps", taps},
            {"columnTaps", columnTaps},
            {"buttonTaps", buttonTaps},
            {"bursts", bursts},
            {"ads", ads},
            {"backgrounds", backgrounds},
            {"quits", quits},
            {"kills", kills},
            {"wins", wins},
            {"uncheckedFlights", uncheckedFlights},
            {"gameSeconds", std::round(gameSeconds)},
            {"failures", byInvariant}};
}

// ---- The session ----

namespace {

/// A small generator of our own, so a seed plays the same session on every standard library.
class SplitMix {
public:
    // Every choice of a session draws from this one sequence. Adding, removing or reordering a
    // draw therefore changes what an existing seed plays from that point on.
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        // The state advances by a fixed odd number and thus runs through all 64-bit values before
        // it repeats. The shifts and multiplications only mix the output and do not feed back into
        // the state.
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    /// In [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    /// In [0, n); 0 when n is 0.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<unsigned>(n)); }
    // The comparison is strict and Unit stays below 1, so a chance of 0 never comes up and a
    // chance of 1 always does. Either way one number is drawn.
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

// Rounds to milliseconds: 0.4567 becomes "wait 0.457". The same text is played and recorded, so a
// replay waits exactly as long as the session did.
std::string WaitLine(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "wait %.3f", seconds);
    return text;
}

using Columns = std::vector<std::vector<int>>;
using Move = std::pair<int, int>;

/// The board of a `state` answer, bottom to top per column; empty when it has none.
Columns BoardOf(const Json& state, std::vector<int>& capacity) {
    Columns columns;
    capacity.clear();
    const Json board = state.value("board", Json::array());
    const Json room = state.value("capacity", Json::array());
    // Without a capacity for each column the board cannot be judged, so it is treated as no board.
    if (board.size() != room.size()) {
        return columns;
    }
    for (std::size_t i = 0; i < board.size(); ++i) {
        columns.push_back(board[i].get<std::vector<int>>());
        capacity.push_back(room[i].get<int>());
    }
    return columns;
}

// An empty column counts as one colour: all_of is true for an empty range and front() is then not
// called.
bool OneColour(const std::vector<int>& column) {
    return std::all_of(column.begin(), column.end(), [&](int c) { return c == column.front(); });
}

// A bolt is finished when it is empty, or when it is full and of one colour. With room for four,
// [2,2,2] is not finished.
bool Sorted(const Columns& columns, const std::vector<int>& capacity) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& column = columns[i];
        if (!column.empty() &&
            (static_cast<int>(column.size()) != capacity[i] || !OneColour(column))) {
            return false;
        }
    }
    return true;
}

/// The move rule: the top run goes onto an empty bolt or onto its colour, as many nuts as fit.
std::optional<Columns> Apply(const Columns& columns, const std::vector<int>& capacity, Move move) {
    const auto& [from, to] = move;
    const auto& source = columns[from];
    const auto& target = columns[to];
    // Worked example: from [1,2,2,2] onto [3,2] with room for four nuts, two places are free. Two
    // of the three 2s move, leaving [1,2] and [3,2,2,2].
    const int room = capacity[to] - static_cast<int>(target.size());
    if (from == to || source.empty() || room <= 0 ||
        (!target.empty() && target.back() != source.back())) {
        return std::nullopt;
    }
    // The moves are made on a copy, while `source` still refers to the original board. Its top
    // colour therefore stays the same as the loop takes nuts away.
    Columns next = columns;
    for (int carried = 0;
         carried < room && !next[from].empty() && next[from].back() == source.back(); ++carried) {
        next[to].push_back(next[from].back());
        next[from].pop_back();
    }
    return next;
}

/// A way to sort the board, not the shortest: a depth-first search that tries the moves onto
/// a colour first and gives up after `budget` boards. The soak's player uses it to reach the
/// ends of levels; the game's own solver wants a level as its file lays it out.
std::optional<std::vector<Move>> FindSolution(const Columns& start,
                                              const std::vector<int>& capacity, int budget) {
    // Boards stay in this set after the search has left them, so a board that led nowhere is not
    // tried again by another path. Its size is also what the budget counts.
    std::set<Columns> seen;
    std::vector<Move> path;
    const int n = static_cast<int>(start.size());
    const std::function<bool(const Columns&)> search = [&](const Columns& board) {
        // Tested before the budget, so a board that is already sorted succeeds with an empty path.
        if (Sorted(board, capacity)) {
            return true;
        }
        if (static_cast<int>(seen.size()) >= budget || !seen.insert(board).second) {
            return false;
        }
        std::vector<std::pair<int, Move>> moves;
        for (int from = 0; from < n; ++from) {
            const auto& source = board[from];
            // Nothing is taken from an empty bolt or from a finished one.
            if (source.empty() ||
                (static_cast<int>(source.size()) == capacity[from] && OneColour(source))) {
                continue;
            }
            for (int to = 0; to < n; ++to) {
                if (to == from || !Apply(board, capacity, {from, to})) {
                    continue;
                }
                // Carrying a whole one-colour column to an empty bolt only changes where it stands
                // and would use up budget.
                if (board[to].empty() && OneColour(source)) {
                    continue;
                }
                moves.push_back({board[to].empty() ? 0 : 1, {from, to}});
            }
        }
        // A stable sort keeps the order of the bolts within each rank, so the same board gives the
        // same answer on each run.
        std::stable_sort(moves.begin(), moves.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [rank, move] : moves) {
            // The path holds the moves to the board being searched. A move that fails is taken off
            // again, so on success exactly the solution remains.
            path.push_back(move);
            if (search(*Apply(board, capacity, move))) {
                return true;
            }
            path.pop_back();
        }
        return false;
    };
    if (!search(start)) {
        // Given back both when no solution exists and when the budget ran out; NextMove falls back
        // to a guess in either case.
        return std::nullopt;
    }
    return path;
}

/// A column move that helps: onto its colour, best when it fills a bolt; onto an empty bolt
/// only to split a mixed one. None when the board offers no move at all.
std::optional<std::pair<int, int>> HelpfulMove(const Json& state, SplitMix& random,
                                               std::optional<std::pair<int, int>> last) {
    const Json board = state.value("board", Json::array());
    const Json capacity = state.value("capacity", Json::array());
    const Json done = state.value("done", Json::array());
    const int n = static_cast<int>(board.size());
    if (n == 0 || capacity.size() != board.size()) {
        return std::nullopt;
    }
    // The bolt whose nuts are already picked up, or -1 for none. With nuts in hand only moves from
    // that bolt are considered.
    const int hand = state.value("hand", -1);
    double best = -1e9;
    std::optional<std::pair<int, int>> chosen;
    for (int from = 0; from < n; ++from) {
        if (hand >= 0 && from != hand) {
            continue;
        }
        const Json& source = board[from];
        if (source.empty() || (done.size() == board.size() && done[from].get<bool>())) {
            continue;
        }
        const int colour = source.back().get<int>();
        // Counts the nuts of the top colour from the top down, the part that moves together. For
        // [1,2,2] the run is 2.
        int run = 0;
        for (auto it = source.rbegin(); it != source.rend() && it->get<int>() == colour; ++it) {
            ++run;
        }
        const bool sourceOneColour = run == static_cast<int>(source.size());
        for (int to = 0; to < n; ++to) {
            const Json& target = board[to];
            const int room = capacity[to].get<int>() - static_cast<int>(target.size());
            if (to == from || room <= 0) {
                continue;
            }
            // A random part below 1 breaks ties. The other parts are whole numbers, so it cannot
            // lift a move above one that is better by a full point.
            double score = random.Unit();
            if (target.empty()) {
                if (sourceOneColour) {
                    continue;
                }
                score += 1;
            } else if (target.back().get<int>() != colour) {
                continue;
            } else {
                bool targetOneColour = true;
                for (const Json& nut : target) {
                    targetOneColour = targetOneColour && nut.get<int>() == colour;
                }
                // A target of one colour that the run fills gets 5 + 3 + 2 = 10, a mixed one that
                // is not filled gets 5, and an empty bolt got 1 above.
                score += 5 + (targetOneColour ? 3 : 0) + (run >= room ? 2 : 0);
            }
            if (last && last->first == to && last->second == from) {
                // Reversing the last move ends below every other candidate, since even 10 becomes
                // -10. It is still chosen when it is the only one left, because `best` starts far
                // lower.
                score -= 20;
            }
            if (score > best) {
                best = score;
                chosen = std::make_pair(from, to);
            }
        }
    }
    return chosen;
}

class Session {
public:
    Session(const SessionPlan& plan, const std::set<std::string>& expected, bool keepGoing)
        : plan_(plan), expected_(expected), keepGoing_(keepGoing), random_(plan.seed) {
        // The remainder lies between 0 and 2147483646, so the game's seed fits in a signed 32-bit
        // integer. The session's own choices use the full seed.
        result_.gameSeed = plan.seed % 2147483647ULL;
        // A start time somewhere in 2026, so the calendar clocks meet every weekday.
        const std::int64_t day = static_cast<std::int64_t>(random_.Next() % 365);
        const std::int64_t hour = static_cast<std::int64_t>(random_.Next() % 24);
        // Whole hours from the start of the year: day 31 and hour 5 give 1 February, 05:00 UTC.
        start_ = engine::UtcSeconds{
            std::chrono::sys_days{std::chrono::year{2026} / std::chrono::January / 1}
                .time_since_epoch() +
            std::chrono::hours(day * 24 + hour)};
        result_.now = Str(boltwise::DateTimeUtil::ToLong(start_));
        // Half the sessions start further along the road, where its chests, theme offers,
        // weekly run, adventure and league begin.
        static constexpr int kStartLevels[] = {4,  5,  7,  8,  9,  10, 11, 13,
                                               14, 15, 19, 20, 21, 29, 34, 35};
        // The other sessions keep the start level SessionResult begins with, and Run skips Prepare
        // when that is not above 1.
        if (random_.Chance(0.5)) {
            result_.startLevel = kStartLevels[random_.Below(std::size(kStartLevels))];
        }
    }

    // Plays the whole session and moves the result out, so it can be called only once. Trouble
    // with the runner is noted in runnerError, apart from failures of the game.
    SessionResult Run() {
        if (result_.startLevel > 1) {
            if (const auto prepared = Prepare(); !prepared) {
                result_.runnerError = "the record could not be prepared: " + prepared.error();
                return std::move(result_);
            }
        }
        runner::PlaySetup setup;
        setup.dataDir = plan_.dataDir;
        setup.resources = plan_.resources;
        setup.now = start_;
        setup.seed = result_.gameSeed;
        // Fixed at zero so that the local calendar does not depend on the machine; ReplayScript
        // passes the same offset.
        setup.utcOffset = std::chrono::seconds(0);
        runner_ = std::make_unique<runner::PlayRunner>(setup, out_);
        if (const auto started = runner_->Start(); !started) {
            result_.runnerError = "the first launch failed: " + started.error();
            return std::move(result_);
        }
        launch_ = 1;
        result_.figures.sessions = 1;
        // An observation before the first step gives the ledgers their base and the player a first
        // state to act on. A failure here is recorded as step 0.
        Observe();
        for (int step = 1; step <= plan_.steps && !stop_; ++step) {
            step_ = step;
            PlayStep();
            // A step whose line was refused gets no entry in stepEnds and so is not counted among
            // the steps played.
            if (result_.runnerError) {
                break;
            }
            // Where the script stands after this step; ReplayScript cuts by these positions.
            // Observe's own questions are not recorded and do not shift them.
            result_.stepEnds.push_back(result_.script.size());
            Observe();
        }
        result_.figures.steps = static_cast<int>(result_.stepEnds.size());
        // The time has to be read while the runner is still there; it is released a few lines
        // below.
        result_.figures.gameSeconds = runner_->Now();
        result_.figures.uncheckedFlights = checks_.UncheckedFlights();
        result_.lastRecord = lastState_.value("record", Json());
        runner_.reset();
        return std::move(result_);
    }

private:
    /// A record at the session's level, as `save launch` and `save set level N` make it: a
    /// start of the record with no scene, then the level changed in the store.
    engine::Status Prepare() {
        const boltwise::PlayerDataFolder folder(plan_.dataDir);
        {
            // The inner block ends the world before the store is opened again for the change of
            // level.
            auto world = boltwise::World::OnDataFolder(folder, engine::Resources(plan_.resources),
                                                       start_, result_.gameSeed);
            if (!world) {
                return engine::Error{world.error()};
            }
            boltwise::Database& database = world.value()->Database();
            // The same read and pause as `save launch` makes, with the session's time and seed, so
            // the commands ReplayScript prints prepare the same record.
            database.ReadData();
            database.OnApplicationPause(true);
        }
        auto store = folder.OpenExistingStore();
        if (!store) {
            return engine::Error{store.error()};
        }
        engine::KeyValueStore& kv = *store.value();
        auto stored = engine::ParseJson(kv.GetString(boltwise::Database::kRecordKey));
        if (!stored || !stored->is_object()) {
            return engine::Error{"the record made at the start does not read"};
        }
        Json changed = stored.value();
        changed["level"] = result_.startLevel;
        // The edited record goes through the parser, as in `save set`, so a level the record
        // cannot hold stops the session here and not in the middle of play.
        auto record = boltwise::Database::ParseRecord(engine::DumpJson(changed), {});
        if (!record) {
            return engine::Error{record.error()};
        }
        if (const auto written =
                kv.SetString(boltwise::Database::kRecordKey, engine::ToJsonText(record.value()));
            !written) {
            return engine::Error{written.error()};
        }
        return engine::Status::Ok();
    }

    /// Sends one line; the runner's answer, or null (with the session stopped) when it
    /// refused the line.
    Json Send(const std::string& line, bool recorded = true) {
        // Lines that act on the game are recorded for the replay; the questions Observe asks are
        // sent with `recorded` false.
        if (recorded) {
            result_.script.push_back(line);
        }
        // The runner writes into this one stream. Emptying it first means that the text read below
        // belongs to this line alone.
        out_.str("");
        out_.clear();
        const bool accepted = runner_->Line(line, ++lineNumber_);
        std::string answer = out_.str();
        if (!accepted) {
            result_.runnerError =
                "step " + Str(step_) + ": \"" + line + "\" was refused: " + answer;
            // Ends the step loop. Callers that go on to send more within the step check this flag
            // where it matters to them.
            stop_ = true;
            return nullptr;
        }
        // The last answer line is this line's.
        while (!answer.empty() && answer.back() == '\n') {
            answer.pop_back();
        }
        // For an answer of several lines only the part after the last line break is parsed. An
        // answer that is no JSON gives null but does not stop the session.
        const auto cut = answer.rfind('\n');
        auto json = engine::ParseJson(cut == std::string::npos ? answer : answer.substr(cut + 1));
        return json ? json.value() : Json(nullptr);
    }

    void Wait(double seconds) { Send(WaitLine(seconds)); }

    /// 0 to 1.5 s, now and then none at all, so that taps also land in the same frame.
    double ImpatientPause() { return random_.Chance(0.15) ? 0 : random_.Unit() * 1.5; }

    static bool Tappable(boltwise::Launch& launch, const std::string& path) {
        // Spaces, tabs and # cannot be part of a path in a script line, so such a path is turned
        // down before it is looked up.
        if (path.find_first_of(" \t#") != std::string::npos) {
            return false;
        }
        boltwise::MainScene* main = launch.Main();
        // Without a main scene the launch is still on its splash screen, and the buttons are
        // looked up there.
        engine::ui::NodeDirectory& directory =
            main != nullptr ? main->Directory() : launch.Splash()->Directory();
        return directory.Find(path) != nullptr;
    }

    void TapButton() {
        // No random number is drawn when there is nothing to tap, nor is a tap counted.
        if (tappable_.empty()) {
            return;
        }
        const std::string& path =
            tappable_[static_cast<std::size_t>(random_.Below(static_cast<int>(tappable_.size())))];
        // A burst's earlier tap may have scrolled a list or closed a popup: a row named by
        // what it showed is gone then, and a finger finds nothing there to tap.
        boltwise::Launch* launch = runner_->CurrentLaunch();
        // tappable_ dates from the last observation, so the path is looked up again in the launch
        // as it is now.
        if (launch == nullptr || !Tappable(*launch, path)) {
            return;
        }
        Send("tap " + path);
        ++result_.figures.taps;
        ++result_.figures.buttonTaps;
    }

    void TapColumn(int column) {
        Send("tap-stick " + Str(column));
        ++result_.figures.taps;
        ++result_.figures.columnTaps;
    }

    /// The next move of a way to sort the board, found again whenever the board is not the
    /// one the last move was to leave; a helpful guess when none is found.
    std::optional<Move> NextMove() {
        // Keeps the rest of a solution between calls, so the search is not repeated for each move
        // while the game follows the plan.
        std::vector<int> capacity;
        const Columns board = BoardOf(lastState_, capacity);
        // The solver starts from a board with no nuts picked up; with some in hand, HelpfulMove
        // finds a place for them.
        if (board.empty() || lastState_.value("hand", -1) >= 0) {
            return HelpfulMove(lastState_, random_, lastMove_);
        }
        // A tap that missed, a move of the player's own or a new level leaves a different board,
        // and the old plan is dropped. It is also empty before the first search.
        if (board != answerBoard_ || answer_.empty()) {
            answer_.clear();
            if (auto found = FindSolution(board, capacity, kSolverBudget)) {
                // Stored backwards, so that the next move can be taken cheaply from the end.
                answer_.assign(found->rbegin(), found->rend());
            }
        }
        if (answer_.empty()) {
            return HelpfulMove(lastState_, random_, lastMove_);
        }
        const Move move = answer_.back();
        answer_.pop_back();
        // The board expected at the next call. If the move does not apply, the empty board stored
        // instead cannot match, and a new search follows.
        answerBoard_ = Apply(board, capacity, move).value_or(Columns{});
        return move;
    }

    void MoveNuts() {
        // Now and then a move of its own, as a player who does not see the answer would.
        const auto move =
            random_.Chance(0.8) ? NextMove() : HelpfulMove(lastState_, random_, lastMove_);
        const int columns = static_cast<int>(lastState_.value("board", Json::array()).size());
        if (!move) {
            // One more than the columns now and then: a tap beside the board.
            TapColumn(random_.Below(columns + 1));
            return;
        }
        // Remembered for HelpfulMove, which avoids carrying the nuts straight back.
        lastMove_ = move;
        // The first tap picks up nuts and the second puts them down. With nuts already in hand
        // only the second is needed.
        if (lastState_.value("hand", -1) < 0) {
            TapColumn(move->first);
            if (random_.Chance(0.6)) {
                Wait(random_.Unit() * 0.6);
            }
        }
        TapColumn(move->second);
    }

    void AnswerAd() {
        // One roll decides: half the answers finish the advertisement, three in ten close it and
        // two in ten make it fail.
        const double how = random_.Unit();
        const Json answer = Send(how < 0.5 ? "ad finish" : how < 0.8 ? "ad close" : "ad fail");
        ++result_.figures.ads;
        // Cleared only when the runner says the answer was accepted; otherwise the player may
        // answer again at a later step.
        if (answer.is_object() && answer.value("done", false)) {
            adShown_ = false;
        }
    }

    // One step of the player: a pause and then at most one kind of action, chosen by a single
    // roll. Observe follows in Run, so all of a step's taps are judged together.
    void PlayStep() {
        if (background_) {
            // Each step has a three in ten chance of coming back. The counter rises only when that
            // fails, and passing 20 forces the return, so no session stays away for good.
            if (random_.Chance(0.3) || ++backgroundSteps_ > 20) {
                Send("foreground");
                background_ = false;
            } else {
                Wait(random_.Unit() * 1.5);
            }
            return;
        }
        Wait(ImpatientPause());
        // The pause itself can be refused by the runner, and then nothing more may be sent.
        if (stop_) {
            return;
        }
        const bool ad = adShown_;
        // On a board with nothing over it the player mostly plays, so that sessions get to
        // their wins and what comes after; anywhere else mostly taps what is on screen.
        const bool onBoard = lastState_.value("screen", "") == "play" &&
                             !lastState_.value("board", Json::array()).empty() &&
                             lastState_.value("popups", Json::array()).empty();
        const double moves = onBoard ? 0.6 : 0.36;
        // The bounds below are cumulative. Off the board 0.36 to 0.44 is a tap on a random column,
        // then up to 0.78 a button, and so on; a roll of 0.89 or more leaves the step at its
        // pause.
        const double roll = random_.Unit();
        // An advertisement is tested first and takes six in ten steps. The remaining rolls go on
        // to the later branches, as when a player taps beside it.
        if (ad && roll < 0.6) {
            AnswerAd();
        } else if (roll < moves) {
            MoveNuts();
        } else if (roll < std::max(moves, 0.44)) {
            TapColumn(random_.Below(
                static_cast<int>(lastState_.value("board", Json::array()).size()) + 1));
        } else if (roll < 0.78) {
            TapButton();
        } else if (roll < 0.83) {
            // Several taps in one frame.
            ++result_.figures.bursts;
            // Two to four actions with no pause sent between them here. A MoveNuts among them can
            // be two taps, with a short wait of its own in between.
            const int taps = 2 + random_.Below(3);
            for (int i = 0; i < taps && !stop_; ++i) {
                if (random_.Chance(0.5)) {
                    TapButton();
                } else {
                    MoveNuts();
                }
            }
        } else if (roll < 0.86) {
            Send("background");
            background_ = true;
            backgroundSteps_ = 0;
            ++result_.figures.backgrounds;
        } else if (roll < 0.875) {
            Send("quit");
            Send("launch");
            // The checks compare this number to see that no gems can still be flying and that the
            // time stuck starts again.
            ++launch_;
            ++result_.figures.quits;
            adShown_ = false;
        } else if (roll < 0.89) {
            // A kill: the process ends without the quit's save.
            Send("launch");
            ++launch_;
            ++result_.figures.kills;
            adShown_ = false;
        }
    }

    // Collects everything the checks need in one place, runs them and keeps the state for the
    // player's next step. It leaves early when the runner refuses a line, so the checks do not see
    // half an observation.
    void Observe() {
        if (stop_) {
            return;
        }
        Observation o;
        o.step = step_;
        o.t = runner_->Now();
        o.launch = launch_;
        o.background = background_;
        o.state = Send("state", false);
        const Json buttons = Send("buttons", false);
        if (stop_) {
            return;
        }
        // Fetched anew at each observation, because a relaunch during the step replaces the
        // launch.
        boltwise::Launch* launch = runner_->CurrentLaunch();
        tappable_.clear();
        for (const Json& path : buttons.value("buttons", Json::array())) {
            o.buttons.push_back(path.get<std::string>());
            // Some listed paths cannot be named in a script line (a space in them, a row of
            // a list among rows of the same name): they count as on screen, but only the
            // others are tapped.
            if (launch != nullptr && Tappable(*launch, o.buttons.back())) {
                tappable_.push_back(o.buttons.back());
            }
        }
        if (launch != nullptr) {
            boltwise::World& world = launch->GetWorld();
            o.utcStamp = boltwise::DateTimeUtil::ToLong(world.Clock().UtcNow());
            const engine::KeyValueStore& store = world.Store();
            if (store.HasKey(boltwise::Database::kRecordKey)) {
                // The text as stored, which CheckStore parses on its own; the state's record is
                // the separate view the runner gives.
                o.storedRecord = store.GetString(boltwise::Database::kRecordKey);
            }
            o.storeKeptUnreadable = store.HasKey(boltwise::Database::kUnreadableKey);
        }
        // Read after the state, so announcements made during the step are booked in the same
        // observation as the record they changed.
        o.analytics = NewAnalytics();
        for (const Json& line : o.analytics) {
            if (line.value("name", "") == "level_status" &&
                line.value("parameters", Json::object()).value("result", "") == "_win") {
                // Counts every announced win, adventures included, unlike the road wins the level
                // checks work with.
                ++result_.figures.wins;
            }
        }
        // Taken from the state each time, so an advertisement that appeared or went away by itself
        // is noticed before the next step.
        adShown_ = o.state.contains("ad") && !o.state["ad"].is_null();
        for (Failure& failure : checks_.Check(o)) {
            ++result_.figures.failures[failure.invariant];
            const bool known = expected_.contains(failure.invariant);
            result_.failures.push_back({step_, o.t, failure});
            // A failure in the expected set is recorded and counted like the others but does not
            // end the session. With keepGoing_ none of them does.
            if (!known && !keepGoing_) {
                stop_ = true;
            }
        }
        // Moved only after the checks, which read the state through the observation.
        lastState_ = std::move(o.state);
    }

    // Returns the analytics lines added since the last call. The position is kept for the whole
    // session, across quits and kills, so each line is delivered once.
    std::vector<Json> NewAnalytics() {
        std::vector<Json> lines;
        std::ifstream in(plan_.dataDir / "analytics.jsonl", std::ios::binary);
        // Until the game has written its first line there may be no file; that means no news, not
        // a failure.
        if (!in) {
            return lines;
        }
        in.seekg(static_cast<std::streamoff>(analyticsRead_));
        std::string text;
        while (std::getline(in, text)) {
            if (in.eof()) {
                // A line without its end is still being written; it is read next time.
                break;
            }
            // The line and its line break. The file is opened in binary mode, so the characters
            // read match the bytes in the file and the position stays exact.
            analyticsRead_ += text.size() + 1;
            // A complete line that is no JSON is passed over, but the position has moved past it
            // already.
            if (auto json = engine::ParseJson(text)) {
                lines.push_back(std::move(json).value());
            }
        }
        return lines;
    }

    // Both references must outlive the session. RunSession creates and runs it in one expression,
    // so its own arguments last long enough.
    const SessionPlan& plan_;
    const std::set<std::string>& expected_;
    bool keepGoing_;
    SplitMix random_;
    engine::UtcSeconds start_{};
    std::ostringstream out_;
    std::unique_ptr<runner::PlayRunner> runner_;
    SessionResult result_;
    // One checker for the whole session: what the record must keep has to survive relaunches as
    // well.
    InvariantChecks checks_;
    Json lastState_ = Json::object();
    std::vector<std::string> tappable_;
    std::optional<std::pair<int, int>> lastMove_;
    /// The rest of the way to sort the board, last move first, and the board it starts from.
    std::vector<Move> answer_;
    Columns answerBoard_;
    std::size_t analyticsRead_ = 0;
    int lineNumber_ = 0;
    int step_ = 0;
    int launch_ = 0;
    int backgroundSteps_ = 0;
    bool background_ = false;
    bool adShown_ = false;
    bool stop_ = false;
};

}  // namespace

SessionResult RunSession(const SessionPlan& plan, const std::set<std::string>& expected,
                         bool keepGoing) {
    return Session(plan, expected, keepGoing).Run();
}

// Writes the failing session as a script for `play`: the commands that prepare the folder as
// comments, then the lines up to the end of the failing step.
std::string ReplayScript(const SessionResult& result, int step, const std::string& invariant) {
    std::ostringstream text;
    text << "# Impatient-player soak: " << invariant << " failed after step " << step << ".\n"
         << "# Replay on a fresh, empty data folder:\n";
    // Needed only when Prepare changed the level; other sessions start from an empty folder.
    if (result.startLevel > 1) {
        text << "#   boltwise-tools save --data-dir FRESH launch --now " << result.now << "\n"
             << "#   boltwise-tools save --data-dir FRESH set level " << result.startLevel << "\n";
    }
    text << "#   boltwise-tools play --data-dir FRESH --now " << result.now << " --seed "
         << result.gameSeed << " --utc-offset 0 THIS_FILE\n";
    // The script position after step n: 0 before the first step, and the whole script for a step
    // that was cut off and has no entry.
    const auto stepEnd = [&](int n) {
        return n >= 1 && n <= static_cast<int>(result.stepEnds.size())
                   ? result.stepEnds[static_cast<std::size_t>(n - 1)]
               : n < 1 ? 0
                       : result.script.size();
    };
    // The state before the failing step and after it, so the replay shows what changed.
    const std::size_t before = stepEnd(step - 1);
    const std::size_t end = std::min(stepEnd(step), result.script.size());
    for (std::size_t i = 0; i < end; ++i) {
        // If the step recorded no lines, `before` equals `end` and only the final `state` is
        // written.
        if (i == before) {
            text << "state\n";
        }
        text << result.script[i] << "\n";
    }
    text << "state\n";
    return text.str();
}

// Reads the invariants that are allowed to fail. Names are separated by blanks or line breaks, and
// # starts a comment; an empty file gives an empty set.
engine::Expected<std::set<std::string>> ReadExpectedFaults(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        return engine::Error{"cannot read the fault list " + file.string()};
    }
    std::set<std::string> names;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            const auto& known = InvariantNames();
            // One unknown word refuses the whole list, with file and line, so a misspelt name does
            // not quietly expect nothing.
            if (std::find(known.begin(), known.end(), word) == known.end()) {
                return engine::Error{file.string() + ":" + Str(number) +
                                     ": no invariant is named \"" + word + "\""};
            }
            // A set, so naming an invariant twice does no harm.
            names.insert(word);
        }
    }
    return names;
}

}  // namespace tools::soak
