// The search behind GameSolver: a breadth-first search over packed nodes, layered on the
// number of moves that do not merge two runs, with a word width chosen per level.
#pragma once

#include <memory>
#include <vector>

#include "Cheat/GameSolver.h"
#include "Cheat/HashBits.h"

namespace boltwise {

struct GameSolver::Ended {
    bool aborted = false;
    bool depthLimit = false;
    int y0 = 0;
    int nblock = 0;
    int goalRow = 0;
    int counter = 0;
    bool found = false;
};

struct GameSolver::Search {
    using Ended = GameSolver::Ended;
    virtual ~Search() = default;
    virtual void Prepare(int vials, int volume, const std::vector<std::uint32_t>& hsh) = 0;
    virtual Ended Run(const std::vector<std::vector<int>>& def, HashBits& bits, int limit,
                      int depthLimit) = 0;
    /// The solution's moves in playing order, as starting positions of the vials.
    virtual std::vector<TMoveInfo> Reconstruct(const Ended& ended,
                                               const std::vector<std::vector<int>>& def) = 0;
    int vials = 0;
    int volume = 0;
    /// Width of the word a vial is packed into.
    int wordBits = 0;
};

/// A search whose vials are packed into words of `wordBits` bits (16, 32 or 64).
std::unique_ptr<GameSolver::Search> MakeSearch(int wordBits);

}  // namespace boltwise
