// The level solver. States are kept bit-packed: a vial is one integer holding four bits per
// slot with the top slot in the highest used nibble, so comparing two vials as integers is
// the canonical vial order, and a node is NVIALS such integers plus their starting positions.
#include "Cheat/GameSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <string>

#include "Cheat/HashBits.h"
#include "engine/Log.h"

namespace boltwise {

// ---------------------------------------------------------------------------------------
// Node operations on the readable vial form.

TVialTopInfo GetTopInfo(const TVial& vial) {
    const int volume = static_cast<int>(vial.colors.size());
    if (volume == 0 || vial.colors[volume - 1] == 0) {
        return TVialTopInfo{volume, 0, 0};
    }
    TVialTopInfo info;
    while (vial.colors[info.empty] == 0) {
        ++info.empty;
    }
    info.topcol = vial.colors[info.empty];
    for (int k = info.empty; k < volume && vial.colors[k] == info.topcol; ++k) {
        ++info.topvol;
    }
    return info;
}

int VialBlocks(const TVial& vial) {
    const int volume = static_cast<int>(vial.colors.size());
    if (volume == 0 || vial.colors[volume - 1] == 0) {
        return 0;
    }
    int blocks = 1;
    for (int k = 0; k + 1 < volume; ++k) {
        if (vial.colors[k] != vial.colors[k + 1]) {
            ++blocks;
        }
    }
    return vial.colors[0] == 0 ? blocks - 1 : blocks;
}

int NodeBlocks(const std::vector<TVial>& vials) {
    int blocks = 0;
    for (const auto& vial : vials) {
        blocks += VialBlocks(vial);
    }
    return blocks;
}

bool Compare(const TVial& a, const TVial& b) {
    return a.colors < b.colors;
}

void SortNode(std::vector<TVial>& vials) {
    std::sort(vials.begin(), vials.end(), Compare);
}

bool EqualQ(const std::vector<TVial>& a, const std::vector<TVial>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t v = 0; v < a.size(); ++v) {
        if (a[v].colors != b[v].colors) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The packed search.

namespace {

constexpr int kColumns = GameSolver::N_NOTDECREASE + 1;
constexpr std::uint64_t kNibbleOnes = 0x1111111111111111ull;

constexpr std::uint64_t LowMask(int bits) {
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

struct Top {
    int empty;
    int topcol;
    int topvol;
};

// Top of a packed vial: the highest non-zero nibble is the top unit.
[[gnu::always_inline]] inline Top TopOf(std::uint64_t word, int volume) {
    if (word == 0) {
        return Top{volume, 0, 0};
    }
    const int high = (63 - std::countl_zero(word)) >> 2;
    const int color = static_cast<int>((word >> (4 * high)) & 15);
    const std::uint64_t differs = (word ^ (color * kNibbleOnes)) & LowMask(4 * (high + 1));
    const int runEnd = differs == 0 ? -1 : (63 - std::countl_zero(differs)) >> 2;
    return Top{volume - 1 - high, color, high - runEnd};
}

inline int BlocksOf(std::uint64_t word) {
    int blocks = 0;
    int previous = -1;
    for (; word != 0; word >>= 4) {
        const int color = static_cast<int>(word & 15);
        if (color != previous) {
            ++blocks;
            previous = color;
        }
    }
    return blocks;
}

}  // namespace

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

namespace {

template <typename Word>
class PackedSearch final : public GameSolver::Search {
public:
    PackedSearch() { wordBits = static_cast<int>(8 * sizeof(Word)); }

    void Prepare(int vialCount, int volumeSize, const std::vector<std::uint32_t>& hsh) override {
        vials = vialCount;
        volume = volumeSize;
        // Each byte of a vial covers two slots; its table entry XORs both slots' values.
        table_.assign(static_cast<std::size_t>(vials) * bytesPerVial_ * 256, 0);
        auto value = [&](int color, int slot, int vial) {
            return hsh[(static_cast<std::size_t>(color) * volume + slot) * vials + vial];
        };
        const int colors =
            static_cast<int>(hsh.size() / (static_cast<std::size_t>(volume) * vials));
        for (int v = 0; v < vials; ++v) {
            for (int b = 0; b < bytesPerVial_; ++b) {
                for (int byte = 0; byte < 256; ++byte) {
                    std::uint32_t h = 0;
                    for (int half = 0; half < 2; ++half) {
                        const int nibble = 2 * b + half;
                        const int slot = volume - 1 - nibble;
                        const int color = (byte >> (4 * half)) & 15;
                        if (slot >= 0 && color < colors) {
                            h ^= value(color, slot, v);
                        }
                    }
                    table_[(static_cast<std::size_t>(v) * bytesPerVial_ + b) * 256 + byte] = h;
                }
            }
        }
        childWords_.assign(kRing * vials, 0);
        childPos_.assign(kRing * vials, 0);
        children_.assign(kRing, Child{});
        head_ = tail_ = 0;
    }

    Ended Run(const std::vector<std::vector<int>>& def, HashBits& bits, int limit,
              int depthLimit) override {
        Ended ended;
        std::vector<Word> start(vials);
        std::vector<std::uint8_t> startPos(vials);
        Pack(def, start.data(), startPos.data());
        for (int v = 0; v < vials; ++v) {
            ended.nblock += BlocksOf(start[v]);
        }
        ended.goalRow = ended.nblock - CountColors(start.data());
        const int goal = ended.goalRow;
        rows_ = goal + 1;
        if (cells_.size() < static_cast<std::size_t>(rows_) * kColumns) {
            cells_.resize(static_cast<std::size_t>(rows_) * kColumns);
        }
        for (auto& cell : cells_) {
            cell.clear();
        }
        arena_.Clear();
        const std::uint32_t startHash = HashOf(start.data());
        Cell(0, 0).push_back(
            arena_.Append(start.data(), startPos.data(), vials, startHash, TMoveInfo{}));
        bits.WriteHashbit(startHash);
        int counter = 1;

        for (int y0 = 0;; ++y0) {
            ended.y0 = y0;
            int fresh = 0;
            for (int x = 0; x < goal; ++x) {
                auto& cell = Cell(x, y0);
                bool within = true;
                for (std::size_t i = 0; i < cell.size() && within; ++i) {
                    Expand(cell[i], bits);
                    within = Settle(x, y0, kLag, bits, limit, counter, fresh);
                }
                // The next row's nodes are expanded next: every child must be in place.
                if (!within || !Settle(x, y0, 0, bits, limit, counter, fresh)) {
                    ended.aborted = true;
                    ended.counter = counter;
                    return ended;
                }
            }
            if (fresh == 0 || !Cell(goal, y0).empty()) {
                break;
            }
            if (y0 + 1 == depthLimit) {
                ended.aborted = true;
                ended.depthLimit = true;
                ended.counter = counter;
                return ended;
            }
        }
        ended.counter = counter;
        ended.found = !Cell(goal, ended.y0).empty();
        return ended;
    }

    std::vector<TMoveInfo> Reconstruct(const Ended& ended,
                                       const std::vector<std::vector<int>>& def) override {
        std::vector<std::vector<Word>> chain;  // layouts from the goal back to the start
        std::vector<TMoveInfo> backwards;
        const std::uint32_t goalNode = Cell(ended.goalRow, ended.y0)[0];
        std::vector<Word> current(arena_.WordsOf(goalNode, vials),
                                  arena_.WordsOf(goalNode, vials) + vials);
        TMoveInfo move = arena_.moves[goalNode];
        chain.push_back(current);
        backwards.push_back(move);
        int x = move.merged ? ended.goalRow - 1 : ended.goalRow;
        int y = move.merged ? ended.y0 : ended.y0 - 1;
        std::vector<Word> work(vials);
        std::vector<std::uint8_t> workPos(vials);
        while (x != 0 || y != 0) {
            const std::vector<std::uint32_t> parents = PredecessorHashes(current.data());
            const auto& cell = Cell(x, y);
            bool found = false;
            for (std::size_t i = 0; i < cell.size() && !found; ++i) {
                const std::uint32_t node = cell[i];
                if (!std::binary_search(parents.begin(), parents.end(), arena_.hashes[node])) {
                    continue;
                }
                std::copy_n(arena_.WordsOf(node, vials), vials, work.begin());
                std::copy_n(arena_.PosOf(node, vials), vials, workPos.begin());
                if (!ApplyByPos(work.data(), workPos.data(), move.srcvial, move.dstvial) ||
                    !std::equal(work.begin(), work.end(), current.begin())) {
                    continue;
                }
                found = true;
                current.assign(arena_.WordsOf(node, vials), arena_.WordsOf(node, vials) + vials);
                move = arena_.moves[node];
            }
            assert(found && "every kept state has a kept predecessor one move back");
            if (!found) {
                return {};
            }
            chain.push_back(current);
            backwards.push_back(move);
            if (move.merged) {
                --x;
            } else {
                --y;
            }
        }
        std::reverse(backwards.begin(), backwards.end());
        std::reverse(chain.begin(), chain.end());
        return ReplayOnColumns(def, chain, backwards);
    }

private:
    struct Child {
        std::uint32_t hash;
        TMoveInfo move;
    };

    // Every node of a search, in the order made; cells list their nodes by number. The
    // storage is kept between searches, so a batch stops asking the system for memory once
    // it has seen its largest level.
    struct Arena {
        std::vector<Word> vials;
        std::vector<std::uint8_t> pos;
        std::vector<std::uint32_t> hashes;
        std::vector<TMoveInfo> moves;

        void Clear() {
            vials.clear();
            pos.clear();
            hashes.clear();
            moves.clear();
        }
        std::uint32_t Append(const Word* w, const std::uint8_t* p, int count, std::uint32_t hash,
                             TMoveInfo move) {
            vials.insert(vials.end(), w, w + count);
            pos.insert(pos.end(), p, p + count);
            hashes.push_back(hash);
            moves.push_back(move);
            return static_cast<std::uint32_t>(hashes.size() - 1);
        }
        const Word* WordsOf(std::uint32_t node, int count) const {
            return vials.data() + static_cast<std::size_t>(node) * count;
        }
        const std::uint8_t* PosOf(std::uint32_t node, int count) const {
            return pos.data() + static_cast<std::size_t>(node) * count;
        }
    };
    using NodeList = std::vector<std::uint32_t>;

    NodeList& Cell(int x, int y) { return cells_[static_cast<std::size_t>(x) * kColumns + y]; }

    void Pack(const std::vector<std::vector<int>>& def, Word* words, std::uint8_t* pos) const {
        for (int v = 0; v < vials; ++v) {
            std::uint64_t word = 0;
            for (int k = 0; k < volume; ++k) {
                word |= static_cast<std::uint64_t>(def[v][k]) << (4 * (volume - 1 - k));
            }
            words[v] = static_cast<Word>(word);
            pos[v] = static_cast<std::uint8_t>(v);
        }
        SortWithPos(words, pos);
    }

    void SortWithPos(Word* words, std::uint8_t* pos) const {
        for (int i = 1; i < vials; ++i) {
            const Word w = words[i];
            const std::uint8_t p = pos[i];
            int j = i;
            for (; j > 0 && words[j - 1] > w; --j) {
                words[j] = words[j - 1];
                pos[j] = pos[j - 1];
            }
            words[j] = w;
            pos[j] = p;
        }
    }

    int CountColors(const Word* words) const {
        std::uint32_t seen = 0;
        for (int v = 0; v < vials; ++v) {
            for (std::uint64_t w = words[v]; w != 0; w >>= 4) {
                seen |= 1u << (w & 15);
            }
        }
        return std::popcount(seen & ~1u);
    }

    std::uint32_t HashAt(int index, Word word) const {
        const std::uint32_t* t = &table_[static_cast<std::size_t>(index) * bytesPerVial_ * 256];
        std::uint32_t h = 0;
        for (int b = 0; b < bytesPerVial_; ++b) {
            h ^= t[b * 256 + ((static_cast<std::uint64_t>(word) >> (8 * b)) & 255)];
        }
        return h;
    }

    std::uint32_t HashOf(const Word* words) const {
        std::uint32_t h = 0;
        for (int v = 0; v < vials; ++v) {
            h ^= HashAt(v, words[v]);
        }
        return h;
    }

    // The two vials a move changes, after it.
    struct Poured {
        Word source;
        Word destination;
        bool merged;
    };

    Poured Pour(Word source, const Top& s, Word destination, const Top& d) const {
        const int count = std::min(d.empty, s.topvol);
        const int sourceLeft = volume - s.empty - count;
        const std::uint64_t units = (s.topcol * kNibbleOnes) & LowMask(4 * count);
        return Poured{
            static_cast<Word>(source & LowMask(4 * sourceLeft)),
            static_cast<Word>(destination | (units << (4 * (volume - d.empty)))),
            destination != 0 && s.topvol <= d.empty,
        };
    }

    bool MoveAllowed(Word source, const Top& s, Word destination, const Top& d) const {
        if (source == 0 || d.empty == 0) {
            return false;
        }
        if (destination == 0) {
            return s.empty + s.topvol != volume;
        }
        return d.topcol == s.topcol;
    }

    // Writes the sorted layout of `words` with vials g and o replaced; returns its hash.
    std::uint32_t Merge(const Word* words, const std::uint8_t* pos, int g, int o, Word a, Word b,
                        Word* out, std::uint8_t* outPos) const {
        std::uint8_t pa = pos[g];
        std::uint8_t pb = pos[o];
        if (b < a) {
            std::swap(a, b);
            std::swap(pa, pb);
        }
        int k = 0;
        int pending = 0;
        std::uint32_t h = 0;
        auto put = [&](Word w, std::uint8_t p) {
            out[k] = w;
            outPos[k] = p;
            h ^= HashAt(k, w);
            ++k;
        };
        for (int v = 0; v < vials; ++v) {
            if (v == g || v == o) {
                continue;
            }
            const Word current = words[v];
            if (pending == 0 && a <= current) {
                put(a, pa);
                pending = 1;
            }
            if (pending == 1 && b <= current) {
                put(b, pb);
                pending = 2;
            }
            put(current, pos[v]);
        }
        if (pending == 0) {
            put(a, pa);
            pending = 1;
        }
        if (pending == 1) {
            put(b, pb);
        }
        return h;
    }

    // Makes the children of a node and queues them; Settle keeps or drops them in order.
    void Expand(std::uint32_t node, HashBits& bits) {
        // Copied out: appending the children may move the arena.
        std::array<Word, GameSolver::kMaxVials> words;
        std::array<std::uint8_t, GameSolver::kMaxVials> pos;
        std::copy_n(arena_.WordsOf(node, vials), vials, words.begin());
        std::copy_n(arena_.PosOf(node, vials), vials, pos.begin());
        std::array<Top, GameSolver::kMaxVials> tops;
        // Vials with room, by top colour: the only destinations besides an empty vial.
        std::array<std::uint32_t, 16> roomByColor{};
        for (int v = 0; v < vials; ++v) {
            tops[v] = TopOf(words[v], volume);
            if (words[v] != 0 && tops[v].empty > 0) {
                roomByColor[tops[v].topcol] |= 1u << v;
            }
        }
        // Vials are sorted, so empty ones come first and the first of them stands for all.
        const bool hasEmpty = words[0] == 0;
        auto addChild = [&](int g, int o) {
            const Poured poured = Pour(words[g], tops[g], words[o], tops[o]);
            const std::size_t slot = tail_ & (kRing - 1);
            Word* out = &childWords_[slot * vials];
            std::uint8_t* outPos = &childPos_[slot * vials];
            const std::uint32_t hash = Merge(words.data(), pos.data(), g, o, poured.source,
                                             poured.destination, out, outPos);
            if (bits.KnownSeen(hash)) {
                return;
            }
            bits.Prefetch(hash);
            children_[slot] = Child{hash, TMoveInfo{pos[g], pos[o], poured.merged}};
            ++tail_;
        };
        for (int g = 0; g < vials; ++g) {
            // Pouring from either of two equal vials gives the same state: try the first.
            if (words[g] == 0 || (g > 0 && words[g] == words[g - 1])) {
                continue;
            }
            const Top& s = tops[g];
            if (hasEmpty && s.empty + s.topvol != volume) {
                addChild(g, 0);
            }
            for (std::uint32_t targets = roomByColor[s.topcol] & ~(1u << g); targets != 0;
                 targets &= targets - 1) {
                const int o = std::countr_zero(targets);
                // Equal destinations give equal states too, unless the first one is the source.
                if (o > 0 && words[o] == words[o - 1] && o - 1 != g) {
                    continue;
                }
                addChild(g, o);
            }
        }
    }

    // Keeps or drops queued children, oldest first, until at most `lag` wait. Children wait a
    // few nodes so that their seen-set words, prefetched when made, have arrived by then;
    // the order of the tests is the order of making, as if each were tested at once.
    bool Settle(int x, int y0, std::uint32_t lag, HashBits& bits, int limit, int& counter,
                int& fresh) {
        while (tail_ - head_ > lag) {
            const std::size_t slot = head_ & (kRing - 1);
            ++head_;
            const Child& child = children_[slot];
            if (bits.IsHashedQ(child.hash)) {
                continue;
            }
            bits.WriteHashbit(child.hash);
            if (counter + 1 > limit) {
                head_ = tail_;
                return false;
            }
            ++counter;
            auto& target = child.move.merged ? Cell(x + 1, y0) : Cell(x, y0 + 1);
            if (!child.move.merged) {
                ++fresh;
            }
            target.push_back(arena_.Append(&childWords_[slot * vials], &childPos_[slot * vials],
                                           vials, child.hash, child.move));
        }
        return true;
    }

    // Applies the move between the vials whose starting positions are given, then sorts.
    bool ApplyByPos(Word* words, std::uint8_t* pos, std::uint8_t from, std::uint8_t to) const {
        int g = -1;
        int o = -1;
        for (int v = 0; v < vials; ++v) {
            if (pos[v] == from) {
                g = v;
            }
            if (pos[v] == to) {
                o = v;
            }
        }
        if (g < 0 || o < 0 || g == o) {
            return false;
        }
        const Top s = TopOf(words[g], volume);
        const Top d = TopOf(words[o], volume);
        if (!MoveAllowed(words[g], s, words[o], d)) {
            return false;
        }
        const Poured poured = Pour(words[g], s, words[o], d);
        words[g] = poured.source;
        words[o] = poured.destination;
        SortWithPos(words, pos);
        return true;
    }

    // Hashes of every layout from which one allowed move leads to `words`, sorted.
    std::vector<std::uint32_t> PredecessorHashes(const Word* words) const {
        std::vector<std::uint32_t> hashes;
        std::vector<Word> before(vials);
        std::vector<std::uint8_t> scratchPos(vials, 0);
        for (int b = 0; b < vials; ++b) {
            const Top received = TopOf(words[b], volume);
            for (int a = 0; a < vials; ++a) {
                if (a == b) {
                    continue;
                }
                const Top left = TopOf(words[a], volume);
                for (int count = 1; count <= received.topvol && count <= left.empty; ++count) {
                    const int receivedLeft = volume - received.empty - count;
                    const Word destination =
                        static_cast<Word>(words[b] & LowMask(4 * receivedLeft));
                    const std::uint64_t units =
                        (received.topcol * kNibbleOnes) & LowMask(4 * count);
                    const Word source =
                        static_cast<Word>(words[a] | (units << (4 * (volume - left.empty))));
                    const Top s = TopOf(source, volume);
                    const Top d = TopOf(destination, volume);
                    if (!MoveAllowed(source, s, destination, d) ||
                        std::min(d.empty, s.topvol) != count) {
                        continue;
                    }
                    std::copy_n(words, vials, before.begin());
                    before[a] = source;
                    before[b] = destination;
                    SortWithPos(before.data(), scratchPos.data());
                    hashes.push_back(HashOf(before.data()));
                }
            }
        }
        std::sort(hashes.begin(), hashes.end());
        return hashes;
    }

    // Plays the moves on the columns as they stand, from the start. Two paths to one state
    // may have put equal contents in different columns; when a recorded move does not lead
    // to the next state on the columns actually reached, the move that does is used.
    std::vector<TMoveInfo> ReplayOnColumns(const std::vector<std::vector<int>>& def,
                                           const std::vector<std::vector<Word>>& chain,
                                           const std::vector<TMoveInfo>& recorded) const {
        std::vector<Word> columns(vials);  // indexed by starting position, never sorted
        std::vector<std::uint8_t> unused(vials);
        for (int v = 0; v < vials; ++v) {
            std::uint64_t word = 0;
            for (int k = 0; k < volume; ++k) {
                word |= static_cast<std::uint64_t>(def[v][k]) << (4 * (volume - 1 - k));
            }
            columns[v] = static_cast<Word>(word);
        }
        std::vector<Word> sorted(vials);
        auto leadsTo = [&](int from, int to, const std::vector<Word>& next,
                           std::vector<Word>& after) {
            if (from == to) {
                return false;
            }
            const Top s = TopOf(columns[from], volume);
            const Top d = TopOf(columns[to], volume);
            if (!MoveAllowed(columns[from], s, columns[to], d)) {
                return false;
            }
            const Poured poured = Pour(columns[from], s, columns[to], d);
            after = columns;
            after[from] = poured.source;
            after[to] = poured.destination;
            sorted = after;
            SortWithPos(sorted.data(), unused.data());
            return sorted == next;
        };
        std::vector<TMoveInfo> played;
        std::vector<Word> after;
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            const auto& next = chain[i];
            TMoveInfo move = recorded[i];
            if (!leadsTo(move.srcvial, move.dstvial, next, after)) {
                bool repaired = false;
                for (int from = 0; from < vials && !repaired; ++from) {
                    for (int to = 0; to < vials && !repaired; ++to) {
                        if (leadsTo(from, to, next, after)) {
                            move.srcvial = static_cast<std::uint8_t>(from);
                            move.dstvial = static_cast<std::uint8_t>(to);
                            repaired = true;
                        }
                    }
                }
                assert(repaired);
                if (!repaired) {
                    return {};
                }
            }
            columns = after;
            played.push_back(move);
        }
        return played;
    }

    // Queue of children made but not yet tested; room for the lag plus one node's children.
    static constexpr std::uint32_t kLag = 24;
    static constexpr std::size_t kRing = 2048;
    static_assert(kRing >= kLag + GameSolver::kMaxVials * GameSolver::kMaxVials);
    std::uint32_t head_ = 0;
    std::uint32_t tail_ = 0;
    static constexpr int bytesPerVial_ = sizeof(Word);
    int rows_ = 0;
    std::vector<std::uint32_t> table_;
    std::vector<NodeList> cells_;
    Arena arena_;
    std::vector<Word> childWords_;
    std::vector<std::uint8_t> childPos_;
    std::vector<Child> children_;
};

std::unique_ptr<GameSolver::Search> MakeSearch(int wordBits) {
    switch (wordBits) {
        case 16:
            return std::make_unique<PackedSearch<std::uint16_t>>();
        case 32:
            return std::make_unique<PackedSearch<std::uint32_t>>();
        default:
            return std::make_unique<PackedSearch<std::uint64_t>>();
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// GameSolver

GameSolver::GameSolver(std::uint64_t seed) : random_(seed), ended_(std::make_unique<Ended>()) {}

GameSolver::~GameSolver() = default;

std::uint32_t GameSolver::rnd32() {
    const auto a = static_cast<std::uint32_t>(random_.Range(0, 1 << 30));
    const auto b = static_cast<std::uint32_t>(random_.Range(0, 4));
    return (a << 2) | b;
}

engine::Status GameSolver::CheckLevel(const Level& level) {
    if (level.data.empty()) {
        return engine::Error{"the level has no columns"};
    }
    if (level.data.size() > static_cast<std::size_t>(kMaxVials)) {
        return engine::Error{"the level has " + std::to_string(level.data.size()) +
                             " columns; the solver takes at most " + std::to_string(kMaxVials)};
    }
    const std::size_t volume = level.data[0].stick.size();
    if (volume == 0 || volume > static_cast<std::size_t>(kMaxStickCapacity)) {
        return engine::Error{"columns of " + std::to_string(volume) +
                             " slots; the solver takes 1 to " + std::to_string(kMaxStickCapacity)};
    }
    bool emptySeen = false;
    int filled = 0;
    for (std::size_t i = 0; i < level.data.size(); ++i) {
        const auto& stick = level.data[i].stick;
        const std::string name = "column " + std::to_string(i);
        if (stick.size() != volume) {
            return engine::Error{name + " has " + std::to_string(stick.size()) +
                                 " slots and column 0 has " + std::to_string(volume) +
                                 "; the solver needs columns of one length"};
        }
        const auto zeros = std::count(stick.begin(), stick.end(), 0);
        if (zeros == static_cast<long>(volume)) {
            emptySeen = true;
            continue;
        }
        if (zeros != 0) {
            return engine::Error{name + " is neither full nor empty"};
        }
        if (emptySeen) {
            return engine::Error{name +
                                 " holds nuts after an empty column; the solver needs "
                                 "the filled columns first"};
        }
        ++filled;
    }
    const std::vector<ColorCount> colors = CountColors(level);
    if (colors.size() > 15) {
        return engine::Error{"the level has " + std::to_string(colors.size()) +
                             " colours; the solver takes at most 15"};
    }
    for (const ColorCount& color : colors) {
        if (color.count != static_cast<int>(volume)) {
            return engine::Error{"colour " + std::to_string(color.code) + " occurs " +
                                 std::to_string(color.count) + " times; the solver needs " +
                                 std::to_string(volume) + ", one column's worth"};
        }
    }
    if (filled != static_cast<int>(colors.size())) {
        return engine::Error{std::to_string(filled) + " filled columns for " +
                             std::to_string(colors.size()) + " colours"};
    }
    return engine::Status::Ok();
}

engine::Status GameSolver::Init(Level& level, bool changeGlobal) {
    if (auto status = CheckLevel(level); !status) {
        engine::Log::Error("Level cannot be solved: " + status.error());
        return status;
    }
    const int volume = static_cast<int>(level.data[0].stick.size());
    std::vector<int> order;
    for (const ColorCount& color : CountColors(level)) {
        order.push_back(color.code);
    }
    // CheckLevel took only full and empty columns.
    const auto emptyVials = static_cast<int>(
        std::count_if(level.data.begin(), level.data.end(),
                      [](const Data& column) { return column.stick.front() == 0; }));
    const int vials = static_cast<int>(order.size()) + emptyVials;
    if (!changeGlobal && (static_cast<int>(globVialdef.size()) != vials ||
                          static_cast<int>(globVialdef[0].size()) != volume)) {
        engine::Log::Error("Level cannot be solved: the kept starting layout has another size");
        return engine::Error{"the kept starting layout has another size than this level"};
    }

    NVOLUME = volume;
    NEMPTYVIALS = emptyVials;
    NCOLORS = static_cast<int>(order.size());
    NVIALS = vials;
    column = NVIALS;
    for (auto& col : level.data) {
        for (int& value : col.stick) {
            if (value != 0) {
                value =
                    static_cast<int>(std::find(order.begin(), order.end(), value) - order.begin()) +
                    1;
            }
        }
    }

    std::vector<std::uint32_t> hsh(static_cast<std::size_t>(NCOLORS + 1) * NVOLUME * NVIALS);
    for (auto& value : hsh) {
        value = rnd32();
    }

    if (changeGlobal) {
        globVialdef.assign(NVIALS, std::vector<int>(NVOLUME, 0));
        for (int v = 0; v < NCOLORS; ++v) {
            for (int k = 0; k < NVOLUME; ++k) {
                globVialdef[v][k] = level.data[v].stick[NVOLUME - 1 - k];
            }
        }
    }

    // Four bits per slot: the narrowest word that holds a whole vial.
    const int wordBits = NVOLUME <= 4 ? 16 : NVOLUME <= 8 ? 32 : 64;
    // Keep the node storage of the previous search when the vial width is the same, so a
    // batch of levels reuses its memory.
    if (!search_ || search_->wordBits != wordBits) {
        search_ = MakeSearch(wordBits);
    }
    search_->Prepare(NVIALS, NVOLUME, hsh);
    if (auto status = RunSearch(globVialdef); !status) {
        engine::Log::Error("Level cannot be solved: " + status.error());
        return status;
    }
    return engine::Status::Ok();
}

void GameSolver::SolveMulti(const std::vector<std::vector<int>>& def) {
    if (auto status = RunSearch(def); !status) {
        engine::Log::Error("Search not run: " + status.error());
    }
}

engine::Status GameSolver::RunSearch(const std::vector<std::vector<int>>& def) {
    if (!search_ || static_cast<int>(def.size()) != NVIALS) {
        return engine::Error{"the layout does not match the prepared level"};
    }
    for (const auto& vial : def) {
        if (static_cast<int>(vial.size()) != NVOLUME) {
            return engine::Error{"the layout does not match the prepared level"};
        }
    }
    auto bits = HashBits::Process();
    if (!bits) {
        return engine::Error{bits.error()};
    }
    if (!bits.value()->TryAcquire()) {
        return engine::Error{"another search holds the seen-set"};
    }
    HashBits& table = *bits.value();
    table.Clear();
    stop = false;
    moves_.clear();
    *ended_ = search_->Run(def, table, nodeLimit_, depthLimit_);
    table.Release();

    if (ended_->aborted) {
        if (ended_->depthLimit) {
            engine::Log::Error("Non-merging move limit " + std::to_string(depthLimit_) +
                               " exceeded!");
            outcome_ = SolveOutcome::DepthLimit;
        } else {
            engine::Log::Error("Node limit " + std::to_string(nodeLimit_) + " exceeded!");
            outcome_ = SolveOutcome::NodeLimit;
        }
        stop = true;
        engine::Log::Error("Computation aborted!");
    } else {
        nodesGenerated = ended_->counter;
        outcome_ = !ended_->found         ? SolveOutcome::NoSolution
                   : ended_->goalRow == 0 ? SolveOutcome::AlreadySolved
                                          : SolveOutcome::Solved;
    }
    answer_ = OptimalSolutionMulti(ended_->nblock, ended_->y0);
    return engine::Status::Ok();
}

std::string GameSolver::OptimalSolutionMulti(int nblock, int y0) {
    if (stop) {
        return "Computation aborted!";
    }
    if (!ended_->found || nblock - NCOLORS != ended_->goalRow || y0 != ended_->y0) {
        return "No solution. Undo moves or create a new puzzle.";
    }
    if (ended_->goalRow == 0) {
        return "Puzzle already solved!";
    }
    const std::vector<TMoveInfo> path = search_->Reconstruct(*ended_, globVialdef);
    if (path.empty()) {
        // Every kept state has its predecessor kept one cell back, so this means a fault in
        // the solver; say so rather than report an empty solution.
        engine::Log::Error("Solution could not be traced back to the start");
        stop = true;
        outcome_ = SolveOutcome::NodeLimit;
        return "Computation aborted!";
    }
    moves_.clear();
    std::string text = "  \n";
    for (std::size_t i = 0; i < path.size(); ++i) {
        moves_.push_back(SolverMove{path[i].srcvial, path[i].dstvial});
        text +=
            std::to_string(path[i].srcvial + 1) + "->" + std::to_string(path[i].dstvial + 1) + "  ";
        if ((i + 1) % 10 == 0) {
            text += "\n";
        }
    }
    engine::Log::Error("Optimal solution in " + std::to_string(path.size()) + " moves");
    optimalMoves = static_cast<int>(path.size());
    step = text;
    return text;
}

void WithholdHintOfHiddenLevel(const Level& level, SolveResult& result) {
    if (level.typeLevel != TypeLevel::Hiden || result.outcome != SolveOutcome::Solved) {
        return;
    }
    result.step.reset();
    result.moves.clear();
    result.answer = kNoHintForHiddenLevel;
}

engine::Expected<SolveResult> GameSolver::Solve(const Level& level) {
    Level copy = level;
    if (auto status = Init(copy, true); !status) {
        return engine::Error{status.error()};
    }
    SolveResult result;
    result.outcome = outcome_;
    result.answer = answer_;
    result.column = column;
    if (outcome_ != SolveOutcome::NodeLimit && outcome_ != SolveOutcome::DepthLimit) {
        result.nodesGenerated = nodesGenerated;
    }
    if (outcome_ == SolveOutcome::AlreadySolved) {
        result.optimalMoves = 0;
    }
    if (outcome_ == SolveOutcome::Solved) {
        result.optimalMoves = optimalMoves;
        result.step = step;
        result.moves = moves_;
    }
    return result;
}

}  // namespace boltwise
