// The player record's life cycle, counters, hearts, clocks and themes.
#include "data/Database.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "PerformanceTracker/GameEvents.h"
#include "PerformanceTracker/TrackerManager.h"
#include "data/Clocks.h"
#include "data/DateTimeUtil.h"
#include "data/Hearts.h"
#include "data/RecordRanges.h"
#include "data/Themes.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace boltwise {
namespace {

// Holds the player's record in memory, applies changes to it and stores it as JSON text under one
// key. ReadData has to run first: it loads or creates the record, and until then a save writes
// nothing. Most changes stay in memory until SaveData or Commit, though a few theme and skin calls
// save at once. Heart, clock and theme rules run on values taken from the record and then written
// back, with the time and the random source handed in from here. Every write of the record passes
// through WriteRecord, which refuses while an unreadable stored text has no backup.
std::string StoredText(const engine::StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    // std::get throws if the value holds anything but a double here, so a further stored type
    // needs its own branch above.
    return engine::Json(std::get<double>(value)).dump();
}

/// value + amount, held within int: a stored record may already sit at either end of it.
int Plus(int value, std::int64_t amount) {
    // The sum is made in 64 bits before it is held, so the largest int plus 1 stays 2147483647
    // instead of overflowing. Zero is no limit here: 3 plus -5 gives -2.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + amount,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

/// Applies `change` to the record's clocks.
template <typename Change>
void ChangeClocks(GameData& record, Change change) {
    // The change works on a copy of the clock fields, and the record sees none of it until
    // WriteTo.
    Clocks clocks = Clocks::Of(record);
    change(clocks);
    clocks.WriteTo(record);
}

}  // namespace

// The assets are moved in, so saved masks have to be appended to them beforehand. No record exists
// yet; that is the work of ReadData.
Database::Database(const Tracker& tracker, engine::KeyValueStore& store, const engine::Clock& clock,
                   const engine::Device& device, engine::Random& random, DataAssets assets)
    : textAssetAdventures(std::move(assets.textAssetAdventures)),
      themeDatas(std::move(assets.themeDatas)),
      tracker_(tracker),
      store_(store),
      clock_(clock),
      device_(device),
      random_(random) {}

Database::~Database() = default;

// ---- life cycle ----

GameData Database::NewRecord(engine::UtcSeconds now, const engine::Device& device) {
    // Also serves as the base on which LoadStoredRecord reads a stored text, not only as the start
    // for a new player.
    GameData record;
    record.nextDayGetBonus = DateTimeUtil::ToLong(now);
    record.userID = device.UniqueIdentifier();
    return record;
}

engine::Expected<SavedReading<GameData>> Database::ReadRecord(std::string_view text,
                                                              const GameData& base) {
    return ReadSavedRecord(text, base);
}

// Stricter than loading at launch: a single value that does not fit refuses the whole text, where
// LoadStoredRecord keeps the fields that do.
engine::Expected<GameData> Database::ParseRecord(std::string_view text, const GameData& base) {
    auto reading = ReadRecord(text, base);
    if (!reading) {
        return engine::Error{reading.error()};
    }
    if (!reading.value().problems.empty()) {
        return engine::Error{"the record does not fit GameData: " + reading.value().summary};
    }
    return std::move(reading).value().record;
}

void Database::ReadData() {
    if (LoadStoredRecord()) {
        isFirstSession = false;
    } else {
        StartNewRecord();
    }
    hasRecord_ = true;

    // Cleared first so that a second ReadData leaves no entry from an earlier catalogue.
    dic_themeDatas.clear();
    for (const auto& theme : themeDatas) {
        dic_themeDatas[theme.id] = theme;
    }
    // Needs both the record and the catalogue map, so it follows them; the offer below then works
    // on the rebuilt list. What changes from here to the end of the method stays in memory until
    // the next save.
    RebuildLockedThemes();
    if (database.level >= database.nextLevelTheme) {
        ClaimNewTheme(false, false);
    }
    CountDay();
    // Counted before it is reported, so that the number sent includes this launch.
    database.countSession = Plus(database.countSession, 1);
    tracker_.OnAppStart(database.countSession);
    CheckAddHeart();
}

bool Database::LoadStoredRecord() {
    if (!store_.HasKey(kRecordKey)) {
        return false;
    }
    auto reading = ReadRecord(store_.GetString(kRecordKey), NewRecord(Now(), device_));
    if (!reading) {
        KeepUnreadableRecord(reading.error());
        return false;
    }
    GameData record = std::move(reading.value().record);
    std::string problems = reading.value().summary;
    // A counter brought back into its range is a problem like any other, so it too leads to a
    // backup of the stored text before the next save replaces it.
    for (const std::string& bounded : BoundRecordCounters(record)) {
        problems += (problems.empty() ? "" : "; ") + bounded;
    }
    if (!problems.empty()) {
        // The next save writes the record without the values that did not fit: the stored
        // text is kept first, so that nothing the player had is lost.
        engine::Log::Error("player record \"" + std::string(kRecordKey) + "\": " + problems + " (" +
                           BackUpStoredRecord() + "; every other field is read)");
    }
    database = std::move(record);
    return true;
}

void Database::StartNewRecord() {
    database = NewRecord(Now(), device_);
    isFirstSession = true;
    // Set here as well as in ReadData, because the save on the next line does nothing without it.
    hasRecord_ = true;
    // If an unreadable record could not be backed up, this save tries the backup again and is
    // refused if that fails too, leaving the stored text in place.
    SaveData();
}

// Has to run before StartNewRecord, whose save would replace the text kept here.
void Database::KeepUnreadableRecord(const std::string& problem) {
    engine::Log::Error("player record \"" + std::string(kRecordKey) + "\" is unreadable (" +
                       problem + "); " + BackUpStoredRecord() + "; started a new record");
}

// Returns a phrase for the caller's log line in both outcomes. Whether the backup worked is told
// by keepStoredRecord_, which this method raises on failure but never lowers.
std::string Database::BackUpStoredRecord() {
    // The store may hold the key under another type; the backup keeps whatever is there.
    std::string text;
    for (const auto& [key, value] : store_.Entries()) {
        if (key == kRecordKey) {
            text = StoredText(value);
        }
    }
    std::string backupKey(kUnreadableKey);
    // An earlier backup is never overwritten. The first takes the plain key, the next adds the
    // time stamp, and if that is taken too it goes on with "_2", "_3" and so forth.
    if (store_.HasKey(backupKey)) {
        const std::string stamped = backupKey + "_" + std::to_string(DateTimeUtil::ToLong(Now()));
        backupKey = stamped;
        for (int n = 2; store_.HasKey(backupKey); ++n) {
            backupKey = stamped + "_" + std::to_string(n);
        }
    }
    if (const engine::WriteResult kept = store_.SetString(backupKey, text); !kept) {
        // Saving now would destroy the only copy of what the player had.
        keepStoredRecord_ = true;
        return "cannot keep the stored text under \"" + backupKey + "\" (" + kept.error() +
               "), so this session does not overwrite it";
    }
    return "kept the stored text under \"" + backupKey + "\"";
}

void Database::RebuildLockedThemes() {
    // The list is moved out, so idsLockTheme must not be read until WriteTo has filled it again.
    // UnlockTheme copies it instead, because it can leave early.
    Themes themes = Themes::Of(database, std::move(idsLockTheme));
    themes.RebuildLocked(dic_themeDatas);
    themes.WriteTo(database, idsLockTheme);
}

void Database::CountDay() {
    if (CheckNextDayInGame()) {
        database.sessionInDay = 1;
        // The level at which CheckLevelRate turns true moves ahead with every launch: at level 20
        // the first launch of a day sets it to 24, a later one to 27.
        database.levelRate = Plus(database.level, 4);
        // Moves the stamp on to the coming midnight, so that further launches on the same day take
        // the other branch.
        ChangeClocks(database, [now = Now()](Clocks& clocks) { clocks.StartDay(now); });
    } else {
        database.sessionInDay = Plus(database.sessionInDay, 1);
        database.levelRate = Plus(database.level, 7);
    }
}

engine::WriteResult Database::SaveData() {
    if (!hasRecord_) {
        return {};
    }
    // Inside Commit or an open transaction this write is only a part of a larger save. Its outcome
    // is not final yet, so it is not counted here; Commit reports the whole.
    const bool savePoint = savesOpen_ == 0 && !store_.TransactionOpen();
    if (savePoint) {
        RetryKeepingStoredRecord();
    }
    engine::WriteResult written = WriteRecord();
    if (savePoint) {
        EndSavePoint(written.ok(), written.error());
    }
    return written;
}

// Writes without any counting or retry, so that SaveData and Commit can each wrap it in their own.
// Call it directly and a failure goes unreported.
engine::WriteResult Database::WriteRecord() {
    if (!hasRecord_) {
        return {};
    }
    if (keepStoredRecord_) {
        return engine::WriteResult::Failed(
            "the stored player record could not be backed up, so it is not overwritten");
    }
    engine::Json json;
    to_json(json, database);
    // A text that is not UTF-8 (a device id or a name from outside) must not stop the save:
    // its bad bytes are stored as U+FFFD and everything else is kept.
    return store_.SetString(kRecordKey, engine::DumpJson(json));
}

void Database::RetryKeepingStoredRecord() {
    // Nothing is tried inside a transaction, because a backup written there would be lost if the
    // transaction were not committed.
    if (!keepStoredRecord_ || store_.TransactionOpen()) {
        return;
    }
    // Lowered before the attempt, since the backup only ever raises it: still down afterwards
    // means the text is kept and saving may go on.
    keepStoredRecord_ = false;
    const std::string kept = BackUpStoredRecord();
    if (!keepStoredRecord_) {
        engine::Log::Info("player record: " + kept + " at last");
    }
}

void Database::EndSavePoint(bool saved, const std::string& problem) {
    ++saving_.savePoints;
    if (saved) {
        // A success after a success stays silent. After two failures and then a success, the log
        // says "after 2 failed saves", the count returns to 0, and onSavingChanged has been called
        // three times.
        if (saving_.failedInARow == 0) {
            return;
        }
        engine::Log::Info("player record: saved again after " +
                          std::to_string(saving_.failedInARow) + " failed saves");
        saving_.failedInARow = 0;
        saving_.problem.clear();
    } else {
        ++saving_.failedInARow;
        saving_.problem = problem.empty() ? "the store did not take it" : problem;
        engine::Log::Error("player record: progress not saved (" + saving_.problem +
                           "); the next save tries again");
    }
    if (onSavingChanged) {
        onSavingChanged();
    }
}

void Database::OnStoreOpened(std::string dataFolder, std::string storeProblem, std::string keptAs,
                             int carriedOver, bool storeWritable) {
    saving_.storeWritable = storeWritable;
    saving_.dataFolder = std::move(dataFolder);
    saving_.storeProblem = std::move(storeProblem);
    saving_.keptAs = std::move(keptAs);
    saving_.carriedOver = carriedOver;
    // The two texts tell three cases apart: no problem, a problem without a kept copy, so that
    // nothing can be saved this session, and a problem where the old store was set aside and a new
    // one begun. The members are read because the arguments have been moved from.
    if (saving_.storeProblem.empty()) {
        return;
    }
    if (saving_.keptAs.empty()) {
        engine::Log::Error("player record: " + saving_.storeProblem +
                           "; this session cannot save progress");
        return;
    }
    engine::Log::Error("player record: " + saving_.storeProblem + "; kept it untouched as " +
                       saving_.keptAs + " and started a new store with the " +
                       std::to_string(carriedOver) + " keys that still read");
}

bool Database::Commit(const std::function<void()>& alongside) {
    // Has to come before the transaction begins, as the retry does nothing while one is open.
    RetryKeepingStoredRecord();
    // Keeps a SaveData called from alongside from counting as a save point of its own, even when
    // no transaction could be started.
    ++savesOpen_;
    auto transaction = store_.Begin();
    // Without a transaction the writes still happen, one key at a time; they are then no longer
    // taken or dropped together.
    if (!transaction) {
        engine::Log::Error("player record: saving key by key: " + transaction.error());
    }
    const engine::WriteResult saved = WriteRecord();
    if (alongside) {
        alongside();
    }
    std::string problem = saved.error();
    bool committed = saved.ok();
    // The save counts as done only if the record was written and the transaction went through. A
    // failed commit replaces the earlier problem text, as it is the one that decides.
    if (transaction) {
        if (const engine::Status done = transaction.value().Commit(); !done) {
            problem = done.error();
            committed = false;
        }
    }
    --savesOpen_;
    // Without a record nothing of the player's was saved, so no save point is counted, though
    // alongside has still run.
    if (hasRecord_) {
        EndSavePoint(committed, problem);
    }
    return committed;
}

void Database::OnApplicationPause(bool pauseStatus) {
    // The call that reports a return to the game ends here too. A pause while an ad is showing is
    // passed over, and an unset isAdsShowing counts as no ad.
    if (!pauseStatus || (isAdsShowing && isAdsShowing())) {
        return;
    }
    const double now = clock_.RealtimeSinceStartup();
    // Fractions are cut: a stretch of 12.9 adds 12. Moving lastTimePlay up afterwards keeps the
    // same stretch from being added at the next pause. The total is raised before the save so that
    // it is part of it.
    database.timePlay = Plus(database.timePlay, static_cast<std::int64_t>(now - lastTimePlay));
    lastTimePlay = now;
    SaveOnLeaving(true);
}

void Database::OnApplicationQuit() {
    if (isAdsShowing && isAdsShowing()) {
        return;
    }
    SaveOnLeaving(false);
}

void Database::SaveOnLeaving(bool reportTimePlay) {
    // The record and the level in progress go together, so that a level resumed at the next
    // launch always belongs to the record stored with it.
    Commit([this, reportTimePlay] {
        // Commit has already written the record when this runs, so a change made to the record in
        // here would miss the stored text unless it is saved again.
        if (reportTimePlay) {
            tracker_.SetUserProperties(USER_PROPERTIES(USER_PROPERTIES_TYPE::time_play,
                                                       std::to_string(database.timePlay)));
        }
        // The level is stored only while the play screen is up, and both hooks are tested first
        // because either may be unset.
        if (isPlayScreenShowing && isPlayScreenShowing() && saveLevelInProgress) {
            saveLevelInProgress();
        }
    });
}

// ---- counters ----

void Database::SetDiamond(int amout, std::string_view placement) {
    // The amount is a change and not the new balance: 50 gems with -20 become 30, and the event
    // reports -20. The booster setters below work the same way.
    database.diamond = Plus(database.diamond, amout);
    tracker_.LogEvent(GameEvents::GemChange(amout, placement));
}

// Changes the balance without sending the event that SetDiamond sends.
void Database::CreditGems(int amount) {
    database.diamond = Plus(database.diamond, amount);
}

int Database::CountInterstitialShown() {
    database.countFullAds = Plus(database.countFullAds, 1);
    return database.countFullAds;
}

int Database::CountRewardEarned() {
    database.countRewardAds = Plus(database.countRewardAds, 1);
    return database.countRewardAds;
}

void Database::SetItemRollBack(int amout, std::string_view placement) {
    database.itemRollBack = Plus(database.itemRollBack, amout);
    tracker_.LogEvent(
        GameEvents::BoosterChange(Feature_BOOSTER::BOOSTER_NAME::_rollback, amout, placement));
}

void Database::SetItemAddStick(int amout, std::string_view placement) {
    database.itemAddStick = Plus(database.itemAddStick, amout);
    tracker_.LogEvent(
        GameEvents::BoosterChange(Feature_BOOSTER::BOOSTER_NAME::_addstick, amout, placement));
}

void Database::SetItemShufferColor(int amout, std::string_view placement) {
    database.itemShufferColor = Plus(database.itemShufferColor, amout);
    tracker_.LogEvent(
        GameEvents::BoosterChange(Feature_BOOSTER::BOOSTER_NAME::_shuffercolor, amout, placement));
}

// ---- level ----

void Database::AddLevel(int level) {
    // Takes the level reached, not a number of levels to add, and holds it at levelMax.
    database.level = std::min(level, levelMax);
    // Every fifth level from 11 on is a hard one; the counter stops at 1000.
    if (level <= levelMax && level > 6 && level % 5 == 1) {
        // Counts up from 998 to 999 to 1000 and stays there. Level 6 also leaves 1 when divided by
        // 5, which is why the condition starts above it. Calling twice for level 11 counts it
        // twice.
        database.levelHard = database.levelHard >= 999 ? 1000 : database.levelHard + 1;
    }
    tracker_.SetUserProperties(
        USER_PROPERTIES(USER_PROPERTIES_TYPE::unlock_level, std::to_string(level)));
}

bool Database::CheckLevelRate() const {
    return database.level >= database.levelRate;
}

// Puts the threshold n levels further away from where it stood, not from the current level.
void Database::AddLevelRate(int n) {
    database.levelRate = Plus(database.levelRate, n);
}

LvState Database::GetLvStats(int level) const {
    // Levels behind the player are won without a lookup; only the current one and those ahead are
    // asked for their state.
    if (level < database.level) {
        return LvState::win;
    }
    return LvStateOfLevel(level);
}

// ---- hearts ----

void Database::AddHeart(int count) {
    Hearts hearts = Hearts::Of(database);
    hearts.Add(count, Now());
    hearts.WriteTo(database);
}

// Hearts earned by waiting reach the record only through a call such as this one. The getters
// below work on a copy and leave the record unchanged.
void Database::CheckAddHeart() {
    Hearts hearts = Hearts::Of(database);
    hearts.Refill(Now());
    hearts.WriteTo(database);
}

double Database::GetTimeNextHeart() const {
    return Hearts::Of(database).SecondsToNextHeart(Now());
}

bool Database::CheckTimeUnlimitedHeart() const {
    return Hearts::Of(database).IsUnlimited(Now());
}

double Database::GetTimeEndHeartUnlimited() const {
    return Hearts::Of(database).SecondsToEndOfUnlimited(Now());
}

// ---- free gem, online reward ----

double Database::GetTimeNextFreeGem() const {
    return Clocks::Of(database).SecondsToNextFreeGem(Now());
}

void Database::AddNextFreeGem() {
    // The time is read once, in the capture, so that everything the change sets is based on the
    // same moment. The other clock changes follow this pattern.
    ChangeClocks(database, [now = Now()](Clocks& clocks) { clocks.StartFreeGemWait(now); });
}

void Database::ResetTimeOnline() {
    ChangeClocks(database, [now = Now()](Clocks& clocks) { clocks.ResetOnline(now); });
}

void Database::ResetTimeAdsOnline() {
    ChangeClocks(database, [now = Now()](Clocks& clocks) { clocks.ResetAdsOnline(now); });
}

void Database::AddNextOnlineReward() {
    ChangeClocks(database, [now = Now()](Clocks& clocks) { clocks.StartOnlineRewardWait(now); });
}

double Database::GetTimeNextOnline() const {
    return Clocks::Of(database).SecondsToNextOnlineReward(Now());
}

double Database::GetTimeAdsOnline() const {
    return Clocks::Of(database).SecondsToNextOnlineReward(Now());
}

// Only tells that a new online day is due; the stamps stay as they are until ResetTimeOnline moves
// them.
bool Database::CheckOnlineReward() const {
    return Clocks::Of(database).IsOnlineDayDue(Now());
}

bool Database::CheckCanGetRewardOnline() const {
    return database.level >= 5 && Clocks::Of(database).IsOnlineRewardReady(Now());
}

// ---- daily bonus, weekly run, league ----

bool Database::CheckNotiDailyBonus() const {
    if (database.level < 5) {
        return false;
    }
    // While this flag is unset the answer is yes whatever the clock says; the bonus stamp decides
    // only once it is set.
    if (!database.getx2Dailybonus) {
        return true;
    }
    return Clocks::Of(database).IsBonusDue(Now());
}

std::int64_t Database::DayEndWeek() const {
    return Clocks::EndOfWeek(Now());
}

void Database::ResetWeekly() {
    // Score, place and end stamp belong to one week, so they change together. Nothing is saved
    // here; the caller has to do that.
    database.scoreWeekly = 0;
    database.indexWeekly = 0;
    ChangeClocks(database, [now = Now()](Clocks& clocks) { clocks.StartWeek(now); });
    database.showNewWeekly = false;
}

double Database::GetTimeEndWeekly() const {
    return Clocks::Of(database).SecondsToEndOfWeekly(Now());
}

double Database::GetTimeEndLeaderBoard() const {
    return Clocks::Of(database).SecondsToEndOfLeague(Now());
}

// ---- adventure ----

void Database::CreateNewAdventure() {
    ChangeClocks(database, [now = Now()](Clocks& clocks) { clocks.StartAdventure(now); });
    database.levelAdventure = 1;
    const int r = random_.Range(0, 100);
    const int masks = static_cast<int>(textAssetAdventures.size());
    // The remainder turns the draw into a place in the list: 73 with 30 masks gives 13. With no
    // masks the draw is kept as it is, and GetImageAdventure then returns an error for it.
    database.imgGiftAdventure = masks > 0 ? r % masks : r;
    database.countRewardsAdventure = 0;
    if (auto cells = GetImageAdventure()) {
        database.levelMaxAdventure =
            Plus(database.levelMaxAdventure, std::count(cells->begin(), cells->end(), 1));
    }
}

engine::Expected<std::vector<int>> Database::GetImageAdventure() const {
    const int index = database.imgGiftAdventure;
    // The index comes from the record and the list from this launch's files, so it may point past
    // the end, for example after a saved mask was removed.
    if (index < 0 || index >= static_cast<int>(textAssetAdventures.size())) {
        return engine::Error{"no adventure mask " + std::to_string(index) + " (there are " +
                             std::to_string(textAssetAdventures.size()) + ")"};
    }
    return DataAssets::ParseMask(textAssetAdventures[static_cast<std::size_t>(index)],
                                 "adventure mask " + std::to_string(index));
}

double Database::GetTimeEndAdventure() const {
    return Clocks::Of(database).SecondsToEndOfAdventure(Now());
}

double Database::GetTimeNextAdventure() const {
    return Clocks::Of(database).SecondsToNextAdventure(Now());
}

bool Database::CheckEndLevelAdventure() const {
    // Strictly below, because levelAdventure names the level still to play: with a maximum of 40,
    // level 40 is open, and the adventure ends when the counter reaches 41.
    return database.levelMaxAdventure < database.levelAdventure;
}

// ---- rewards earned and not yet shown ----

int Database::AddPendingReward(PendingReward reward) {
    // The new id is one above the highest still waiting, or 1 for an empty list: 2 and 5 give 6.
    // It replaces any id the caller set. Ids are unique among waiting rewards only; once 5 and 6
    // are removed, the next is 3.
    int id = 1;
    for (const PendingReward& pending : database.pending.rewards) {
        id = std::max(id, pending.id + 1);
    }
    reward.id = id;
    database.pending.rewards.push_back(std::move(reward));
    return id;
}

// Returns the oldest match, or the oldest of all without a mode. The pointer leads into the list
// itself, so do not hold it across AddPendingReward or RemovePendingReward.
const PendingReward* Database::FirstPendingReward(std::optional<PopupHide> mode) const {
    for (const PendingReward& pending : database.pending.rewards) {
        if (!mode || pending.Mode() == *mode) {
            return &pending;
        }
    }
    return nullptr;
}

bool Database::RemovePendingReward(int id) {
    auto& list = database.pending.rewards;
    const auto found = std::find_if(
        list.begin(), list.end(), [id](const PendingReward& pending) { return pending.id == id; });
    // An unknown id is no error: removing the same reward twice gives true, then false.
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

// ---- reward chest, launches ----

void Database::ResetRewardChest() {
    database.currentLevelChest = 0;
    database.numLevelChestUnlock = 4;
}

bool Database::CheckNextDayInGame() const {
    return Clocks::Of(database).IsNewDay(Now());
}

// ---- themes and skins ----

engine::Expected<ThemeData::TypeTheme> Database::GetTypeTheme(int id) const {
    // The map is filled by ReadData, so before that every id is reported as unknown.
    const auto found = dic_themeDatas.find(id);
    if (found == dic_themeDatas.end()) {
        return engine::Error{"the theme catalogue has no theme " + std::to_string(id)};
    }
    return found->second.typeTheme;
}

engine::Expected<std::string> Database::GetSpriteTheme(int id) const {
    const auto found = dic_themeDatas.find(id);
    if (found == dic_themeDatas.end()) {
        return engine::Error{"the theme catalogue has no theme " + std::to_string(id)};
    }
    return found->second.sprite;
}

engine::Expected<std::string> Database::GetSpriteNextTheme() const {
    return GetSpriteTheme(database.idNextTheme);
}

// Gives the place in the catalogue's own order, which can differ from the id, or -1 for an unknown
// id. It searches the list and not the map, so it works before ReadData too.
int Database::GetIndexTheme(int id) const {
    const auto found = std::find_if(themeDatas.begin(), themeDatas.end(),
                                    [id](const ThemeData& theme) { return theme.id == id; });
    return found == themeDatas.end() ? -1 : static_cast<int>(found - themeDatas.begin());
}

engine::Status Database::UnlockTheme(int themeID) {
    // A copy, not a move: when the unlock fails the method returns without WriteTo, and the member
    // has to be intact.
    Themes themes = Themes::Of(database, idsLockTheme);
    if (const engine::Status unlocked = themes.Unlock(themeID, dic_themeDatas, random_);
        !unlocked) {
        engine::Log::Error(unlocked.error());
        return unlocked;
    }
    themes.WriteTo(database, idsLockTheme);
    // The theme is already unlocked in memory at this point, so an error from here means that it
    // was not stored, not that the unlock failed.
    return SaveData().ToStatus();
}

void Database::ClaimNewTheme(bool isClaim, bool isUse) {
    Themes themes = Themes::Of(database, std::move(idsLockTheme));
    themes.ClaimOffer(isClaim, isUse, database.level, random_);
    themes.WriteTo(database, idsLockTheme);
}

int Database::GetRandomTheme() {
    Themes themes = Themes::Of(database, std::move(idsLockTheme));
    const int id = themes.DrawRandom(random_);
    themes.WriteTo(database, idsLockTheme);
    // A negative id means that no theme was drawn, so there is nothing new to save.
    if (id >= 0) {
        SaveData();
    }
    return id;
}

void Database::GetThemeAdventure(int id, bool isUse) {
    Themes themes = Themes::Of(database, std::move(idsLockTheme));
    themes.TakeAdventureTheme(id, isUse);
    themes.WriteTo(database, idsLockTheme);
}

void Database::UnlockSkinHop(int skin) {
    database.curHop = skin;
    // Saved at once, unlike the counters; a failure shows up in the save state that EndSavePoint
    // keeps.
    SaveData();
}

// ---- clocks ----

engine::UtcSeconds Database::Now() const {
    // Every UTC time used in these methods comes through here, so replacing the clock moves
    // hearts, waits, days and backup stamps together.
    return clock_.UtcNow();
}

}  // namespace boltwise
