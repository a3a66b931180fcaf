// The adventure on the game's own scene: the home button's rules across the seven days of play
// and the nine between starts, a level started from home, won by the solver's taps and brought
// back to the picture, the bar's steps, each reward paid once, the finished picture, and a
// stored adventure whose picture is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "Popup/HomeUI.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupAdventure.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/PopupRewardTheme.h"
#include "data/DataAssets.h"
#include "data/DateTimeUtil.h"
#include "engine/Json.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

// Drives the adventure through the whole game scene: the tests tap nodes by path, move the clock,
// then read labels, sprites and the player's record. The record is the shared state, and tests
// also write it directly to reach a late point without playing there. levelAdventure is the level
// to play next, so the number won is one less, and the bar, the cup and the picture all follow
// from that. countRewardsAdventure tells which threshold is current. The bar fills and gems land
// over game time, so a test steps past that before it reads the final values.
constexpr double kDay = 86400;

class AdventureTest : public MetaTest {
protected:
    // Passes the options on to the base, so that a derived fixture can replace game files before
    // SetUp launches the game.
    explicit AdventureTest(RigOptions options = {}) : MetaTest(std::move(options)) {}

    void SetUp() override {
        // Level 20 is past the unlock level of 10, and the hearts let a level be started, so a
        // test that needs either missing changes the record itself.
        LaunchToHome([](GameData& record) {
            record.level = 20;
            record.countHeart = 5;
        });
    }

    PopupAdventure& Adventure() { return *UI().popupAdventure; }
    std::string Label(std::string_view path) { return Named(path).GetLabel()->text; }
    // Reads the world's own clock and uses the stored format, so stamps in the record can be
    // compared exactly.
    std::int64_t NowStamp() { return DateTimeUtil::ToLong(GetWorld().Clock().UtcNow()); }

    // Counts the ones in a picture's mask, which is the number of levels its adventure should
    // have. A mask that does not parse is recorded as a failure and counts as 0, so the caller
    // still gets a number.
    int MaskCells(int index) {
        auto mask = DataAssets::ParseMask(
            GetWorld().Database().textAssetAdventures[static_cast<std::size_t>(index)], "mask");
        EXPECT_TRUE(mask.ok());
        return mask.ok() ? static_cast<int>(std::count(mask->begin(), mask->end(), 1)) : 0;
    }

    /// The sprites of the picture's shown cells, in mask order.
    std::vector<std::string> ShownCells() {
        std::vector<std::string> cells;
        for (engine::ui::Node* cell : Adventure().images) {
            if (cell->IsActiveSelf()) {
                cells.push_back(cell->GetImage()->sprite);
            }
        }
        return cells;
    }

    /// Starts an adventure from the home button and plays its next level from the popup.
    void StartAndPlay() {
        // A failed assertion leaves only this helper: the failure is recorded, but the calling
        // test carries on.
        ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
        ASSERT_TRUE(Adventure().IsOpen());
        ASSERT_TRUE(Tap("PopupAdventure/objPlay").taken);
    }

    /// The win sequence, from the last landing to the screen it ends on.
    void FinishWinSequence() {
        ASSERT_TRUE(rig.RunUntil([&] { return Adventure().IsOpen(); }, 15));
        // The bar starts filling when the popup opens. Stepping just past the fill time makes the
        // label and the fill amount final.
        Step(PopupAdventure::kFillTime + 0.1);
    }
};

TEST_F(AdventureTest, TheHomeButtonAppearsFromTheUnlockLevelAndStartsAnAdventureOnce) {
    Record().level = 9;
    // The record was written directly, so home has to be shown again before the button can reflect
    // the new level. 9 and 10 are the two sides of the unlock.
    UI().ShowUIHome();
    EXPECT_FALSE(Named("HomeUI/btnAdventure").IsActiveSelf());

    Record().level = 10;
    UI().ShowUIHome();
    ASSERT_TRUE(Named("HomeUI/btnAdventure").IsActiveSelf());
    EXPECT_EQ(Label("HomeUI/txtAdventure"), "New!");

    const std::int64_t start = NowStamp();
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    const GameData& record = Record();
    EXPECT_EQ(record.timeStartAdventure, start);
    EXPECT_EQ(record.levelAdventure, 1);
    EXPECT_EQ(record.countRewardsAdventure, 0);
    // One level per cell of the picture drawn.
    EXPECT_EQ(record.levelMaxAdventure, MaskCells(record.imgGiftAdventure));
    ASSERT_TRUE(Adventure().IsOpen());
    EXPECT_EQ(Label("PopupAdventure/txtLevel"), "Level 1");
    EXPECT_EQ(Label("PopupAdventure/txtSlider"), "0/5");
    Step(PopupAdventure::kFillTime + 0.1);
    EXPECT_EQ(Label("PopupAdventure/txtSlider"), "0/5");
    EXPECT_EQ(Named("PopupAdventure/slicedFilled").GetImage()->fillAmount, 0);
    const auto cells = ShownCells();
    ASSERT_EQ(static_cast<int>(cells.size()), record.levelMaxAdventure);
    // Cells are listed in mask order. With level 1 to play, the first cell carries the sprite of
    // the current level and the last that of a level not reached.
    EXPECT_EQ(cells.front(), Adventure().sprWin);
    EXPECT_EQ(cells.back(), Adventure().sprNone);

    // Closed and opened again, the same adventure comes back.
    ASSERT_TRUE(Tap("PopupAdventure/ClickBack").taken);
    EXPECT_FALSE(Adventure().IsOpen());
    EXPECT_NE(Label("HomeUI/txtAdventure").find("Ends in "), std::string::npos);
    Jump(3);
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    // An unchanged start stamp is what tells a reopened adventure from a new one.
    EXPECT_EQ(Record().timeStartAdventure, start);
}

TEST_F(AdventureTest, ALevelWonByTapsMovesTheAdventureOnAndComesBackToThePicture) {
    // The road's level in progress, which the adventure must leave as it is.
    rig.StartLevel(20);
    ASSERT_TRUE(Tap("PlayUI/ClickHome").taken);
    const std::string roadSave = GetWorld().Store().GetString("level_save");
    // Without a saved road level, the comparison after the win would only match one empty text
    // with another.
    ASSERT_FALSE(roadSave.empty());
    const int diamonds = Record().diamond;

    StartAndPlay();
    EXPECT_TRUE(Game().IsAdventureLevel());
    // The adventure plays the catalogue from level 101 on.
    EXPECT_EQ(Game().currentLevel.no, 101);
    EXPECT_TRUE(UI().uiPlaying->IsShown());
    // The label counts from the adventure's own start, so catalogue level 101 is shown as level 1.
    EXPECT_EQ(Label("PlayUI/textLevel"), "Level 1");
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 5));
    rig.WinBySolver();
    EXPECT_EQ(Record().levelAdventure, 2) << "saved at the win";
    FinishWinSequence();

    EXPECT_TRUE(UI().uiHome->IsShown());
    EXPECT_FALSE(UI().uiHome->isWin) << "no road win: no gems, no jump, no Next";
    EXPECT_FALSE(Game().IsAdventureLevel());
    EXPECT_EQ(Record().level, 20);
    EXPECT_EQ(GetWorld().Store().GetString("level_save"), roadSave);
    EXPECT_EQ(Label("PopupAdventure/txtLevel"), "Level 2");
    EXPECT_EQ(Label("PopupAdventure/txtSlider"), "1/5");
    const auto cells = ShownCells();
    // One win makes level 2 the next: cell 0 is done, cell 1 is current and cell 2 is not reached.
    EXPECT_EQ(cells[0], Adventure().sprNormal);
    EXPECT_EQ(cells[1], Adventure().sprWin);
    EXPECT_EQ(cells[2], Adventure().sprNone);
    // Gives gems in flight time to land before the balance is compared. An adventure win must
    // leave it as it was.
    Step(3);
    EXPECT_EQ(Record().diamond, diamonds);

    // The road's Play still resumes the road's level.
    ASSERT_TRUE(Tap("PopupAdventure/ClickBack").taken);
    ASSERT_TRUE(Tap("HomeUI/objBtnPlay").taken);
    EXPECT_FALSE(Game().IsAdventureLevel());
    EXPECT_EQ(Game().currentLevel.no, 20);
    EXPECT_EQ(Label("PlayUI/textLevel"), "Level 20");
}

TEST_F(AdventureTest, ARetriedAdventureLevelStaysInTheAdventureAndLeavingItKeepsNothing) {
    StartAndPlay();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 5));
    // The settings' retry, confirmed.
    ASSERT_TRUE(Tap("UIManager/ButtonSetting").taken);
    ASSERT_TRUE(Tap("PopupSetting/Retry").taken);
    ASSERT_TRUE(Tap("PopupReplay/ClickReplay").taken);
    EXPECT_TRUE(Game().IsAdventureLevel());
    EXPECT_EQ(Game().currentLevel.no, 101);
    EXPECT_EQ(Label("PlayUI/textLevel"), "Level 1");
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 5));
    ASSERT_TRUE(rig.TapColumn(0));
    ASSERT_TRUE(Tap("PlayUI/ClickHome").taken);
    // level_save belongs to the road's level, so an adventure level left midway must not write
    // there, even after a column was tapped.
    EXPECT_EQ(GetWorld().Store().GetString("level_save"), "");
    EXPECT_FALSE(Game().IsAdventureLevel());
    EXPECT_EQ(Record().levelAdventure, 1);
    ASSERT_TRUE(Tap("HomeUI/objBtnPlay").taken);
    EXPECT_EQ(Game().currentLevel.no, 20);
}

TEST_F(AdventureTest, PlayWithoutHeartsAsksForHeartsAndStartsNothing) {
    Record().countHeart = 0;
    StartAndPlay();
    // The play button takes the tap even with no hearts, but the hearts popup opens in place of a
    // level and no sticks are built.
    EXPECT_TRUE(UI().popupGetMoreHeart->IsOpen());
    EXPECT_FALSE(Game().IsAdventureLevel());
    EXPECT_TRUE(Game().sticks.empty());
}

// One row of the bar test: the first three numbers go into the record, the last three are expected
// on screen. The shown count is the levels won less the previous threshold. In the row "third",
// level 21 means 20 won; two rewards are claimed, so the bar runs from 15 to 30 and shows 5 of 15.
struct StepCase {
    const char* name;
    int levelAdventure;
    int countRewards;
    int levelMax;
    int step;
    int shown;
    float fill;
};

class AdventureSteps : public AdventureTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AdventureSteps, TheBarShowsTheStepOfTheNextThreshold) {
    // A real start fills in the picture and the dates, so the test overwrites only the three
    // fields that its row is about.
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    ASSERT_TRUE(Tap("PopupAdventure/ClickBack").taken);
    const StepCase& c = GetParam();
    Record().levelAdventure = c.levelAdventure;
    Record().countRewardsAdventure = c.countRewards;
    Record().levelMaxAdventure = c.levelMax;
    Adventure().ShowPopup();
    // The count starts from 0 at opening and reaches its value with the bar, so it is read once
    // before the fill and once after.
    EXPECT_EQ(Label("PopupAdventure/txtSlider"), "0/" + std::to_string(c.step));
    Step(PopupAdventure::kFillTime + 0.1);
    EXPECT_EQ(Label("PopupAdventure/txtSlider"),
              std::to_string(c.shown) + "/" + std::to_string(c.step));
    EXPECT_FLOAT_EQ(Named("PopupAdventure/slicedFilled").GetImage()->fillAmount, c.fill);
}

// In "overrun_unclaimed", 16 won less the threshold of 5 gives 11 of 10, with the fill held at 1.
// In "past_the_sixth", 100 won less 90 gives 10 of the 36 left up to 126. In "small_picture_last",
// 52 won less 50 gives 2 of 5. Once all five rewards of the small picture are claimed, the bar
// stays on its last step, full.
INSTANTIATE_TEST_SUITE_P(
    Steps, AdventureSteps,
    ::testing::Values(
        StepCase{"first", 1, 0, 126, 5, 0, 0}, StepCase{"third", 21, 2, 126, 15, 5, 5.0f / 15},
        // Played on past a full step whose reward waits: the count runs over, the bar stays full.
        StepCase{"overrun_unclaimed", 17, 1, 126, 10, 11, 1},
        StepCase{"past_the_sixth", 101, 6, 126, 36, 10, 10.0f / 36},
        // A picture of 55 cells: 70 and 90 are beyond it, the picture itself is the last step.
        StepCase{"small_picture_last", 53, 4, 55, 5, 2, 2.0f / 5},
        StepCase{"finished_and_paid", 56, 5, 55, 5, 5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdventureTest, EachThresholdPaysItsRewardOnceAndTheFinishedPicturePaysATheme) {
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    ASSERT_TRUE(Tap("PopupAdventure/ClickBack").taken);
    GameData& record = Record();
    // Sets the picture's size by hand, so the thresholds do not depend on which picture was drawn:
    // the fixed ones below 55, then 55 itself.
    record.levelMaxAdventure = 55;
    EXPECT_EQ(Adventure().Thresholds(), (std::vector<int>{5, 15, 30, 50, 55}));

    record.levelAdventure = 5;  // four won: nothing due
    Adventure().ShowPopup();
    EXPECT_EQ(Named("PopupAdventure/imgCup").GetImage()->sprite, Adventure().cupNormal);
    Tap("PopupAdventure/imgCup");
    EXPECT_EQ(record.countRewardsAdventure, 0);

    // The pointer to member lets one loop read a different counter of the record for each reward.
    struct Paid {
        int won;
        int GameData::*counter;
        int amount;
    };
    const Paid steps[] = {{5, &GameData::diamond, 30},
                          {15, &GameData::itemRollBack, 2},
                          {30, &GameData::itemAddStick, 1},
                          {50, &GameData::itemShufferColor, 2}};
    for (const Paid& paid : steps) {
        SCOPED_TRACE(paid.won);
        // The record holds the next level, so five won is written as 6.
        record.levelAdventure = paid.won + 1;
        Adventure().ShowPopup();
        EXPECT_EQ(Named("PopupAdventure/imgCup").GetImage()->sprite, Adventure().cupActive);
        const int before = record.*paid.counter;
        const int count = record.countRewardsAdventure;
        ASSERT_TRUE(Tap("PopupAdventure/imgCup").taken);
        // The second tap follows before the gems have had time to land. It must pay nothing, so a
        // claim has to count from the first tap and not from the landing.
        Tap("PopupAdventure/imgCup");
        Step(4);  // gems land
        EXPECT_EQ(record.*paid.counter, before + paid.amount);
        EXPECT_EQ(record.countRewardsAdventure, count + 1);
        EXPECT_EQ(Named("PopupAdventure/imgCup").GetImage()->sprite, Adventure().cupNormal);
    }
    EXPECT_TRUE(Logged("adventure_reward"));

    // All 55 levels are won, which makes the last threshold, the picture itself, due.
    record.levelAdventure = 56;
    Adventure().ShowPopup();
    EXPECT_FALSE(Named("PopupAdventure/objPlay").IsActiveSelf()) << "no level left";
    ASSERT_TRUE(Tap("PopupAdventure/imgCup").taken);
    Step(1);
    ASSERT_TRUE(UI().popupRewardTheme->IsOpen());
    const int theme = UI().popupRewardTheme->idTheme;
    ASSERT_GE(theme, 0);
    EXPECT_EQ(GetWorld().Database().GetTypeTheme(theme).value(), ThemeData::TypeTheme::Adventure);
    // The theme is already unlocked when the popup opens, before the claim button is tapped. The
    // claim then makes it the current theme.
    EXPECT_TRUE(record.themeUnlocked[static_cast<std::size_t>(theme)]);
    EXPECT_FALSE(UI().popupRewardTheme->btnClaimAds->IsActiveSelf());
    ASSERT_TRUE(Tap("PopupRewardTheme/btnClaim").taken);
    EXPECT_EQ(record.curTheme, theme);
    EXPECT_EQ(record.countRewardsAdventure, 5);
    // All five rewards are counted as paid, so a further tap on the cup must neither raise the
    // count nor open the theme popup again.
    Tap("PopupAdventure/imgCup");
    Step(1);
    EXPECT_EQ(record.countRewardsAdventure, 5);
    EXPECT_FALSE(UI().popupRewardTheme->IsOpen());
}

TEST_F(AdventureTest, WithEveryAdventureThemeOwnedTheFinishedPicturePaysGems) {
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    // Takes every theme of the adventure type in advance, so that none is left to give as the
    // final reward.
    for (const ThemeData& theme : GetWorld().Database().themeDatas) {
        if (theme.typeTheme == ThemeData::TypeTheme::Adventure) {
            GetWorld().Database().GetThemeAdventure(theme.id, false);
        }
    }
    GameData& record = Record();
    // Leaves exactly one reward open: every threshold but the last is marked as paid and, with the
    // next level one past the maximum, every level is won. Both numbers come from the picture
    // actually drawn.
    record.countRewardsAdventure = static_cast<int>(Adventure().Thresholds().size()) - 1;
    record.levelAdventure = record.levelMaxAdventure + 1;
    Adventure().ShowPopup();
    const int diamonds = record.diamond;
    ASSERT_TRUE(Tap("PopupAdventure/imgCup").taken);
    Step(4);
    EXPECT_FALSE(UI().popupRewardTheme->IsOpen());
    EXPECT_EQ(record.diamond, diamonds + 200);
}

/// Every shipped picture replaced by one with no cell.
RigOptions PicturesWithoutCells() {
    std::string zeros = "[0";
    for (int i = 1; i < 126; ++i) {
        zeros += ",0";
    }
    zeros += "]";
    RigOptions options;
    for (int picture = 1; picture <= 4; ++picture) {
        options.files["Adventure/Matrix_" + std::to_string(picture) + ".json"] = zeros;
    }
    return options;
}

class AdventureWithoutCells : public AdventureTest {
protected:
    // The pictures must be in place before SetUp launches the game, so they go in through the
    // constructor.
    AdventureWithoutCells() : AdventureTest(PicturesWithoutCells()) {}
};

TEST_F(AdventureWithoutCells, APictureWithNoCellHidesEveryCellAndHasNothingToPlay) {
    // All four masks still load, so what follows tests an empty picture and not a missing one.
    ASSERT_EQ(GetWorld().Database().textAssetAdventures.size(), 4u);
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    ASSERT_TRUE(Adventure().IsOpen());
    EXPECT_EQ(Adventure().images.size(), 126u);
    EXPECT_TRUE(ShownCells().empty());
    EXPECT_FALSE(Named("PopupAdventure/objPlay").IsActiveSelf());
}

TEST_F(AdventureTest, WinningTheLastLevelGoesHomeThroughTheAdventuresEnd) {
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    // The next level equals the maximum, so one level is still to be won; one more would mean a
    // finished picture.
    Record().levelAdventure = Record().levelMaxAdventure;
    Adventure().ShowPopup();
    ASSERT_TRUE(Tap("PopupAdventure/objPlay").taken);
    EXPECT_EQ(Game().currentLevel.no, 100 + Record().levelMaxAdventure);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 5));
    // Skipped for a rewarded ad.
    LoadRewarded();
    ASSERT_TRUE(Tap("PlayUI/ButtonRewardSkipLevel").taken);
    EarnAndClose();
    FinishWinSequence();

    EXPECT_TRUE(GetWorld().Database().CheckEndLevelAdventure());
    EXPECT_TRUE(UI().uiHome->IsShown());
    EXPECT_FALSE(UI().uiPlaying->IsShown());
    EXPECT_FALSE(UI().goMask->IsActiveSelf());
    EXPECT_FALSE(Named("PopupAdventure/objPlay").IsActiveSelf());
    EXPECT_EQ(Record().level, 20);
    // With no level left, no cell is current, so the finished picture shows the sprite of a won
    // level throughout.
    const auto cells = ShownCells();
    EXPECT_TRUE(std::all_of(cells.begin(), cells.end(),
                            [&](const std::string& s) { return s == Adventure().sprNormal; }));
}

TEST_F(AdventureTest, SevenDaysOfPlayThenNineFromStartToStartAndWhatWasEarnedIsPaid) {
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    ASSERT_TRUE(Tap("PopupAdventure/ClickBack").taken);
    // Seven levels won is past the threshold of 5 and short of 15, so exactly one reward is earned
    // and not yet claimed.
    Record().levelAdventure = 8;
    const auto end = DateTimeUtil::ToUtc(Record().timeEndAdventure);
    const auto next = DateTimeUtil::ToUtc(Record().timeNextAdventure);
    EXPECT_EQ(next - DateTimeUtil::ToUtc(Record().timeStartAdventure), std::chrono::days{9});
    // Sets the clock to an absolute moment and shows home again, so that the button's label is
    // written for that time. Returns the phase at that moment.
    const auto at = [&](engine::UtcSeconds now) {
        GetWorld().ManualClock().SetUtcNow(now);
        UI().ShowUIHome();
        return Adventure().CurrentPhase();
    };
    using Phase = PopupAdventure::Phase;

    EXPECT_EQ(at(end - std::chrono::seconds{60}), Phase::Running);
    EXPECT_EQ(Label("HomeUI/txtAdventure"), "Ends in 1m 00s");

    // The end instant itself already counts as ended. Seven of the nine days have passed, which
    // leaves the two days on the label.
    EXPECT_EQ(at(end), Phase::Ended);
    EXPECT_EQ(Label("HomeUI/txtAdventure"), "Next in 2d 0h");
    // Over: the picture can still be seen, but not played.
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    EXPECT_TRUE(Adventure().IsOpen());
    EXPECT_FALSE(Named("PopupAdventure/objPlay").IsActiveSelf());
    EXPECT_EQ(Record().levelAdventure, 8);
    ASSERT_TRUE(Tap("PopupAdventure/ClickBack").taken);

    EXPECT_EQ(at(next - std::chrono::seconds{1}), Phase::Ended);
    EXPECT_EQ(Label("HomeUI/txtAdventure"), "Next in 01s");
    // The next start's instant already counts as ready, one second after the label still counted
    // down.
    EXPECT_EQ(at(next), Phase::Ready);
    EXPECT_EQ(Label("HomeUI/txtAdventure"), "New!");
    // The first step (five wins) was earned and never collected: the new start pays it.
    const int gems = Record().diamond;
    // Clears the log, so that the reward found below can only come from the new start.
    ForgetLogged();
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    EXPECT_EQ(Record().diamond, gems + 30);
    EXPECT_TRUE(Logged("adventure_reward"));
    EXPECT_EQ(Record().countRewardsAdventure, 0);
    // The clock stands exactly at the planned start, so the new adventure begins there and plans
    // the following one nine days later.
    EXPECT_EQ(Record().timeStartAdventure, DateTimeUtil::ToLong(next));
    EXPECT_EQ(Record().timeNextAdventure, DateTimeUtil::ToLong(next + std::chrono::days{9}));
    EXPECT_EQ(Record().levelAdventure, 1);
    EXPECT_TRUE(Named("PopupAdventure/objPlay").IsActiveSelf());
}

TEST_F(AdventureTest, AStoredAdventureWithAMissingPictureIsKeptAsideAndStartedAfresh) {
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    ASSERT_TRUE(Tap("PopupAdventure/ClickBack").taken);
    GameData& record = Record();
    // There are four pictures, so 99 matches none of them.
    record.imgGiftAdventure = 99;
    // Eleven won with the first reward claimed leaves nothing owed, since the next threshold is
    // 15. The gems must therefore stay at 321 through the restart.
    record.levelAdventure = 12;
    record.countRewardsAdventure = 1;
    record.diamond = 321;
    // One day in, the seven days of play are still running, so the tap can replace the broken
    // adventure at once. The next test has the same damage after the end.
    GetWorld().ManualClock().Advance(kDay);

    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    EXPECT_TRUE(quiet.Contains("no longer has"));
    // Parsed with exceptions turned off: bad text gives a discarded value, which the assertion
    // below reports.
    auto kept =
        engine::Json::parse(GetWorld().Store().GetString("adventure_unreadable"), nullptr, false);
    ASSERT_FALSE(kept.is_discarded());
    EXPECT_EQ(kept["imgGiftAdventure"], 99);
    EXPECT_EQ(kept["levelAdventure"], 12);
    EXPECT_EQ(kept["countRewardsAdventure"], 1);

    EXPECT_TRUE(GetWorld().Database().GetImageAdventure().ok());
    EXPECT_EQ(record.levelAdventure, 1);
    EXPECT_EQ(record.countRewardsAdventure, 0);
    EXPECT_EQ(record.levelMaxAdventure, MaskCells(record.imgGiftAdventure));
    EXPECT_EQ(record.diamond, 321);
    EXPECT_EQ(record.level, 20);
    EXPECT_TRUE(Adventure().IsOpen());
    EXPECT_EQ(static_cast<int>(ShownCells().size()), record.levelMaxAdventure);
}

TEST_F(AdventureTest, AnEndedAdventureWithAMissingPictureIsDroppedAndTheWaitStands) {
    ASSERT_TRUE(Tap("HomeUI/btnAdventure").taken);
    ASSERT_TRUE(Tap("PopupAdventure/ClickBack").taken);
    const std::int64_t next = Record().timeNextAdventure;
    // A negative number matches no picture either, so both ends of the range are covered.
    Record().imgGiftAdventure = -3;
    // Eight days is past the seven of play and short of the nine between starts, so the old
    // adventure is over and a new one is not yet allowed.
    GetWorld().ManualClock().Advance(8 * kDay);
    Step(1);

    Tap("HomeUI/btnAdventure");
    EXPECT_FALSE(GetWorld().Store().GetString("adventure_unreadable").empty());
    EXPECT_FALSE(Adventure().IsOpen());
    // Clearing the start while keeping the next date is what gives the phase Waiting in place of
    // Ended: there is no picture to look at, but the wait is not shortened.
    EXPECT_EQ(Record().timeStartAdventure, 0);
    EXPECT_EQ(Record().timeNextAdventure, next);
    EXPECT_EQ(Adventure().CurrentPhase(), PopupAdventure::Phase::Waiting);
    const auto texts = FloatingTexts();
    ASSERT_FALSE(texts.empty());
    // Eight days and the step have passed, which leaves just under one day of the nine.
    EXPECT_EQ(texts.back(), "Next adventure in 23h 59m");
}

}  // namespace
}  // namespace boltwise::testing
