// The single owner of the player's record: reads it at start, saves it, and answers for the
// counters, the hearts, the themes and every clock of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataAssets.h"
#include "data/GameData.h"
#include "data/Hearts.h"
#include "data/LvState.h"
#include "data/RecordJson.h"
#include "data/ThemeData.h"
#include "data/Themes.h"
#include "engine/Clock.h"
#include "engine/Expected.h"
#include "engine/KeyValueStore.h"

namespace engine {
class Device;
class Random;
}  // namespace engine

namespace boltwise {

class Tracker;

/// How saving goes in this session, so that the player is told whenever progress is not kept.
struct SaveHealth {
    /// The folder the store lives in; empty for a store in memory.
    std::string dataFolder;
    /// Why the store found at start could not be used; empty when it could.
    std::string storeProblem;
    /// Where that store was kept aside when a new one took its place; empty when none did.
    std::string keptAs;
    /// The keys of the store kept aside that still read, carried over into the new one.
    int carriedOver = 0;
    /// False when the store refuses every write for the whole session, so that retries cannot
    /// help until the game starts again.
    bool storeWritable = true;
    /// Save points ended so far: every save of the record on its own, and every commit of it.
    int savePoints = 0;
    /// Failed save points since the last one that reached storage; 0 when that was the last.
    int failedInARow = 0;
    /// Why the last save point failed; empty when it did not.
    std::string problem;

    bool Saving() const { return failedInARow == 0; }
};

class Database {
public:
    /// The store key of the record, and where the stored text is kept when it is unreadable or
    /// has fields that do not read as their type.
    static constexpr std::string_view kRecordKey = "dqw49";
    static constexpr std::string_view kUnreadableKey = "dqw49_unreadable";

    static constexpr int levelMax = 5100;
    static constexpr int idThemeMax = Themes::kCount;
    static constexpr int kMaxHeart = Hearts::kMax;
    static constexpr int kMinutesPerHeart = Hearts::kMinutesPerHeart;

    /// Every counter change, level unlock, play time and session milestone goes to `tracker`.
    Database(const Tracker& tracker, engine::KeyValueStore& store, const engine::Clock& clock,
             const engine::Device& device, engine::Random& random, DataAssets assets);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    GameData database;
    /// Real time (seconds since launch) at the last play-time update.
    double lastTimePlay = 0;
    std::vector<std::string> textAssetAdventures;
    /// True when no readable record existed at this launch.
    bool isFirstSession = false;
    /// Themes still locked, in id order, adventure themes left out; rebuilt by ReadData.
    std::vector<int> idsLockTheme;
    std::vector<ThemeData> themeDatas;
    std::map<int, ThemeData> dic_themeDatas;

    /// What the higher layers own, asked at the life-cycle moments; unset means "no".
    std::function<bool()> isAdsShowing;
    std::function<bool()> isPlayScreenShowing;
    std::function<void()> saveLevelInProgress;
    /// Told after every save point that failed, and after the first that worked again.
    std::function<void()> onSavingChanged;

    // Life cycle.
    void ReadData();
    /// Stores the record; does nothing before ReadData has produced one. A failed write is
    /// logged and returned.
    engine::WriteResult SaveData();
    /// Saves the record and runs `alongside` (the level in progress, say) in one store
    /// transaction, so that what was just earned reaches storage whole or not at all. False,
    /// with the reason logged, when it did not; the record in memory keeps the change either way.
    bool Commit(const std::function<void()>& alongside = {});
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();
    /// Where the store is and what was wrong with the one found at start (see SaveHealth).
    void OnStoreOpened(std::string dataFolder, std::string storeProblem, std::string keptAs,
                       int carriedOver, bool storeWritable);
    const SaveHealth& Saving() const { return saving_; }

    /// A fresh record as of `now`: the defaults, the bonus clock at now, the device's id.
    static GameData NewRecord(engine::UtcSeconds now, const engine::Device& device);
    /// Fills the fields found in `text` into a copy of `base`. A value that does not read as
    /// its field's type keeps the base's value and is named in the reading's problems; an
    /// error only when the text is not a JSON object at all.
    static engine::Expected<SavedReading<GameData>> ReadRecord(std::string_view text,
                                                               const GameData& base);
    /// ReadRecord that refuses a record with any such problem; the error names the fields.
    static engine::Expected<GameData> ParseRecord(std::string_view text, const GameData& base);

    // Counters: each adds a signed amount and reports it; none saves.
    void SetDiamond(int amout, std::string_view placement);
    void SetItemRollBack(int amout, std::string_view placement);
    void SetItemAddStick(int amout, std::string_view placement);
    void SetItemShufferColor(int amout, std::string_view placement);
    /// Gems of a reward, credited whole at the moment it is granted (its report goes with the
    /// gem flight's start); held within int like every counter.
    void CreditGems(int amount);
    /// One more interstitial shown, or rewarded ad earned; the new count.
    int CountInterstitialShown();
    int CountRewardEarned();

    // Level.
    void AddLevel(int level);
    bool CheckLevelRate() const;
    void AddLevelRate(int n);
    LvState GetLvStats(int level) const;

    // Hearts.
    void AddHeart(int count);
    void CheckAddHeart();
    double GetTimeNextHeart() const;
    bool CheckTimeUnlimitedHeart() const;
    double GetTimeEndHeartUnlimited() const;

    // Free gem and online reward.
    double GetTimeNextFreeGem() const;
    void AddNextFreeGem();
    void ResetTimeOnline();
    void ResetTimeAdsOnline();
    void AddNextOnlineReward();
    double GetTimeNextOnline() const;
    double GetTimeAdsOnline() const;
    bool CheckOnlineReward() const;
    bool CheckCanGetRewardOnline() const;

    // Daily bonus, weekly run, league.
    bool CheckNotiDailyBonus() const;
    /// The stamp of next Sunday 00:00 UTC (the start of the current week plus seven days).
    std::int64_t DayEndWeek() const;
    void ResetWeekly();
    double GetTimeEndWeekly() const;
    double GetTimeEndLeaderBoard() const;

    // Adventure.
    void CreateNewAdventure();
    /// The current adventure's mask; an error when imgGiftAdventure names no mask.
    engine::Expected<std::vector<int>> GetImageAdventure() const;
    double GetTimeEndAdventure() const;
    double GetTimeNextAdventure() const;
    bool CheckEndLevelAdventure() const;

    // Rewards earned and not yet shown.
    /// Keeps `reward` pending under a fresh id, which it returns.
    int AddPendingReward(PendingReward reward);
    /// The first pending reward opened in `mode` (any when unset); null when there is none.
    const PendingReward* FirstPendingReward(std::optional<PopupHide> mode = std::nullopt) const;
    /// Forgets the pending reward `id` once answered; false when there is none by that id.
    bool RemovePendingReward(int id);

    // Reward chest and launches.
    void ResetRewardChest();
    bool CheckNextDayInGame() const;

    // Themes and skins. An id the catalogue lacks is an error.
    engine::Expected<ThemeData::TypeTheme> GetTypeTheme(int id) const;
    engine::Expected<std::string> GetSpriteTheme(int id) const;
    engine::Expected<std::string> GetSpriteNextTheme() const;
    int GetIndexTheme(int id) const;
    /// An id the catalogue or the record's flags lack is refused, changing nothing.
    engine::Status UnlockTheme(int themeID);
    void ClaimNewTheme(bool isClaim, bool isUse);
    /// Grants a random locked theme and returns its id; -1, changing nothing, when none is left.
    int GetRandomTheme();
    void GetThemeAdventure(int id, bool isUse);
    void UnlockSkinHop(int skin);

private:
    engine::UtcSeconds Now() const;

    bool LoadStoredRecord();
    void StartNewRecord();
    void KeepUnreadableRecord(const std::string& problem);
    /// Copies the stored record, whatever its type, under a backup key no copy uses yet, and
    /// says where; when the copy cannot be written, no save of this session overwrites it.
    std::string BackUpStoredRecord();
    /// The saves of a move to the background or a quit, in one commit.
    void SaveOnLeaving(bool reportTimePlay);
    engine::WriteResult WriteRecord();
    /// The end of a save point: it reached storage, or `problem` says why not.
    void EndSavePoint(bool saved, const std::string& problem);
    /// A save point's opening: a stored record that could not be backed up before is tried
    /// again, outside any transaction, so that its copy is stored before anything replaces it.
    void RetryKeepingStoredRecord();
    void RebuildLockedThemes();
    void CountDay();

    const Tracker& tracker_;
    engine::KeyValueStore& store_;
    const engine::Clock& clock_;
    const engine::Device& device_;
    engine::Random& random_;
    bool hasRecord_ = false;
    bool keepStoredRecord_ = false;
    /// Open save points that commit; a save inside one is not a save point of its own.
    int savesOpen_ = 0;
    SaveHealth saving_;
};

}  // namespace boltwise
