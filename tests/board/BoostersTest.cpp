// Undo, the extra column, the colour shuffle and the skip.
#include <algorithm>

#include "data/Database.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "puzzle/StructManager.h"
#include "tests/support/BoardScene.h"

namespace boltwise::testing {
namespace {

/// The boosters as a player uses them: their buttons on the play screen.
class BoardBoosters : public BoardScene {
protected:
    void Undo() { Press("PlayUI/btnRollBack"); }
    void AddStick() { Press("PlayUI/btnAddStick"); }
    void Shuffle() { Press("PlayUI/btnShufferColor"); }

    /// The skip tapped and its rewarded ad watched to the end, as the ad SDK answers; false
    /// when the tap was not taken or no ad showed.
    bool WatchSkipAd() {
        platform::FakeMobileAds& ads = world->Fakes().mobileAds;
        // A load can only be answered once the game has asked for one, so frames run until a
        // request is pending.
        rig->RunUntil([&] { return ads.PendingLoads(platform::FakeAdMobSlot::Rewarded) > 0; }, 5);
        ads.SucceedLoad(platform::FakeAdMobSlot::Rewarded);
        Step(0.1);
        if (!rig->Tap("PlayUI/ButtonRewardSkipLevel").taken) {
            return false;
        }
        // The ad comes up on the next frame.
        Step(0.1);
        // The reward must be earned before the ad is closed; if earning fails, closing is not
        // tried.
        if (!ads.EarnReward() || !ads.Close(platform::FakeAdMobSlot::Rewarded)) {
            return false;
        }
        // The reward reaches the game on the frame after the ad closes.
        return rig->RunUntil([&] { return game->gameState == GameState::WIN; }, 1);
    }
};

TEST_F(BoardBoosters, UndoWithNothingToUndoSaysSoAndSpendsNothing) {
    Play(20, {{1, 2, 0, 0}, {0, 0, 0, 0}});
    // Three undos in stock show that the refusal comes from the empty undo list and not from a
    // lack of boosters.
    world->Database().database.itemRollBack = 3;
    // Has to exist before the press to catch the line it logs.
    engine::LogCapture log;
    Undo();
    EXPECT_EQ(ToastHistory(), (std::vector<std::string>{"Undo is over"}));
    EXPECT_EQ(TextsShown(), (std::vector<std::string>{"Undo is over"}));
    EXPECT_TRUE(log.Contains("No undo"));
    EXPECT_EQ(world->Database().database.itemRollBack, 3);
    EXPECT_FALSE(game->isUndo);
}

TEST_F(BoardBoosters, UndoOfATwoNutMoveRestoresTheOrderAndGivesTheMoveBack) {
    // Codes 1, 2, 2 are a blue under two reds. Both reds travel in one move, which costs one
    // count: 10 becomes 9.
    Play(20, {{1, 2, 2, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}}, TypeLevel::Move, 10);
    world->Database().database.itemRollBack = 2;
    ASSERT_EQ(Counter(), 10);
    // The two reds are equal by colour, so only the nut pointers can show that they came back in
    // their old order.
    const std::vector<HopManager*> before = game->Sticks()[0]->hops;
    Move(0, 1);
    Settle();
    ASSERT_EQ(Counter(), 9);
    WaitForTheMask();
    Undo();
    EXPECT_TRUE(game->isUndo);
    // The columns, the counter and the stock are already restored at the press; only the flight of
    // the nuts takes time.
    EXPECT_EQ(game->Sticks()[0]->hops, before);
    EXPECT_EQ(BoardTypes(), (Board{{B, R, R}, {}, {G}}));
    EXPECT_EQ(Counter(), 10);
    EXPECT_EQ(world->Database().database.itemRollBack, 1);
    EXPECT_TRUE(game->Session().UndoList().empty());
    // The board takes no taps until the last nut is back.
    Tap(2);
    // A refused tap leaves the index at -1, meaning that no column is selected.
    EXPECT_EQ(game->cacheIndexTap1, -1);
    Settle();
    EXPECT_FALSE(game->isUndo);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(before[j]->position, game->SlotPosition(0, j)) << "slot " << j;
    }
    // One undo is still in stock, so this toast comes from the emptied list.
    Undo();
    EXPECT_EQ(ToastHistory(), (std::vector<std::string>{"Undo is over"}));
}

TEST_F(BoardBoosters, UndoPutsTheNutInHandBackFirst) {
    Play(20, {{1, 2, 0, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}});
    world->Database().database.itemRollBack = 1;
    Move(0, 1);
    Settle();
    WaitForTheMask();
    // Lifts the nut of column 2 without completing a move, so the undo has to deal with it as well
    // as with the earlier move.
    Tap(2);
    ASSERT_EQ(game->cacheIndexTap1, 2);
    Undo();
    EXPECT_EQ(game->cacheIndexTap1, -1);
    Settle();
    // The lifted nut is back in its slot, and the next check shows that the same press also took
    // back the move from column 0 to 1.
    EXPECT_EQ(game->Sticks()[2]->hops[0]->position, game->SlotPosition(2, 0));
    EXPECT_EQ(BoardTypes(), (Board{{B, R}, {}, {G}}));
}

TEST_F(BoardBoosters, UndoOfACompletingMoveMakesTheColumnIncompleteAgain) {
    // The red from column 0 is the fourth in column 1 and completes it. The blues stay apart in
    // columns 2 and 3, so the board as a whole is not finished.
    Play(20, {{2, 0, 0, 0}, {2, 2, 2, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}});
    world->Database().database.itemRollBack = 1;
    Move(0, 1);
    Settle();
    // Settle waits for the nuts; this extra half second lets the cap come down and the glow start.
    Step(0.5);
    StickManager* column = game->Sticks()[1];
    ASSERT_TRUE(column->doneEffect.shown);
    // Kept to show that the undo hides the glow but leaves the cap shown exactly where it was.
    const engine::Vec3 capAt = column->lid.localPosition;
    Undo();
    EXPECT_FALSE(column->IsDone());
    EXPECT_FALSE(game->Board().sticks[1].isDone);
    EXPECT_FALSE(column->doneEffect.shown);
    EXPECT_TRUE(column->lid.shown);
    EXPECT_EQ(column->lid.localPosition, capAt);
    Settle();
    // Counts over the whole playback history, so a repeat would show as 2 and not as another 1.
    const auto finishes = [this] {
        const auto& played = world->Fakes().audio.Played();
        return std::count_if(played.begin(), played.end(),
                             [](const auto& clip) { return clip.clip == "stickFinish"; });
    };
    ASSERT_EQ(finishes(), 1);
    // Completed again: done for the rules, but the finish is not played a second time.
    Move(0, 1);
    Settle();
    EXPECT_TRUE(game->Board().sticks[1].isDone);
    EXPECT_EQ(finishes(), 1);
}

TEST_F(BoardBoosters, UndoDuringTheCapsFallLeavesNoGlowOnAnIncompleteColumn) {
    Play(20, {{2, 0, 0, 0}, {2, 2, 2, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}});
    world->Database().database.itemRollBack = 1;
    Move(0, 1);
    Settle();
    StickManager* column = game->Sticks()[1];
    ASSERT_TRUE(column->lid.shown);
    // The nuts are still, but the cap is on its way and the glow has not begun. The undo has to
    // land in this gap.
    ASSERT_FALSE(column->doneEffect.shown);
    Undo();
    EXPECT_FALSE(game->Board().sticks[1].isDone);
    // The glow was up within half a second in the test above, so a start left pending by the fall
    // would show by now.
    Step(1);
    EXPECT_FALSE(column->doneEffect.shown);
}

TEST_F(BoardBoosters, AddStickStopsAtTheLimitEvenWhenTheLastColumnCouldGrow) {
    // The fixture's limit is 6 columns; the last one here is shorter than the rest.
    Play(20, {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0}});
    world->Database().database.itemAddStick = 2;
    AddStick();
    EXPECT_EQ(ToastHistory(), (std::vector<std::string>{"Container Limited"}));
    EXPECT_EQ(TextsShown(), (std::vector<std::string>{"Container Limited"}));
    EXPECT_EQ(world->Database().database.itemAddStick, 2);
    // CountHop is the column's capacity, not its nuts: this column is empty and still gives 2.
    EXPECT_EQ(game->Sticks().back()->CountHop(), 2);
    // A refused booster does not count as help used.
    EXPECT_FALSE(game->isUseHelp);
}

TEST_F(BoardBoosters, AddedColumnGrowsToTheBoardsCapacityThenANewOneStarts) {
    Play(20, {{1, 1, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}});
    world->Database().database.itemAddStick = 5;
    std::vector<int> capacities;
    for (int use = 0; use < 3; ++use) {
        AddStick();
        capacities.push_back(game->Sticks().back()->CountHop());
    }
    // The first use adds a column with one slot and the next two lengthen it, so three uses turn
    // three columns into four, not six.
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(game->Sticks().size(), 4u);
    EXPECT_TRUE(game->isUseHelp);
    EXPECT_EQ(world->Database().database.itemAddStick, 2);
    const StickManager* added = game->Sticks()[3];
    // With capacity 3 the top piece sits at index 2, the piece below it is a loop, and the one
    // beyond the capacity is hidden.
    EXPECT_EQ(added->sticks[2], StickManager::Segment::Top);
    EXPECT_EQ(added->sticks[1], StickManager::Segment::Loop);
    EXPECT_EQ(added->sticks[3], StickManager::Segment::Hidden);
    // The added column of capacity 3 takes three blues but does not complete.
    Settle();
    Move(0, 3);
    Settle();
    EXPECT_EQ(BoardTypes()[3], (std::vector<int>{B, B, B}));
    EXPECT_FALSE(game->Board().sticks[3].isDone);
    // The fourth use brings the column to the board's capacity of 4, so the fifth has to start
    // another one at capacity 1. The five uses spend exactly the five boosters given.
    AddStick();
    EXPECT_EQ(game->Sticks().back()->CountHop(), 4);
    AddStick();
    EXPECT_EQ(game->Sticks().size(), 5u);
    EXPECT_EQ(game->Sticks().back()->CountHop(), 1);
}

// One run of the test below: whether the booster is used, and whether the full column of four
// should then count as done.
struct FirstColumnCase {
    const char* name;
    bool addStick;
    bool fullColumnDone;
};

class FirstColumnCapacity : public BoardBoosters,
                            public ::testing::WithParamInterface<FirstColumnCase> {};

TEST_P(FirstColumnCapacity, AnAddedColumnMakesTheFirstColumnsCapacityTheBoards) {
    // The first column has 3 slots, the others 4; a fourth blue fills column 1.
    Play(20, {{5, 0, 0}, {1, 1, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}});
    // Before the booster the capacity is that of the tallest column, 4, although column 0 has only
    // 3 slots.
    ASSERT_EQ(game->countMaxHop, 4);
    world->Database().database.itemAddStick = 1;
    if (GetParam().addStick) {
        AddStick();
        EXPECT_EQ(game->countMaxHop, 3);
    }
    // Column 1 now holds four blues. Against a capacity of 4 that is complete; against 3, after
    // the booster, it is not.
    Move(2, 1);
    EXPECT_EQ(game->Board().sticks[1].isDone, GetParam().fullColumnDone);
}

// The last argument turns the case name into the test name, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FirstColumnCapacity,
                         ::testing::Values(FirstColumnCase{"WithoutBooster", false, true},
                                           FirstColumnCase{"AfterBooster", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardBoosters, BoostersPressedAfterTheSkipsWinSpendNothing) {
    Play(20, {{1, 2, 1, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}});
    // A reference, so the checks at the end read the live counts and not a copy from before the
    // presses.
    GameData& record = world->Database().database;
    // One of each in stock, so a press that was accepted would show as a drop to 0.
    record.itemShufferColor = 1;
    record.itemAddStick = 1;
    ASSERT_TRUE(WatchSkipAd());
    Shuffle();
    AddStick();
    EXPECT_EQ(record.itemShufferColor, 1);
    EXPECT_EQ(record.itemAddStick, 1);
}

TEST_F(BoardBoosters, ABoosterUsedIsStoredWithTheBoardItChanged) {
    Play(20, {{1, 2, 1, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}});
    world->Database().database.itemAddStick = 1;
    world->Database().database.itemShufferColor = 1;
    AddStick();
    Shuffle();
    // What a kill at the tap leaves: the store as it stands, without the save of a quit.
    auto stored = Database::ParseRecord(world->Store().GetString(Database::kRecordKey),
                                        world->Database().database);
    ASSERT_TRUE(stored.ok()) << stored.error();
    EXPECT_EQ(stored.value().itemAddStick, 0);
    EXPECT_EQ(stored.value().itemShufferColor, 0);
    // The board is stored under its own key, apart from the record, so both have to be up to date.
    auto level = ParseLevelSave(world->Store().GetString("level_save", ""));
    ASSERT_TRUE(level.ok()) << level.error();
    // The shuffle's outcome is not fixed, so the saved columns are compared with the live board
    // and not with a written-out one.
    EXPECT_EQ(level.value().sticks, BoardTypes()) << "the extra column and the new colours";
}

TEST_F(BoardBoosters, ShuffleEmptiesTheUndoList) {
    Play(20, {{1, 2, 1, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}});
    world->Database().database.itemShufferColor = 1;
    world->Database().database.itemRollBack = 1;
    // Puts one entry on the undo list and leaves column 0 with a blue and a red, still mixed.
    Move(0, 1);
    Settle();
    Shuffle();
    EXPECT_TRUE(game->Session().UndoList().empty());
    EXPECT_EQ(world->Database().database.itemShufferColor, 0);
    // One undo is in stock, so the refusal can only come from the list that the shuffle emptied.
    Undo();
    EXPECT_EQ(ToastHistory(), (std::vector<std::string>{"Undo is over"}));
}

TEST_F(BoardBoosters, ShuffleMixesOnlyUnfinishedMixedColumns) {
    // 0 is mixed; 1 is one colour; 2 gets completed; 3 is empty.
    Play(20, {{1, 2, 3, 2}, {3, 3, 0, 0}, {2, 2, 2, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}});
    world->Database().database.itemShufferColor = 1;
    // Brings the fourth red to column 2, which makes it complete and so exempt from the shuffle.
    Move(4, 2);
    Settle();
    ASSERT_TRUE(game->Board().sticks[2].isDone);
    // Taken after the move, so any later difference is the shuffle's doing.
    const Board before = BoardTypes();
    const std::vector<HopManager*> nuts = game->Sticks()[0]->hops;
    Shuffle();
    EXPECT_TRUE(game->Sticks()[0]->shuffleEffect.playing);
    // The colours are decided at the tap; the nuts show them only after the effect.
    EXPECT_EQ(NutTypes(), BoardTypes());
    // The new colours are already set on the nuts, but their reveal has not started.
    for (const HopManager* nut : nuts) {
        EXPECT_FALSE(nut->IsRevealing());
    }
    EXPECT_FALSE(game->Sticks()[1]->shuffleEffect.shown);
    EXPECT_FALSE(game->Sticks()[2]->shuffleEffect.shown);
    // Long enough for the reveals to have begun, but not for them to have ended.
    Step(0.6);
    const Board after = BoardTypes();
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    // Sorted because the new order is random. Codes 1, 2, 3, 2 must still give one blue, two reds
    // and one green: no colour is gained or lost.
    std::vector<int> colours = after[0];
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours, (std::vector<int>{B, R, R, G}));
    EXPECT_EQ(NutTypes(), after);
    // The nuts stay put; only their colours change, each through a reveal.
    EXPECT_EQ(game->Sticks()[0]->hops, nuts);
    for (const HopManager* nut : nuts) {
        EXPECT_TRUE(nut->IsRevealing());
    }
    EXPECT_FALSE(game->Sticks()[1]->hops[0]->IsRevealing());
    Step(1.1);
    for (const HopManager* nut : nuts) {
        // Once the reveal is over, the material shown matches the colour that the rules already
        // had.
        EXPECT_EQ(nut->material, static_cast<int>(nut->typeHop));
    }
    // The shuffle leaves this flag alone, unlike the extra column, which sets it.
    EXPECT_FALSE(game->isUseHelp);
}

TEST_F(BoardBoosters, ShuffleRevealsEveryConcealedNutOfTheColumn) {
    Play(20, {{1, 2, 3, 2}, {0, 0, 0, 0}}, TypeLevel::Hiden);
    world->Database().database.itemShufferColor = 1;
    // In this level type only the top nut shows its colour; the three below it read as H.
    ASSERT_EQ(BoardTypes()[0], (std::vector<int>{H, H, H, R}));
    Shuffle();
    Step(0.6);
    std::vector<int> colours = BoardTypes()[0];
    std::sort(colours.begin(), colours.end());
    // No H is left, and the colours concealed before are all among the result.
    EXPECT_EQ(colours, (std::vector<int>{B, R, R, G}));
    EXPECT_EQ(NutTypes(), BoardTypes());
}

TEST_F(BoardBoosters, SkipWinsWithNutsOutOfPlaceAndReportsTheBooster) {
    Play(20, {{1, 2, 0, 0}, {2, 1, 0, 0}, {0, 0, 0, 0}});
    // Leaves only this level's events for the search below.
    world->Fakes().analytics.Clear();
    ASSERT_TRUE(WatchSkipAd());
    EXPECT_EQ(game->gameState, GameState::WIN);
    EXPECT_EQ(world->Database().database.level, 21);
    // The flag stays false although the win event reports a booster, so the report does not rest
    // on this flag alone.
    EXPECT_FALSE(game->isUseHelp);
    const auto events = world->Fakes().analytics.Events();
    const auto win = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return platform::FakeFirebaseAnalytics::Text(e, "result") == "_win";
    });
    // Stops the test here if no win was reported, since the next line dereferences the iterator.
    ASSERT_NE(win, events.end());
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(*win, "is_use_booster"), "_1");
    EXPECT_TRUE(game->leftVictory.playing);
    // The effect plays first; the panel follows about one second later.
    EXPECT_FALSE(VictoryPanelShown());
    Step(1.05);
    EXPECT_TRUE(VictoryPanelShown());
    // A second skip, if a finger reaches it, wins nothing more.
    WatchSkipAd();
    // Gives a second win time to take effect, so that the level check would catch a step to 22.
    Step(1);
    EXPECT_EQ(world->Database().database.level, 21);
}

}  // namespace
}  // namespace boltwise::testing
