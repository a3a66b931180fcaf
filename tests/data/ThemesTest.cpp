// The theme rules on their own: no store, no tracker, the catalogue and the draw handed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/Themes.h"
#include "engine/Random.h"

namespace boltwise {
namespace {

/// Every id 0 … 48, with 10 and 20 as adventure themes.
Themes::Catalogue Catalogue() {
    Themes::Catalogue catalogue;
    for (int id = 0; id < Themes::kCount; ++id) {
        const bool adventure = id == 10 || id == 20;
        catalogue[id] = {id,
                         adventure ? ThemeData::TypeTheme::Adventure : ThemeData::TypeTheme::None,
                         "theme_" + std::to_string(id)};
    }
    return catalogue;
}

/// A fresh player's themes: nothing owned yet but the two free themes.
Themes Fresh() {
    Themes themes;
    // RebuildLocked sizes the owned list, grants the free themes and fills the locked list, so a
    // default record must pass through it before the other tests can claim, unlock or draw.
    themes.RebuildLocked(Catalogue());
    return themes;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(Themes, ANewRecordOwnsTheFreeThemesAndLocksAllButTheAdventureOnes) {
    Themes themes;
    // The list is shorter than the catalogue, so the rebuild has to grow it to kCount entries
    // without losing the true at index 2.
    themes.owned = {false, false, true};  // an old record that knew three themes, owning 2
    themes.RebuildLocked(Catalogue());
    ASSERT_EQ(themes.owned.size(), static_cast<std::size_t>(Themes::kCount));
    EXPECT_TRUE(themes.owned[Themes::kFirst]);
    EXPECT_TRUE(themes.owned[Themes::kStarter]);
    EXPECT_TRUE(themes.owned[2]);
    // Each id is left out for its own reason: 2 is already owned, the starter is free, and 10 and
    // 20 are adventure themes in this catalogue.
    for (int id : {2, Themes::kStarter, 10, 20}) {
        EXPECT_FALSE(Contains(themes.locked, id)) << id;
    }
    for (int id : {1, 3, 9, 11, 38, 40, 48}) {
        EXPECT_TRUE(Contains(themes.locked, id)) << id;
    }
    EXPECT_TRUE(std::is_sorted(themes.locked.begin(), themes.locked.end()));
}

TEST(Themes, TheOfferPrefersItsFavouriteWhileItIsStillLocked) {
    struct Case {
        const char* name;
        // The front entry becomes the current offer and is the theme taken, so the next offer can
        // only come from the entries behind it.
        std::vector<int> locked;
        bool byShop;  // an unlock of the offered theme from the shop, else a claim
        // More than one id is allowed where the favourite is gone and the choice falls to the
        // random draw; -1 means that nothing is left to offer.
        std::set<int> allowed;
    };
    // A claim favours 47 and a shop unlock favours 45. With {3, 5, 45, 47} a claim takes 3 and
    // must offer 47; with {3, 5, 45} it takes 3, finds 47 no longer locked, and may offer 5 or 45.
    const Case cases[] = {
        {"claim, first offer locked", {3, 5, 45, 47}, false, {47}},
        {"claim, first offer owned", {3, 5, 45}, false, {5, 45}},
        {"shop, its favourite locked", {3, 45, 47}, true, {45}},
        {"shop, its favourite owned", {3, 5, 47}, true, {5, 47}},
        {"claim of the last one", {7}, false, {-1}},
        {"shop unlock of the last one", {7}, true, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random random{99};
        // Each case starts from its own record, so a theme taken in one case is not already owned
        // in the next.
        Themes themes = Fresh();
        themes.locked = c.locked;
        themes.nextOffer = c.locked.front();
        // Remembered before the call, because both ways of taking the offer replace nextOffer.
        const int taken = themes.nextOffer;
        if (c.byShop) {
            // Unlock is told which theme to take and can refuse it, while ClaimOffer works on the
            // offer already stored in the record.
            ASSERT_TRUE(themes.Unlock(taken, Catalogue(), random).ok());
        } else {
            themes.ClaimOffer(true, false, 12, random);
        }
        EXPECT_TRUE(themes.owned[static_cast<std::size_t>(taken)]);
        EXPECT_FALSE(Contains(themes.locked, taken));
        EXPECT_TRUE(c.allowed.contains(themes.nextOffer)) << themes.nextOffer;
    }
}

TEST(Themes, AClaimWearsTheOfferOnlyWhenAskedAndSetsTheNextOfferLevel) {
    engine::Random random{5};
    Themes themes = Fresh();
    themes.ClaimOffer(true, false, 12, random);
    // The claimed theme is owned but not worn, because the second argument is false.
    EXPECT_EQ(themes.current, Themes::kStarter);
    EXPECT_TRUE(themes.owned[Themes::kFirstOffer]);
    EXPECT_TRUE(themes.adsNextOffer);
    // The next offer comes five levels after the claim: 12 + 5 = 17.
    EXPECT_EQ(themes.nextLevelTheme, 17);

    // Saved first, since the claim below moves nextOffer on to another theme.
    const int offered = themes.nextOffer;
    themes.ClaimOffer(true, true, 17, random);
    EXPECT_EQ(themes.current, offered);
    EXPECT_FALSE(themes.adsNextOffer);

    // With the first argument false the worn theme stays, although the second is true. Level
    // 2147483646 + 5 would overflow an int, so the next offer level stops at 2147483647.
    themes.ClaimOffer(false, true, 2147483646, random);
    EXPECT_EQ(themes.current, offered);
    EXPECT_EQ(themes.nextLevelTheme, 2147483647);
}

TEST(Themes, AnUnlockOfAnUnknownThemeChangesNothing) {
    // Fresh rebuilds from the full catalogue, so 5 is missing only from the catalogue handed to
    // Unlock.
    Themes::Catalogue withoutFive = Catalogue();
    withoutFive.erase(5);
    // These cover an id below the range, one in range without a catalogue entry, the first id past
    // the end, and one far beyond it.
    for (int id : {-1, 5, Themes::kCount, 1000}) {
        engine::Random random{1};
        Themes themes = Fresh();
        // Comparing the whole record with a copy also catches a refusal that comes after part of
        // the change was made.
        const Themes before = themes;
        EXPECT_FALSE(themes.Unlock(id, withoutFive, random).ok()) << id;
        EXPECT_EQ(themes, before) << id;
    }
}

TEST(Themes, TheDrawGrantsEveryLockedThemeOnceThenNothing) {
    engine::Random random{2024};
    Themes themes = Fresh();
    const std::vector<int> lockedAtStart = themes.locked;
    std::set<int> drawn;
    while (!themes.locked.empty()) {
        // Read before the draw, which may take the offered theme itself and has to choose a new
        // offer then.
        const int offered = themes.nextOffer;
        const int id = themes.DrawRandom(random);
        // A repeated id must stop the test at once: a draw that failed to remove its theme from
        // the locked list could keep this loop running forever.
        ASSERT_TRUE(drawn.insert(id).second) << id << " drawn twice";
        EXPECT_TRUE(themes.owned[static_cast<std::size_t>(id)]);
        // The offer never names a theme the player already owns.
        if (id == offered) {
            EXPECT_NE(themes.nextOffer, id);
        }
        EXPECT_TRUE(themes.nextOffer == -1 || Contains(themes.locked, themes.nextOffer));
    }
    // Equal sets show that no locked theme was skipped and that nothing outside the starting list
    // was granted.
    EXPECT_EQ(drawn, std::set<int>(lockedAtStart.begin(), lockedAtStart.end()));
    EXPECT_EQ(themes.nextOffer, -1);
    // With nothing left, a draw returns -1 and must leave every compared field as it was.
    const Themes exhausted = themes;
    EXPECT_EQ(themes.DrawRandom(random), -1);
    EXPECT_EQ(themes, exhausted);
}

TEST(Themes, ReadAndWrittenAsTheRecordsThemeFields) {
    GameData record;
    record.themeUnlocked = std::vector<bool>(Themes::kCount, false);
    record.curTheme = 3;
    record.idNextTheme = 8;
    record.adsNextTheme = true;
    record.nextLevelTheme = 40;
    // The locked list travels beside the record: Of takes it as its second argument, and WriteTo
    // hands it back through its own.
    Themes themes = Themes::Of(record, {8, 9});
    engine::Random random{3};
    // Claiming 8 leaves 9 as the only locked theme, so the next offer is 9 whatever the random
    // numbers are. The next offer level becomes 41 + 5 = 46.
    themes.ClaimOffer(true, true, 41, random);
    std::vector<int> locked;
    themes.WriteTo(record, locked);
    EXPECT_EQ(record.curTheme, 8);
    EXPECT_TRUE(record.themeUnlocked[8]);
    EXPECT_EQ(record.idNextTheme, 9);
    EXPECT_FALSE(record.adsNextTheme);
    EXPECT_EQ(record.nextLevelTheme, 46);
    EXPECT_EQ(locked, std::vector<int>{9});
}

}  // namespace
}  // namespace boltwise
