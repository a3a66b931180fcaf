/*
 * Checks the loading of the skin groups and the shop panel that sells a random skin from the group
 * on show. Skins are numbered across groups, nine to each: dividing by nine gives the group and
 * the remainder gives the cell on its page. A purchase settles everything at the tap, with gems
 * spent and the skin worn, and the walk of the highlight over the candidates merely shows a result
 * already fixed. The panel refuses input until that walk has landed, so tests that buy more than
 * once have to let it finish first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Popup/DataSkin.h"
#include "Popup/PopupShop.h"
#include "Popup/UISkinManager.h"
#include "board/HopManager.h"
#include "board/StickManager.h"
#include "puzzle/StructManager.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

TEST(DataSkin, TheShippedGroupsLoad) {
    auto data = DataSkin::Load(engine::Resources(BOLTWISE_RESOURCES_DIR));
    ASSERT_TRUE(data.ok()) << data.error();
    ASSERT_EQ(data->nameTypeHop.size(), 3u);
    // Putting the names in a set drops duplicates, so a size of three means that the three are
    // distinct.
    EXPECT_EQ(std::set<std::string>(data->nameTypeHop.begin(), data->nameTypeHop.end()).size(), 3u);
    EXPECT_GT(data->timeWait, 0);
}

// Each case breaks one thing in an otherwise valid file and names a piece of text the error must
// contain, so a refusal for the wrong reason also fails.
TEST(DataSkin, ABadFileIsRefusedSayingWhy) {
    const char* group = R"({"name": "A", "sprite": "a", "price": 10})";
    const std::string two = std::string("[") + group + "," + group + "]";
    const std::string three = std::string("[") + group + "," + group + "," + group + "]";
    const std::string noPrice =
        std::string("[") + group + "," + group + R"(, {"name": "C", "sprite": "c"}])";
    // Groups are counted from zero in the messages: the third entry, which lacks its price or has
    // one too large, is reported as "group 2". The numeric cases cover values that are well-formed
    // JSON but out of range, and 99999999999 does not even fit in 32 bits.
    const std::string cases[][2] = {
        {"[", "skins.json"},
        {R"({"timeWait": 0.1, "groups": )" + three + "}", "rewardDiamond"},
        {R"({"rewardDiamond": 5, "timeWait": 0, "groups": )" + three + "}", "timeWait"},
        {R"({"rewardDiamond": 5, "timeWait": 0.1, "groups": )" + two + "}", "3 skin groups"},
        {R"({"rewardDiamond": 5, "timeWait": 0.1, "groups": )" + noPrice + "}", "group 2"},
        {R"({"rewardDiamond": 2000000000, "timeWait": 0.1, "groups": )" + three + "}",
         "\"rewardDiamond\" is 2000000000; it must be from 1 to 100000"},
        {R"({"rewardDiamond": 5, "timeWait": 1e9, "groups": )" + three + "}",
         "\"timeWait\" is 1e+09; it must be from 0 to 10"},
        {R"({"rewardDiamond": 5, "timeWait": 0.1, "groups": [)" + std::string(group) + "," + group +
             R"(, {"name": "C", "sprite": "c", "price": 99999999999}]})",
         "group 2: \"price\" is 99999999999"},
    };
    for (const auto& [text, says] : cases) {
        auto data = DataSkin::Parse(text, "skins.json");
        ASSERT_FALSE(data.ok()) << text;
        EXPECT_NE(data.error().find(says), std::string::npos) << data.error();
    }
    // The same building blocks with nothing broken must load, otherwise the refusals above would
    // prove nothing.
    EXPECT_TRUE(
        DataSkin::Parse(R"({"rewardDiamond": 5, "timeWait": 0.1, "groups": )" + three + "}", "f")
            .ok());
}

// Starts each test with the shop open on its skin tab, showing the first group, with skin 0 worn.
class SkinShopTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        UI().popupShop->ShowPopup();
        ASSERT_TRUE(Tap("PopupShop/imgBtnSkin").taken);
    }

    UISkinManager& Skins() { return *UI().popupShop->uiSkinManager; }
    // The price of the group on show, so it has to be read after paging to the group the test will
    // buy from.
    int Price() { return Skins().priceTypeHop[static_cast<std::size_t>(Skins().curType)]; }
    // The sprite tells a cell's state: locked, lit by the walk, or selected. The index is the
    // place on the page, from 0 to 8, not the skin's number.
    std::string Cell(int i) { return Skins().hopSkins[i]->GetImage()->sprite; }

    /// Both walks over the candidates and the landed skin's second.
    void LetThePickLand() {
        // An upper bound: the second walk stops at the result, which is at the latest the last
        // candidate. Eight candidates give at most 16 steps of timeWait, then the landed time and
        // half a second to spare.
        Step(2 * Skins().timeWait * static_cast<double>(Skins().listRandom.size()) +
             UISkinManager::kLandedSeconds + 0.5);
    }
};

// Opening the skin tab closes the board to taps, and going back to the themes tab has to reopen
// it.
TEST_F(SkinShopTest, TheSkinTabRefusesBoardTapsUntilTheThemesAreBack) {
    EXPECT_TRUE(Named("PopupShop/objSkin").ActiveInHierarchy());
    EXPECT_FALSE(Game().canClickHop);
    ASSERT_TRUE(Tap("PopupShop/imgBtnTheme").taken);
    EXPECT_TRUE(Game().canClickHop);
}

TEST_F(SkinShopTest, GroupsPageWithTheirNamePriceAndDot) {
    // The arrows disappear at the ends: no left arrow on the first page and, two steps on, no
    // right arrow on the third.
    EXPECT_FALSE(Named("UISkinManager/NextLeft").IsActiveSelf());
    ASSERT_TRUE(Tap("UISkinManager/NextRight").taken);
    ASSERT_TRUE(Tap("UISkinManager/NextRight").taken);
    EXPECT_EQ(Skins().curType, 2);
    EXPECT_FALSE(Named("UISkinManager/NextRight").IsActiveSelf());
    EXPECT_EQ(Named("UISkinManager/textTypeHop").GetLabel()->text, Skins().nameTypeHop[2]);
    EXPECT_EQ(Named("UISkinManager/textDiamondUnlock").GetLabel()->text,
              std::to_string(Skins().priceTypeHop[2]));
    EXPECT_EQ(Named("UISkinManager/imgDotPage2").GetImage()->color, engine::Color::White());
    EXPECT_EQ(Named("UISkinManager/imgDotPage0").GetImage()->color, Skins().colorPageUnSelect);
    // Skin 0 is worn: its cell is marked only on its own group's page.
    EXPECT_EQ(Cell(0), Skins().spriteLock);
    ASSERT_TRUE(Tap("UISkinManager/NextLeft").taken);
    ASSERT_TRUE(Tap("UISkinManager/NextLeft").taken);
    EXPECT_EQ(Cell(0), Skins().spriteSelected);
}

TEST_F(SkinShopTest, BuyingARandomSkinWearsItOnTheBoardAndSpendsThePriceOnce) {
    // The shop again, now from the settings of a level on the board.
    ASSERT_TRUE(Tap("PopupShop/OnClickBack").taken);
    rig.StartLevel(5);
    ASSERT_FALSE(Game().Sticks().empty());
    ASSERT_TRUE(Tap("UIManager/ButtonSetting").taken);
    ASSERT_TRUE(Tap("PopupSetting/ClickShop").taken);
    ASSERT_TRUE(Tap("PopupShop/imgBtnSkin").taken);
    ASSERT_TRUE(Tap("UISkinManager/NextRight").taken);
    // Exactly the price, so a balance of zero afterwards means it was charged once.
    Record().diamond = Price();
    ASSERT_TRUE(Tap("UISkinManager/ButtonUnlockRandom").taken);

    // Read right after the tap, with no time stepped: the skin is already worn. If it were skin
    // 13, its group would be 13 / 9 = 1, its cell 13 % 9 = 4 and its prefab "hops/14".
    const int skin = Record().curHop;
    EXPECT_EQ(skin / 9, 1) << "a skin of the group shown";
    EXPECT_EQ(Record().diamond, 0);
    EXPECT_TRUE(Logged("unlock_skin"));
    EXPECT_EQ(Game().curHopPrefab, "hops/" + std::to_string(skin + 1));
    // The nuts already on the board must change too, not just those made for later levels.
    for (const StickManager* stick : Game().Sticks()) {
        for (const HopManager* hop : stick->hops) {
            EXPECT_EQ(hop->prefab, Game().curHopPrefab);
        }
    }
    // The walk is on: nothing on the panel answers, a second purchase included.
    EXPECT_FALSE(Skins().canAction);
    // Refilled so that the second purchase cannot fail for lack of gems; an unchanged balance and
    // skin then show that the running walk refused it.
    Record().diamond = 10 * Price();
    Tap("UISkinManager/ButtonUnlockRandom");
    EXPECT_EQ(Record().diamond, 10 * Price());
    EXPECT_EQ(Record().curHop, skin);

    LetThePickLand();
    EXPECT_TRUE(Skins().canAction);
    EXPECT_EQ(Cell(skin % 9), Skins().spriteSelected);
    for (int i = 0; i < 9; ++i) {
        if (i != skin % 9) {
            EXPECT_EQ(Cell(i), Skins().spriteLock) << i;
        }
    }
}

// Twelve purchases in a row, each checked against the candidates listed beforehand. The worn skin
// has to be missing from that list, which is what keeps a purchase from giving the player the skin
// they already wear.
TEST_F(SkinShopTest, ThePickAlwaysHasCandidatesAndNeverRepeatsTheWornSkin) {
    Record().diamond = 100000;
    for (int round = 0; round < 12; ++round) {
        const int worn = Record().curHop;
        ASSERT_FALSE(Skins().listRandom.empty());
        for (const int candidate : Skins().listRandom) {
            EXPECT_EQ(candidate / 9, Skins().curType);
            EXPECT_NE(candidate, worn);
        }
        ASSERT_TRUE(Tap("UISkinManager/ButtonUnlockRandom").taken);
        EXPECT_NE(Record().curHop, worn);
        EXPECT_EQ(Record().curHop / 9, Skins().curType);
        LetThePickLand();
        // Rounds 0 to 5 buy from the first group and rounds 6 to 11 from the second. The check at
        // the top of round 6 thus also covers the candidate list being rebuilt when the page
        // turns.
        if (round == 5) {
            Tap("UISkinManager/NextRight");
        }
    }
}

TEST_F(SkinShopTest, ThePickWalksTheCandidatesTwiceAndStopsOnTheResult) {
    Record().diamond = Price();
    ASSERT_TRUE(Tap("UISkinManager/ButtonUnlockRandom").taken);
    // Copied, so that the expected path does not depend on the panel's own list while the walk
    // runs.
    const std::vector<int> candidates = Skins().listRandom;
    const int result = Record().curHop;
    ASSERT_EQ(candidates.size(), 8u) << "the group's skins but the one worn";
    // First walk: every candidate one step each; then from the first again to the result,
    // where it stays.
    std::vector<int> lit = candidates;
    // With candidates 1 to 8 and result 3, the path is 1 to 8, then 1, 2, 3.
    for (const int candidate : candidates) {
        lit.push_back(candidate);
        if (candidate == result) {
            break;
        }
    }
    // Two more steps on the result: the highlight has to rest there and not move on or go out at
    // once.
    lit.push_back(result);
    lit.push_back(result);
    const double step = Skins().timeWait;
    // Each cell is checked before time moves, so the first candidate must be lit from the tap
    // itself. Counting the lit cells makes sure the previous one was put back.
    for (const int expected : lit) {
        EXPECT_EQ(Cell(expected % 9), Skins().spriteLockRandom) << expected;
        int litCells = 0;
        for (int i = 0; i < 9; ++i) {
            litCells += Cell(i) == Skins().spriteLockRandom ? 1 : 0;
        }
        EXPECT_EQ(litCells, 1);
        Step(step);
    }
    Step(UISkinManager::kLandedSeconds);
    EXPECT_TRUE(Skins().canAction);
    EXPECT_NE(Cell(result % 9), Skins().spriteLockRandom);
}

// One gem short is the nearest case to a valid purchase. The button still takes the tap, but the
// panel answers with a message and stays usable, since no walk was started.
TEST_F(SkinShopTest, TooFewGemsSaysSoAndSpendsNothing) {
    Record().diamond = Price() - 1;
    ASSERT_TRUE(Tap("UISkinManager/ButtonUnlockRandom").taken);
    EXPECT_EQ(GetWorld().Toast().CurrentText(), "Not enough diamonds");
    EXPECT_EQ(Record().diamond, Price() - 1);
    EXPECT_EQ(Record().curHop, 0);
    EXPECT_TRUE(Skins().canAction);
}

TEST_F(SkinShopTest, TheAdvertisementGivesItsGemsOnceAtOnce) {
    LoadRewarded();
    const int gems = Record().diamond;
    ASSERT_TRUE(Tap("UISkinManager/ButtonRewardDiamond").taken);
    EarnAndClose();
    EXPECT_EQ(RewardedPlacement(), "ra_free_diamond_admob");
    // An exact sum, so a reward paid twice would fail as well as one not paid.
    EXPECT_EQ(Record().diamond, gems + Skins().rewardDiamond);
    EXPECT_TRUE(Logged("reward_shop"));
}

}  // namespace
}  // namespace boltwise::testing
