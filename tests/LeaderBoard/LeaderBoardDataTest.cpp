// The league's week, its table and opponents, ranking, the claim, and bad stored state.
#include <map>

#include "LeagueFixture.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace boltwise {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Tests the weekly league on stored data and a clock set by hand. A test edits the record or the
// table directly, moves the time, calls the league and reads the same record back. VerifyData
// settles which week applies and repairs the state, AddPoint counts points, UpdateData turns
// elapsed time into opponents' scores, and RewardedLeaderBoard closes the week. Time passed with
// clock.Advance counts as playing, time passed with Away as the app being closed.
class League : public LeagueTest {
protected:
    /// Every level scores 0 points per step and never fills a step, so the seconds each
    /// opponent is credited stay readable in its accumulators.
    void CountSecondsOnly() {
        for (auto& level : league->m_GameRemoteBotConfig) {
            // A week has 604800 seconds, so no update within it can fill a step this long.
            level.offlineTime = level.onlineTime = 1'000'000;
        }
        // Puts the cap of all six tiers out of reach, since an opponent at the cap would stop
        // earning while the app runs.
        league->maxScoreRanks.assign(6, 1'000'000);
    }

    /// Puts the player at 0-based place `place` with 5 points: `place` opponents above, the
    /// rest below.
    void PlacePlayerAt(int place) {
        // Comes first because the first point makes the table that the loop fills.
        league->AddPoint(5);
        int above = 0;
        for (auto& entry : table()) {
            if (entry.controller) {
                // For place 2 the first two opponents get 10 and the other 197 get 1, so the
                // player's 5 points rank third, which is place 2.
                entry.point = above++ < place ? 10 : 1;
            } else {
                entry.point = 5;
            }
        }
    }
};

TEST_F(League, BelowLevelTwentyThereIsNoWeekAndNoPoint) {
    record().level = 19;
    record().startTimeLB = record().endTimeLB = 0;  // as a new record has them
    league->VerifyData();
    EXPECT_FALSE(league->UnlockTournament());
    // Both bounds change from 0 to -1, the mark for having no week.
    EXPECT_EQ(record().startTimeLB, -1);
    EXPECT_EQ(record().endTimeLB, -1);
    league->AddPoint(1);
    EXPECT_EQ(record().totalPointLB, 0);
    EXPECT_TRUE(table().empty());

    // Level 20 is the first that has a league, so the same call now opens the week around the
    // clock's date.
    record().level = 20;
    league->VerifyData();
    EXPECT_EQ(record().startTimeLB, 20240304000000);
    EXPECT_EQ(record().endTimeLB, 20240310235959);
}

TEST_F(League, TheWeekRunsMondayToSundayWhateverDayItStarts) {
    // The first second of the week, a Thursday evening and the last second: both edges belong to
    // the week.
    for (const std::int64_t now : {20240304000000, 20240307183000, 20240310235959}) {
        clock.SetUtcNow(At(now));
        league->CreateNewTournament();
        EXPECT_EQ(record().startTimeLB, 20240304000000) << now;
        EXPECT_EQ(record().endTimeLB, 20240310235959) << now;
    }
}

TEST_F(League, TheFirstPointOfTheWeekMakesTheTable) {
    league->VerifyData();
    ASSERT_TRUE(table().empty());  // no name yet, so no table until a point
    league->AddPoint(1);
    EXPECT_EQ(record().totalPointLB, 1);
    ASSERT_EQ(table().size(), 200u);
    EXPECT_EQ(table().back().id, kDevice);
    EXPECT_FALSE(table().back().controller);

    std::map<int, int> levels;
    for (const auto& entry : table()) {
        if (entry.controller) {
            ++levels[entry.controller->LevelAI];
            EXPECT_TRUE(entry.controller->Active);
            EXPECT_EQ(entry.controller->TimeJoin, 20240305100000);
        }
    }
    // The two upper levels have a limit and not a fixed count. The sum of 199 shows that the
    // remaining opponents are all of level 2.
    EXPECT_LE(levels[0], 4);
    EXPECT_LE(levels[1], 100);
    EXPECT_EQ(levels[0] + levels[1] + levels[2], 199);

    // Later points add to the week; the table stays.
    const auto first = table();
    league->AddPoint(2);
    EXPECT_EQ(record().totalPointLB, 3);
    EXPECT_EQ(table(), first);
    // The player's row shows them at the next update.
    clock.Advance(1);
    league->UpdateData();
    EXPECT_EQ(Player()->point, 3);
}

TEST_F(League, ANamedPlayerGetsATableAtTheFirstVerification) {
    // The name is what lets VerifyData make the table before any point has been scored.
    record().userName = "Mira";
    record().Flag = "vn";
    league->VerifyData();
    ASSERT_EQ(table().size(), 200u);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->name, "Mira");
    EXPECT_EQ(Player()->flag, "vn");
    EXPECT_EQ(league->GetRankUser(), -1);  // no points, no place
}

TEST_F(League, OpponentsStartFromTheirLevelsFirstScoreOrOnSundayFromTheLastDayRange) {
    for (const std::int64_t now : {20240305100000, 20240310100000}) {
        clock.SetUtcNow(At(now));
        // Clears the points of the previous pass, so that the point below is again the first of
        // its week.
        record().totalPointLB = 0;
        league->CreateNewTournament();
        league->AddPoint(1);
        const bool sunday = now == 20240310100000;
        std::set<int> scores;
        for (const auto& entry : table()) {
            if (!entry.controller) {
                continue;
            }
            const auto& level = league->m_GameRemoteBotConfig[entry.controller->LevelAI];
            if (sunday) {
                // The range is half open: the minimum can be drawn, the maximum cannot.
                EXPECT_GE(entry.point, level.minStarLastDay);
                EXPECT_LT(entry.point, level.maxStarLastDay);
            } else {
                EXPECT_EQ(entry.point, level.firstStar);
            }
            scores.insert(entry.point);
        }
        // The opponents have three levels, so fixed first scores give at most three different
        // values; more than three shows that the Sunday scores were drawn from the ranges.
        EXPECT_EQ(scores.size() > 3, sunday) << now;
    }
}

// One stretch of time between two updates, and how many of its seconds opponents should get as
// online and as offline time.
struct SpanCase {
    const char* what;
    double running;  // seconds the app runs before the update, in a new run
    seconds away;    // seconds the wall clock moves on with the app closed
    bool sameRun;    // the update comes in the run that made the table
    double online, offline;
};

TEST_F(League, TimeSinceTheLastUpdateSplitsIntoInTheGameAndAway) {
    // In the last row the week has 432000 + 46800 + 3599 = 482399 seconds left. The 50 running
    // seconds count in full, which leaves 482349 as away, although the app was closed for 864000.
    const std::vector<SpanCase> cases = {
        {"ten minutes playing", 600, seconds{0}, true, 600, 0},
        {"ten minutes closed, then 100 s running", 100, seconds{600}, false, 100, 600},
        {"closed until past the week's end", 50, days{10}, false, 50,
         // From Tuesday 10:00 to Sunday 23:59:59, less the running seconds.
         5 * 86400 + 13 * 3600 + 3599 - 50},
    };
    for (const auto& c : cases) {
        clock = engine::ManualClock{At(20240305100000)};
        record().totalPointLB = 0;
        league->CreateNewTournament();
        NewRun();
        CountSecondsOnly();
        league->AddPoint(1);
        if (!c.sameRun) {
            Away(c.away);
            // The wall time carries over into a new clock, so the seconds advanced below are the
            // running time of the new run.
            clock = engine::ManualClock{clock.UtcNow()};
            NewRun();
            // The tuning is set again for the new run, before the update, so that no step uses up
            // the seconds to be checked.
            CountSecondsOnly();
        }
        clock.Advance(c.running);
        league->UpdateData();
        for (const auto& entry : table()) {
            if (entry.controller) {
                EXPECT_DOUBLE_EQ(entry.controller->OnlineTimeSecond, c.online) << c.what;
                EXPECT_DOUBLE_EQ(entry.controller->OfflineTimeSecond, c.offline) << c.what;
            }
        }
        // In the row that passes the week's end, the time of the last update must stop at that
        // end.
        EXPECT_LE(record().lastTimeUpdateLB, record().endTimeLB) << c.what;
    }
}

TEST_F(League, SecondsShortOfAStepCarryOverToTheNextUpdate) {
    league->AddPoint(1);
    // An hour away earns exactly 1 point, and the online step is too long to add anything.
    for (auto& level : league->m_GameRemoteBotConfig) {
        level.offlineTime = 3600;
        level.minStarOff = level.maxStarOff = 1;
        level.onlineTime = 1'000'000;
    }
    // Scores are kept by id, so the comparison does not depend on the table's order after an
    // update.
    std::map<std::string, int> before;
    for (const auto& entry : table()) {
        before[entry.id] = entry.point;
    }
    Away(minutes{40});
    league->UpdateData();
    for (const auto& entry : table()) {
        if (entry.controller) {
            EXPECT_EQ(entry.point, before[entry.id]) << entry.id;
        }
    }
    // Together 80 minutes are 4800 seconds: one step of 3600 gives the point and 1200 remain, the
    // 20 minutes checked below.
    Away(minutes{40});
    league->UpdateData();
    for (const auto& entry : table()) {
        if (entry.controller) {
            EXPECT_EQ(entry.point, before[entry.id] + 1) << entry.id;
            EXPECT_DOUBLE_EQ(entry.controller->OfflineTimeSecond, 20 * 60);
        }
    }
}

TEST_F(League, OpponentsAtTheTiersCapEarnOnlyWhileAway) {
    // A tier below 0 reads as tier 0.
    for (const int rank : {2, -3}) {
        SCOPED_TRACE(rank);
        record().totalPointLB = 0;
        league->CreateNewTournament();
        league->AddPoint(1);
        for (auto& level : league->m_GameRemoteBotConfig) {
            level.offlineTime = level.onlineTime = 60;
            level.minStarOff = level.maxStarOff = 1;
            level.minStarOn = level.maxStarOn = 10;
        }
        record().idRank = rank;
        // The other tiers get a far higher cap, so reading the wrong tier would let the capped
        // opponent earn online and end at 51.
        league->maxScoreRanks.assign(6, 1000);
        // Tier -3 is clamped to index 0 here, as the league is expected to do with the record.
        league->maxScoreRanks[static_cast<std::size_t>(std::max(rank, 0))] = 40;
        table()[0].point = 40;  // at the cap
        table()[1].point = 39;  // just below
        const std::string capped = table()[0].id, below = table()[1].id;
        clock.Advance(60);  // one online step
        Away(seconds{60});  // and one offline step
        league->UpdateData();
        std::map<std::string, int> points;
        for (const auto& entry : table()) {
            points[entry.id] = entry.point;
        }
        // The opponent at 40 misses the online step and takes the offline one: 40 + 1.
        EXPECT_EQ(points[capped], 41);
        // The cap decides who may earn, not how far a step reaches: 39 is below it, so the online
        // step gives the full 10, and the offline step adds 1.
        EXPECT_EQ(points[below], 50);
        EXPECT_EQ(record().idRank, std::max(rank, 0));
    }
}

TEST_F(League, AfterTheWeeksEndOpponentsStopGrowing) {
    league->AddPoint(1);
    clock.SetUtcNow(At(20240311120000));
    // This update credits the time up to Sunday's last second and stops there, so the table copied
    // below is the final one.
    league->UpdateData();
    EXPECT_EQ(record().lastTimeUpdateLB, record().endTimeLB);
    const auto atEnd = table();
    // Neither an hour of playing nor a day away may change a week that has ended.
    clock.Advance(3600);
    Away(days{1});
    EXPECT_EQ(league->UpdateData(), 200);
    EXPECT_EQ(table(), atEnd);
}

TEST_F(League, RankingCountsOnlyAPlayerWithPointsAndKeepsTiesInPlace) {
    league->AddPoint(1);
    for (auto& entry : table()) {
        entry.point = entry.controller ? 3 : 0;
    }
    EXPECT_EQ(league->GetRankUser(), -1);
    // The player's points tie the 100 opponents after the first 99: ties stay in table order,
    // and the player came last.
    int i = 0;
    for (auto& entry : table()) {
        entry.point = entry.controller ? (i++ < 99 ? 9 : 3) : 3;
    }
    EXPECT_EQ(league->GetRankUser(), 199);
    // With 4 points the player passes the 100 opponents who have 3 and stays behind the 99 who
    // have 9.
    Player()->point = 4;
    EXPECT_EQ(league->GetRankUser(), 99);
}

// One claim: the 0-based place, the rank before it, the reward tier it returns and the rank it
// leaves.
struct ClaimCase {
    int place;
    int rankBefore;
    int tier;
    int rankAfter;
};

TEST_F(League, TheClaimGivesTheTierOfThePlaceAndMovesTheRank) {
    // The rows sit on the edges of the rules. Places 0 to 2 have a tier of their own, 3 to 9 share
    // tier 3, and later places get tier 4. The rank rises by one up to place 49, holds from 50 to
    // 99 and falls by one from 100, staying within 0 to 5.
    const std::vector<ClaimCase> cases = {
        {0, 0, 0, 1},  {1, 2, 1, 3},  {2, 5, 2, 5},  {3, 1, 3, 2},   {9, 1, 3, 2},   {10, 1, 4, 2},
        {49, 4, 4, 5}, {50, 3, 4, 3}, {99, 3, 4, 3}, {100, 3, 4, 2}, {150, 0, 4, 0}, {199, 1, 4, 0},
    };
    for (const auto& c : cases) {
        Away(days{7});  // each claim in a week of its own
        record().totalPointLB = 0;
        // The claim of the previous row set this flag; it must be open again for CanReward to
        // hold.
        record().rewardedLB = false;
        record().idRank = c.rankBefore;
        league->CreateNewTournament();
        PlacePlayerAt(c.place);
        ASSERT_EQ(league->GetRankUser(), c.place);
        // Asked before the claim, because the answer starts from the current rank, which the claim
        // then changes.
        EXPECT_EQ(league->RankAfter(c.place), c.rankAfter) << c.place;
        EXPECT_TRUE(league->CanReward());
        EXPECT_EQ(league->RewardedLeaderBoard(), c.tier) << c.place;
        EXPECT_EQ(record().idRank, c.rankAfter) << c.place;
        EXPECT_TRUE(record().rewardedLB);
        EXPECT_FALSE(league->CanReward());
    }
}

TEST_F(League, AClaimWithoutAPlaceGrantsNothingAndKeepsTheRank) {
    record().idRank = 3;
    league->AddPoint(1);
    for (auto& entry : table()) {
        entry.point = entry.controller ? 2 : 0;  // the table has not counted the point yet
    }
    // The record has 1 point, but the player's row still shows 0, and the place is taken from the
    // row.
    EXPECT_EQ(league->RewardedLeaderBoard(), -1);
    EXPECT_EQ(record().idRank, 3);
    // The claim is used up even though it paid nothing.
    EXPECT_TRUE(record().rewardedLB);
    // The result of a claim without a place can be passed on as it is; -1 gives an empty list.
    EXPECT_TRUE(league->RewardsOf(-1).empty());
}

TEST_F(League, AWeekWithPointsWaitsForItsClaimAcrossTheBoundary) {
    league->AddPoint(4);
    clock.SetUtcNow(At(20240312090000));  // next Tuesday
    league->VerifyData();
    // The old week stays in the record although its time is over, because its points have not been
    // claimed.
    EXPECT_EQ(record().startTimeLB, 20240304000000);
    EXPECT_EQ(record().totalPointLB, 4);
    EXPECT_TRUE(league->CanReward());
    EXPECT_FALSE(league->IsPlayTimeTournament());
    league->AddPoint(1);  // the week is over: nothing counts
    EXPECT_EQ(record().totalPointLB, 4);

    league->RewardedLeaderBoard();
    // Once the claim is made, the same call that kept the old week moves on to the current one and
    // clears points, flag and table.
    league->VerifyData();
    EXPECT_EQ(record().startTimeLB, 20240311000000);
    EXPECT_EQ(record().endTimeLB, 20240317235959);
    EXPECT_EQ(record().totalPointLB, 0);
    EXPECT_FALSE(record().rewardedLB);
    EXPECT_TRUE(table().empty());
}

TEST_F(League, AClockSetBackIntoAClaimedWeekDoesNotRunItAgain) {
    league->AddPoint(4);
    clock.SetUtcNow(At(20240312090000));
    league->VerifyData();  // the home screen's look counts the points in
    ASSERT_GE(league->RewardedLeaderBoard(), 0);
    league->VerifyData();
    EXPECT_EQ(record().startTimeLB, 20240311000000);

    // This date lies before the stored week's start on 11 March. The later week is kept, and since
    // the clock is outside it, points do not count.
    clock.SetUtcNow(At(20240307120000));  // back into the week just paid
    league->VerifyData();
    EXPECT_FALSE(league->IsPlayTimeTournament());
    EXPECT_EQ(record().startTimeLB, 20240311000000);
    league->AddPoint(3);
    EXPECT_EQ(record().totalPointLB, 0);

    // 13 March lies inside the stored week of 11 to 17 March, so play goes on without a new week.
    clock.SetUtcNow(At(20240313120000));  // the clock put right
    league->VerifyData();
    league->AddPoint(3);
    EXPECT_EQ(record().totalPointLB, 3);
}

TEST_F(League, AWeekWithoutPointsGivesWayToTheNextAtOnce) {
    record().userName = "Mira";
    league->VerifyData();
    // The first second of the next Monday; with no points there is nothing to claim and no reason
    // to wait.
    clock.SetUtcNow(At(20240311000000));
    league->VerifyData();
    EXPECT_EQ(record().startTimeLB, 20240311000000);
    EXPECT_FALSE(league->CanReward());
    ASSERT_EQ(table().size(), 200u);  // a fresh table, since the player has a name
    EXPECT_EQ(table().front().controller->TimeJoin, 20240311000000);
}

TEST_F(League, EndingTheLeagueEndsTheWeekNow) {
    league->AddPoint(2);
    league->EndLeague();
    // One second on, the clock is past the end that EndLeague has just set.
    clock.Advance(1);
    EXPECT_FALSE(league->IsPlayTimeTournament());
    EXPECT_TRUE(league->CanReward());
}

TEST_F(League, LeavingTheAppVerifiesUnlessAnAdIsShowing) {
    record().userName = "Mira";
    bool ads = true;
    // Captures the flag by reference, so changing ads below changes the answer without setting the
    // hook again.
    league->isAdsShowing = [&] { return ads; };
    league->OnApplicationStop();
    // With a name in the record, a verification would have made the table, so an empty one shows
    // that none took place.
    EXPECT_TRUE(table().empty());
    ads = false;
    league->OnApplicationStop();
    EXPECT_EQ(table().size(), 200u);
}

// ---- bad stored state ----

struct BadState {
    const char* what;
    std::function<void(GameData&)> damage;
    const char* logged;
    int pointsAfter;
    int rankAfter;
};

TEST_F(League, StateTheDataCannotAccountForIsKeptAndRebuilt) {
    const std::vector<BadState> cases = {
        {"an opponent level the tuning lacks",
         [](GameData& r) { r.localUserDataLB[3].controller->LevelAI = 7; }, "opponent level 7", 6,
         2},
        {"a template the data no longer has",
         [](GameData& r) { r.localUserDataLB[0].id = "99999"; }, "\"99999\"", 6, 2},
        {"a short table", [](GameData& r) { r.localUserDataLB.resize(150); }, "holds 150 entries",
         6, 2},
        {"points without a table", [](GameData& r) { r.localUserDataLB.clear(); }, "have no table",
         6, 2},
        {"a tier that does not exist", [](GameData& r) { r.idRank = 9; }, "idRank 9", 6, 5},
        // The points cannot be placed in any week, so a new week starts from nothing.
        {"a week that is no date", [](GameData& r) { r.startTimeLB = 20241399000000; },
         "not a span of two dates", 0, 2},
        {"a negative accumulator",
         [](GameData& r) { r.localUserDataLB[5].controller->OnlineTimeSecond = -4; },
         "not a count of seconds", 6, 2},
    };
    for (const auto& c : cases) {
        // Each case starts from rank 2, 6 points and a sound table, so what differs afterwards
        // comes from its own damage.
        record().totalPointLB = 0;
        record().idRank = 2;
        league->CreateNewTournament();
        league->AddPoint(6);
        c.damage(record());
        // Copied after the damage, since the backup must hold the table as it was found and not as
        // it was repaired.
        const engine::Json damaged = record().localUserDataLB;
        // Removes the backups of earlier cases, so that the one read below must come from this
        // case.
        for (const auto& [key, value] : store->Entries()) {
            if (key.starts_with(LeaderBoardDataSO::kBackupKey)) {
                ASSERT_TRUE(store->DeleteKey(key));
            }
        }
        // A value outside the league, to show that the repair leaves the rest of the record alone.
        record().diamond = 321;

        engine::LogCapture log;
        league->VerifyData();
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        const auto kept = engine::ParseJson(store->GetString(LeaderBoardDataSO::kBackupKey));
        ASSERT_TRUE(kept.ok()) << c.what;
        EXPECT_EQ(kept.value()["localUserDataLB"], damaged) << c.what;
        // The backup keeps the 6 points even in the case where the new week starts from 0.
        EXPECT_EQ(kept.value()["totalPointLB"], 6) << c.what;

        EXPECT_EQ(record().diamond, 321) << c.what;
        // Rank 9 comes down to 5, the highest tier; the other cases keep rank 2.
        EXPECT_EQ(record().idRank, c.rankAfter) << c.what;
        EXPECT_EQ(record().totalPointLB, c.pointsAfter) << c.what;
        EXPECT_EQ(record().startTimeLB, 20240304000000) << c.what;
        // Without points, a player with no name gets no table, so there is nothing more to check
        // in that case.
        if (c.pointsAfter > 0) {
            ASSERT_EQ(table().size(), 200u) << c.what;
            EXPECT_GE(league->GetRankUser(), 0) << c.what;
        }
        // Sound again: a second look changes nothing and logs nothing.
        engine::LogCapture quiet;
        league->VerifyData();
        EXPECT_TRUE(quiet.Texts(engine::LogLevel::Error).empty()) << c.what;
    }
}

TEST_F(League, AStoredTableThatDoesNotReadIsRebuiltAroundThePlayersPoints) {
    league->AddPoint(3);
    record().level = 57;
    ASSERT_TRUE(db->SaveData());
    auto stored = engine::ParseJson(store->GetString(Database::kRecordKey));
    ASSERT_TRUE(stored.ok());
    // Replaces the list with plain text and leaves the other fields readable, so the level and the
    // points can still be loaded.
    stored.value()["localUserDataLB"] = "scrambled";
    store->SetString(Database::kRecordKey, stored.value().dump());

    engine::LogCapture log;
    // A second database on the same store reads the record as a new start of the app would.
    db = std::make_unique<Database>(tracker, *store, clock, device, random,
                                    DataAssets::Load(ShippedResources()).value());
    db->ReadData();
    // Follows ReadData, so that the league of the new run works on the record just loaded.
    NewRun();
    league->VerifyData();
    EXPECT_EQ(record().level, 57);
    EXPECT_EQ(record().totalPointLB, 3);
    ASSERT_EQ(table().size(), 200u);
    EXPECT_GE(league->GetRankUser(), 0);
    // The unreadable table counts as an empty one, so the repair is the same as for points without
    // a table.
    EXPECT_TRUE(log.Contains("have no table"));
    EXPECT_TRUE(store->HasKey(LeaderBoardDataSO::kBackupKey));
}

}  // namespace
}  // namespace boltwise
