// The themes of the player record as a value: which are owned, which is worn, which is offered
// next and on what terms, with the catalogue and the random source handed in, so the rules
// test without a store or a tracker.
#pragma once

#include <map>
#include <vector>

#include "data/ThemeData.h"
#include "engine/Expected.h"

namespace engine {
class Random;
}  // namespace engine

namespace boltwise {

struct GameData;

struct Themes {
    using Catalogue = std::map<int, ThemeData>;

    static constexpr int kCount = 49;
    /// Owned by every player from the first launch.
    static constexpr int kFirst = 0;
    static constexpr int kStarter = 39;
    /// Offered first after a launch, and first again after a claim.
    static constexpr int kFirstOffer = 47;
    /// Offered first after an unlock from the shop.
    static constexpr int kShopOffer = 45;
    static constexpr int kLevelsBetweenOffers = 5;

    /// Owned flag per theme id.
    std::vector<bool> owned;
    int current = kStarter;
    /// The theme on offer; -1 when none is left to offer.
    int nextOffer = kFirstOffer;
    /// Flips with every offer, so that every other offer is claimed by watching an ad.
    bool adsNextOffer = false;
    int nextLevelTheme = 8;
    /// Themes not owned, in id order, adventure themes left out: the offers and draws.
    std::vector<int> locked;

    static Themes Of(const GameData& record, std::vector<int> locked);
    void WriteTo(GameData& record, std::vector<int>& lockedOut) const;

    /// Grows the owned flags to kCount (a new id starts locked, the two free themes owned)
    /// and lists the locked themes again.
    void RebuildLocked(const Catalogue& catalogue);
    /// Owns and wears `id`; when it was on offer, the shop's favourite is offered next. An id
    /// the catalogue or the flags lack is refused, changing nothing.
    engine::Status Unlock(int id, const Catalogue& catalogue, engine::Random& random);
    /// Owns the offered theme (wearing it when `isUse`) if `isClaim`, then makes the next
    /// offer, due `kLevelsBetweenOffers` after `level`.
    void ClaimOffer(bool isClaim, bool isUse, int level, engine::Random& random);
    /// Owns a random locked theme and returns it; -1, changing nothing, when none is locked.
    int DrawRandom(engine::Random& random);
    /// An adventure's prize theme, owned outside the offers.
    void TakeAdventureTheme(int id, bool isUse);

    friend bool operator==(const Themes&, const Themes&) = default;

private:
    /// Owns `id` and takes it off the locked list.
    void Own(int id);
    void MarkOwned(int id);
    bool IsLocked(int id) const;
    int RandomLocked(engine::Random& random) const;
    /// -1 when none is locked, `preferred` while it is locked, else a random locked one.
    int ChooseNextOffer(int preferred, engine::Random& random) const;
};

}  // namespace boltwise
