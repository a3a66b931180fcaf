// The theme rules: owning, wearing, the next-theme offer and the random theme draw.
#include "data/Themes.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace boltwise {

Themes Themes::Of(const GameData& record, std::vector<int> locked) {
    return {record.themeUnlocked, record.curTheme,       record.idNextTheme,
            record.adsNextTheme,  record.nextLevelTheme, std::move(locked)};
}

void Themes::WriteTo(GameData& record, std::vector<int>& lockedOut) const {
    record.themeUnlocked = owned;
    record.curTheme = current;
    record.idNextTheme = nextOffer;
    record.adsNextTheme = adsNextOffer;
    record.nextLevelTheme = nextLevelTheme;
    lockedOut = locked;
}

void Themes::RebuildLocked(const Catalogue& catalogue) {
    locked.clear();
    for (int id = 0; id < kCount; ++id) {
        if (static_cast<int>(owned.size()) <= id) {
            owned.push_back(false);
            if (id == kFirst || id == kStarter) {
                continue;
            }
        }
        const auto theme = catalogue.find(id);
        const bool adventure =
            theme != catalogue.end() && theme->second.typeTheme == ThemeData::TypeTheme::Adventure;
        if (!owned[static_cast<std::size_t>(id)] && !adventure) {
            locked.push_back(id);
        }
    }
    owned[kStarter] = true;
    owned[kFirst] = true;
}

engine::Status Themes::Unlock(int id, const Catalogue& catalogue, engine::Random& random) {
    if (!catalogue.contains(id) || id < 0 || id >= static_cast<int>(owned.size())) {
        return engine::Error{"cannot unlock theme " + std::to_string(id) +
                             ": the theme catalogue has no such theme"};
    }
    Own(id);
    current = id;
    if (id == nextOffer) {
        nextOffer = ChooseNextOffer(kShopOffer, random);
    }
    return {};
}

void Themes::ClaimOffer(bool isClaim, bool isUse, int level, engine::Random& random) {
    // With no theme on offer (-1) there is nothing to claim; the next offer is still chosen.
    if (isClaim && nextOffer >= 0) {
        if (isUse) {
            current = nextOffer;
        }
        Own(nextOffer);
    }
    nextOffer = ChooseNextOffer(kFirstOffer, random);
    adsNextOffer = !adsNextOffer;
    // A stored level may already sit at the top of int.
    constexpr int kTop = std::numeric_limits<int>::max();
    nextLevelTheme = level > kTop - kLevelsBetweenOffers ? kTop : level + kLevelsBetweenOffers;
}

int Themes::DrawRandom(engine::Random& random) {
    if (locked.empty()) {
        return -1;
    }
    const int id = RandomLocked(random);
    Own(id);
    if (id == nextOffer) {
        nextOffer = ChooseNextOffer(kFirstOffer, random);
    }
    return id;
}

void Themes::TakeAdventureTheme(int id, bool isUse) {
    if (isUse) {
        current = id;
    }
    // An adventure theme is never on the locked list, so only its flag changes.
    MarkOwned(id);
}

void Themes::Own(int id) {
    MarkOwned(id);
    const auto found = std::find(locked.begin(), locked.end(), id);
    if (found != locked.end()) {
        locked.erase(found);
    }
}

void Themes::MarkOwned(int id) {
    // -1 means "no theme left to offer": there is nothing to own then. Other ids outside the
    // flags come only from a caller's mistake and must not reshape the stored list.
    if (id < 0 || id >= static_cast<int>(owned.size())) {
        if (id >= 0) {
            engine::Log::Error("no theme " + std::to_string(id) + " to own (the record knows " +
                               std::to_string(owned.size()) + " themes)");
        }
        return;
    }
    owned[static_cast<std::size_t>(id)] = true;
}

bool Themes::IsLocked(int id) const {
    return std::find(locked.begin(), locked.end(), id) != locked.end();
}

int Themes::RandomLocked(engine::Random& random) const {
    const int r = random.Range(0, 1000);
    return locked[static_cast<std::size_t>(r) % locked.size()];
}

int Themes::ChooseNextOffer(int preferred, engine::Random& random) const {
    if (locked.empty()) {
        return -1;
    }
    if (IsLocked(preferred)) {
        return preferred;
    }
    return RandomLocked(random);
}

}  // namespace boltwise
