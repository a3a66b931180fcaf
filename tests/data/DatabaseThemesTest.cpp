// Theme ownership, offers and their random draws, skins, and the adventure.
#include <algorithm>

#include "DatabaseFixture.h"

namespace boltwise {
namespace {

using std::chrono::days;

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Every test starts from a launched first session: theme 39 in use, 47 on offer, and 10 and 20 as
// adventure themes.
class DatabaseThemes : public DatabaseTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Launch dereferences the tracker created there.
        DatabaseTest::SetUp();
        Launch();
    }
    // The reference points into the current Database. Launch and LockOnly replace that object, so
    // call this again afterwards and do not keep the result.
    GameData& record() { return db->database; }
    /// Leaves only `ids` locked, as if every other theme had been bought.
    void LockOnly(const std::vector<int>& ids) {
        // The ids index the flags unchecked and must lie in 0 … 48. A launch forces 0 and 39 to
        // owned and never lists adventure themes, so those ids would not behave as locked here.
        record().themeUnlocked.assign(49, true);
        for (int id : ids) {
            record().themeUnlocked[id] = false;
        }
        // The locked list is rebuilt from the stored flags at launch. Saving and launching again
        // brings the two into step; changing the flags alone would leave the old list.
        db->SaveData();
        Launch();
    }
};

// Unknown ids give an error that names the id, or -1 from GetIndexTheme. An offer of -1 means
// there is none, and asking for its sprite is an error too.
TEST_F(DatabaseThemes, CatalogueLookups) {
    EXPECT_EQ(db->GetTypeTheme(10).value(), ThemeData::TypeTheme::Adventure);
    EXPECT_EQ(db->GetSpriteTheme(12).value(), "theme_12");
    EXPECT_EQ(db->GetSpriteNextTheme().value(), "theme_47");
    EXPECT_EQ(db->GetIndexTheme(48), 48);
    EXPECT_EQ(db->GetIndexTheme(49), -1);

    const auto missing = db->GetTypeTheme(77);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("77"), std::string::npos);
    EXPECT_FALSE(db->GetSpriteTheme(-1).ok());
    record().idNextTheme = -1;
    EXPECT_FALSE(db->GetSpriteNextTheme().ok());
}

// The index is a position in the catalogue, not the id. In reversed order id 48 is at 0 and id 5
// at 48 - 5 = 43; the duplicate at position 49 is not reached because the first match wins.
TEST_F(DatabaseThemes, IndexFollowsCatalogueOrder) {
    auto themes = TestThemes();
    std::reverse(themes.begin(), themes.end());
    themes.push_back({5, ThemeData::TypeTheme::Best, "duplicate"});
    Launch(DataAssets{themes, {}});
    EXPECT_EQ(db->GetIndexTheme(48), 0);
    EXPECT_EQ(db->GetIndexTheme(5), 43);
}

// UnlockTheme grants the theme, puts it in use, takes it off the locked list and saves. If it was
// the one on offer, 45 follows while still locked; after that the next offer is some theme from
// the locked list.
TEST_F(DatabaseThemes, UnlockingTheOfferedThemePrefers45) {
    ASSERT_TRUE(db->UnlockTheme(47).ok());
    EXPECT_TRUE(record().themeUnlocked[47]);
    EXPECT_EQ(record().curTheme, 47);
    EXPECT_FALSE(Contains(db->idsLockTheme, 47));
    EXPECT_EQ(record().idNextTheme, 45);
    EXPECT_EQ(Stored().curTheme, 47);

    ASSERT_TRUE(db->UnlockTheme(45).ok());
    EXPECT_TRUE(Contains(db->idsLockTheme, record().idNextTheme));
}

TEST_F(DatabaseThemes, UnlockingAnotherThemeKeepsTheOffer) {
    ASSERT_TRUE(db->UnlockTheme(3).ok());
    EXPECT_EQ(record().curTheme, 3);
    EXPECT_EQ(record().idNextTheme, 47);
    EXPECT_FALSE(Contains(db->idsLockTheme, 3));
    EXPECT_TRUE(Stored().themeUnlocked[3]);
}

// With the locked list empty there is nothing left to draw, and -1 marks that no theme is on
// offer.
TEST_F(DatabaseThemes, UnlockingTheLastLockedThemeLeavesNoOffer) {
    LockOnly({8});
    record().idNextTheme = 8;
    ASSERT_TRUE(db->UnlockTheme(8).ok());
    EXPECT_TRUE(db->idsLockTheme.empty());
    EXPECT_EQ(record().idNextTheme, -1);
}

// The first call grants 47 and puts it in use; 47 is then no longer locked, so the next offer is
// drawn. The second call passes false as its second argument: the drawn theme is granted but 47
// stays in use, and adsNextTheme becomes false. The next theme level is the current one plus 5, so
// 20 gives 25.
TEST_F(DatabaseThemes, ClaimingTheOfferPrefers47ThenDrawsAtRandom) {
    record().level = 20;
    db->ClaimNewTheme(true, true);
    EXPECT_EQ(record().curTheme, 47);
    EXPECT_TRUE(record().themeUnlocked[47]);
    EXPECT_FALSE(Contains(db->idsLockTheme, 47));
    const int next = record().idNextTheme;
    EXPECT_TRUE(Contains(db->idsLockTheme, next));
    EXPECT_TRUE(record().adsNextTheme);
    EXPECT_EQ(record().nextLevelTheme, 25);
    // Claiming does not save.
    EXPECT_FALSE(Stored().themeUnlocked.size() > 47 && Stored().themeUnlocked[47]);

    db->ClaimNewTheme(true, false);
    EXPECT_EQ(record().curTheme, 47);
    EXPECT_TRUE(record().themeUnlocked[next]);
    EXPECT_FALSE(record().adsNextTheme);
}

// Declining grants nothing, but the next theme level still moves on, from 9 to 14. The offer is
// chosen again and comes out as 47, since that theme is still locked.
TEST_F(DatabaseThemes, DecliningTheOfferOnlyMovesIt) {
    record().level = 9;
    db->ClaimNewTheme(false, true);
    EXPECT_EQ(record().curTheme, 39);
    EXPECT_FALSE(record().themeUnlocked[47]);
    EXPECT_EQ(record().idNextTheme, 47);
    EXPECT_TRUE(record().adsNextTheme);
    EXPECT_EQ(record().nextLevelTheme, 14);
}

// An offer of -1 must be neither put in use nor taken as an index into the flags.
TEST_F(DatabaseThemes, ClaimingWithNothingOnOfferKeepsTheThemeInUse) {
    LockOnly({});
    record().idNextTheme = -1;
    db->ClaimNewTheme(true, true);
    EXPECT_EQ(record().curTheme, 39);
    EXPECT_EQ(record().idNextTheme, -1);
    EXPECT_EQ(record().themeUnlocked.size(), 49u);
}

TEST_F(DatabaseThemes, UnknownThemeIdsDoNotReshapeTheFlags) {
    db->GetThemeAdventure(60, false);
    EXPECT_FALSE(db->UnlockTheme(-3).ok());
    EXPECT_EQ(record().themeUnlocked.size(), 49u);
    db->SaveData();
    EXPECT_EQ(Stored().themeUnlocked.size(), 49u);
}

// A refused unlock is checked in three places: the record, the locked list and the stored text. 49
// is the first id past the end of the catalogue.
TEST_F(DatabaseThemes, UnlockingAThemeTheCatalogueLacksChangesNothing) {
    db->SaveData();
    const GameData before = record();
    const std::vector<int> lockedBefore = db->idsLockTheme;
    const std::string storedBefore = store->GetString(Database::kRecordKey);
    for (int id : {49, 77, -3}) {
        SCOPED_TRACE(id);
        const engine::Status refused = db->UnlockTheme(id);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().find(std::to_string(id)), std::string::npos) << refused.error();
        EXPECT_EQ(record(), before);
        EXPECT_EQ(db->idsLockTheme, lockedBefore);
        EXPECT_EQ(store->GetString(Database::kRecordKey), storedBefore);
    }
}

TEST_F(DatabaseThemes, RandomDrawsCoverEveryLockedTheme) {
    LockOnly({5, 6, 7});
    record().idNextTheme = 5;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        // Claiming grants 5 and removes it from the list, so each pass puts the state back. The
        // draw is then between 6 and 7, and 5 can never be the result.
        record().idNextTheme = 5;
        record().themeUnlocked[5] = false;
        db->idsLockTheme = {5, 6, 7};
        db->ClaimNewTheme(true, false);
        seen.insert(record().idNextTheme);
    }
    EXPECT_EQ(seen, (std::set<int>{6, 7}));
}

// The draw is "a random integer in [0, 999], modulo the number of locked themes": a twin of
// the game's random source, copied just before each draw, says which theme that must give.
TEST_F(DatabaseThemes, RandomThemeIsDrawnFromZeroTo999ModuloTheLockedCount) {
    const std::vector<int> locked = {3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
    int differentFromTheFirst = 0;
    for (int draw = 0; draw < 300; ++draw) {
        db->idsLockTheme = locked;
        for (int id : locked) {
            record().themeUnlocked[id] = false;
        }
        // The twin must be a copy: a reference would advance the game's source and spoil the draw
        // being predicted. Copying again in each pass keeps the two in step whatever the call
        // consumes. With r = 25 and 11 locked themes, 25 % 11 = 3 selects the id 6.
        engine::Random twin = random;
        const int r = twin.Range(0, 1000);
        const int expected = locked[static_cast<std::size_t>(r) % locked.size()];
        ASSERT_EQ(db->GetRandomTheme(), expected) << "draw " << draw << ", r = " << r;
        // Guards against a source stuck on the first theme, with which the equality above would
        // hold and prove nothing.
        differentFromTheFirst += expected != locked.front();
    }
    EXPECT_GT(differentFromTheFirst, 0);
}

TEST_F(DatabaseThemes, RandomThemeIsGrantedWithoutBeingUsed) {
    LockOnly({11, 12});
    record().idNextTheme = 11;
    // Either theme may come out first, so the later expectations are worked out from this result.
    const int first = db->GetRandomTheme();
    ASSERT_TRUE(first == 11 || first == 12);
    EXPECT_TRUE(record().themeUnlocked[first]);
    EXPECT_EQ(record().curTheme, 39);
    EXPECT_EQ(db->idsLockTheme.size(), 1u);
    // The offer moves only when the granted theme was the offered one.
    EXPECT_EQ(record().idNextTheme, first == 11 ? 12 : 11);
    EXPECT_TRUE(Stored().themeUnlocked[first]);

    const int second = db->GetRandomTheme();
    EXPECT_EQ(second, first == 11 ? 12 : 11);
    EXPECT_EQ(record().idNextTheme, -1);

    // With nothing left to grant the call returns -1 and leaves the record unchanged.
    const GameData before = record();
    EXPECT_EQ(db->GetRandomTheme(), -1);
    EXPECT_EQ(record(), before);
}

TEST_F(DatabaseThemes, AdventureThemeAndSkin) {
    db->GetThemeAdventure(10, false);
    EXPECT_TRUE(record().themeUnlocked[10]);
    EXPECT_EQ(record().curTheme, 39);
    db->GetThemeAdventure(20, true);
    EXPECT_EQ(record().curTheme, 20);
    // This has to be checked before UnlockSkinHop, which saves the whole record and with it the
    // flag of theme 20. The size test comes first because the record stored by a first launch has
    // an empty flag list.
    EXPECT_FALSE(Stored().themeUnlocked.size() > 20 && Stored().themeUnlocked[20]);

    db->UnlockSkinHop(4);
    EXPECT_EQ(record().curHop, 4);
    EXPECT_EQ(Stored().curHop, 4);
}

// Level 8 is past the first theme level, so the launch replaces the stored offer 30 with 47. It
// only offers the theme; the flag stays false.
TEST_F(DatabaseThemes, LaunchPastTheThemeLevelChoosesTheNextOffer) {
    record().level = 8;
    record().idNextTheme = 30;
    db->SaveData();
    Launch();
    EXPECT_EQ(record().idNextTheme, 47);
    EXPECT_FALSE(record().themeUnlocked[47]);
    EXPECT_TRUE(record().adsNextTheme);
    EXPECT_EQ(record().nextLevelTheme, 13);
}

TEST_F(DatabaseThemes, NewAdventureUsesAMaskAndItsCells) {
    std::vector<std::string> masks = {"[1,1,0]", "[0,1,1,1,0]", "[1]"};
    Launch(DataAssets{TestThemes(), masks});
    // Leftovers of an earlier adventure, which CreateNewAdventure must overwrite.
    record().levelMaxAdventure = 1;
    record().levelAdventure = 9;
    record().countRewardsAdventure = 3;
    db->CreateNewAdventure();

    EXPECT_EQ(record().timeStartAdventure, 20240305100000);
    EXPECT_EQ(record().timeEndAdventure, 20240312100000);
    EXPECT_EQ(record().timeNextAdventure, 20240314100000);
    EXPECT_EQ(record().levelAdventure, 1);
    EXPECT_EQ(record().countRewardsAdventure, 0);
    // These are assertions because the value indexes the arrays below.
    ASSERT_GE(record().imgGiftAdventure, 0);
    ASSERT_LT(record().imgGiftAdventure, 3);
    const int ones[] = {2, 3, 1};
    // The last level is one more than the number of 1 cells in the drawn mask: [0,1,1,1,0] has
    // three, giving 4. The tables are indexed by the drawn mask, so the test holds for whichever
    // one comes up.
    EXPECT_EQ(record().levelMaxAdventure, 1 + ones[record().imgGiftAdventure]);

    const auto mask = db->GetImageAdventure();
    ASSERT_TRUE(mask.ok());
    const std::size_t sizes[] = {3, 5, 1};
    EXPECT_EQ(mask->size(), sizes[record().imgGiftAdventure]);
    EXPECT_DOUBLE_EQ(db->GetTimeEndAdventure(), 7 * 86400);
    EXPECT_DOUBLE_EQ(db->GetTimeNextAdventure(), 9 * 86400);
    EXPECT_FALSE(db->CheckEndLevelAdventure());
    // The adventure has ended once its level is greater than the last one.
    record().levelAdventure = record().levelMaxAdventure + 1;
    EXPECT_TRUE(db->CheckEndLevelAdventure());
}

TEST_F(DatabaseThemes, EveryMaskIsDrawnInTime) {
    Launch(DataAssets{TestThemes(), {"[1]", "[1,1]", "[1,1,1]", "[0]"}});
    std::set<int> seen;
    for (int i = 0; i < 80; ++i) {
        db->CreateNewAdventure();
        seen.insert(record().imgGiftAdventure);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

// Without masks a number from 0 to 99 is still stored, but no mask belongs to it: there are no
// cells to count, so the last level is 1 and asking for the image fails.
TEST_F(DatabaseThemes, AdventureWithoutMasks) {
    db->CreateNewAdventure();
    EXPECT_GE(record().imgGiftAdventure, 0);
    EXPECT_LE(record().imgGiftAdventure, 99);
    EXPECT_EQ(record().levelMaxAdventure, 1);
    EXPECT_FALSE(db->GetImageAdventure().ok());
}

}  // namespace
}  // namespace boltwise
