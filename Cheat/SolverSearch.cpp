// The packed search. A node is NVIALS packed vials plus their starting positions; nodes are
// kept in rows by run count and columns by non-merging moves, and seen nodes are marked in
// the process-wide hash bit table.
#include "Cheat/SolverSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <string>

#include "Cheat/PackedVial.h"

namespace boltwise {
namespace {

using namespace packed;

// One column per count of non-merging moves, from none to the most a search may hold.
constexpr int kColumns = GameSolver::N_NOTDECREASE + 1;

// Prepare builds the hash table for one vial count and volume, Run searches with it, and
// Reconstruct reads the nodes Run left behind, so they must be called in that order. Expand queues
// a node's children in a ring, and Settle moves the unseen ones into the arena and a cell. A
// merging move leads one row down in the same column, and any other move one column right in the
// same row. Finishing a column before starting the next means the first goal reached uses the
// fewest non-merging moves among the states searched.
template <typename Word>
class PackedSearch final : public GameSolver::Search {
public:
    PackedSearch() { wordBits = static_cast<int>(8 * sizeof(Word)); }

    // Sizes everything that depends on the vial count and volume, both of which must be above zero
    // because they divide the size of hsh. With 12 vials in 16-bit words the table has 12 * 2 *
    // 256 = 6144 entries. Resetting the ring also drops children left from an earlier setup.
    void Prepare(int vialCount, int volumeSize, const std::vector<std::uint32_t>& hsh) override {
        vials = vialCount;
        volume = volumeSize;
        // Each byte of a vial covers two slots; its table entry XORs both slots' values.
        table_.assign(static_cast<std::size_t>(vials) * bytesPerVial_ * 256, 0);
        // The values lie by colour, then slot, then vial. With volume 4 and 10 vials, colour 2 in
        // slot 1 of vial 3 is entry (2 * 4 + 1) * 10 + 3 = 93.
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
                        // Pack puts the bottom slot in the lowest nibble, so slots count down as
                        // nibbles count up, and both places must agree. With volume 5 in a 32-bit
                        // word, nibble 5 gives slot -1: it lies beyond the vial and adds nothing
                        // to the hash.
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

    // Searches column by column until a goal appears, nothing is left to expand, or a limit stops
    // it. Non-merging children go into column y0 + 1, so depthLimit must lie between 1 and
    // N_NOTDECREASE to keep them inside the grid.
    Ended Run(const std::vector<std::vector<int>>& def, HashBits& bits, int limit,
              int depthLimit) override {
        Ended ended;
        std::vector<Word> start(vials);
        std::vector<std::uint8_t> startPos(vials);
        Pack(def, start.data(), startPos.data());
        for (int v = 0; v < vials; ++v) {
            ended.nblock += BlocksOf(start[v]);
        }
        // A merging move lowers the run count by exactly one and other moves leave it unchanged,
        // so the goal of one run per colour lies this many rows down. With 7 runs of 3 colours the
        // goal row is 4, and a solution found in column y0 takes 4 + y0 moves.
        ended.goalRow = ended.nblock - CountColors(start.data());
        const int goal = ended.goalRow;
        rows_ = goal + 1;
        // The grid only grows, so its lists keep their capacity from one search to the next. It
        // must not be resized once expansion starts, because Run and Settle hold references to its
        // cells.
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
        // Marking the start makes Settle drop any path that leads back to it. The counter starts
        // at 1 for the same node, so the limit includes the start.
        bits.WriteHashbit(startHash);
        int counter = 1;

        for (int y0 = 0;; ++y0) {
            ended.y0 = y0;
            int fresh = 0;
            // Rows must go upwards: merging children of row x land in row x + 1 of this same
            // column and are expanded in the same pass. The goal row itself is not expanded.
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
            // Without a fresh node the next column is empty, so no state is left to expand. A goal
            // in this column also ends the search, since a later column could only add non-merging
            // moves.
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

    // Walks from the first goal node back to the start, finding parents by hash because nodes
    // store no parent number. It needs a result whose found is true and the cells, arena and table
    // of that same Run. An empty list is returned if the path cannot be rebuilt.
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
        // The last move tells which cell holds the parent. For a goal in row 4, column 2, a
        // merging move came from row 3, column 2, and any other from row 4, column 1.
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
                // The hash is a cheap filter that spares most of the work on a large cell. A match
                // alone proves nothing, since different layouts can share a hash, so the move is
                // then played and the layouts compared.
                if (!std::binary_search(parents.begin(), parents.end(), arena_.hashes[node])) {
                    continue;
                }
                std::copy_n(arena_.WordsOf(node, vials), vials, work.begin());
                std::copy_n(arena_.PosOf(node, vials), vials, workPos.begin());
                // The node's own positions are used here, because the recorded move names vials by
                // starting position and equal layouts may carry different positions.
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
            // The loop ends once the parent's cell is row 0, column 0, so the start is not added.
            // After the reversal, chain[i] is therefore the layout that backwards[i] leads to,
            // which ReplayOnColumns relies on.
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
        // Returns the new node's number, which indexes all four lists; words and positions take
        // `count` entries per node. Growth may move the storage, so pointers from WordsOf and
        // PosOf must not be used after an append.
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

    // Stores the grid row by row. Since y is not checked, a y of kColumns would land in column 0
    // of the next row.
    NodeList& Cell(int x, int y) { return cells_[static_cast<std::size_t>(x) * kColumns + y]; }

    // Packs the top slot into the highest used nibble, so {0, 2, 2, 1} becomes 0x0221. Comparing
    // words as numbers then compares vials from the top slot down. Colours must fit in 4 bits and
    // the volume in the word, or slots would overlap or be cut off.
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

    // An insertion sort that moves each position along with its word. The strict comparison keeps
    // equal words in their earlier order, so equal vials of a starting layout stay in order of
    // position.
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

    // Sets one bit per colour met and clears bit 0, which stands for empty slots. The words 0x0122
    // and 0x0012 both set bits 1 and 2, so the count is 2.
    int CountColors(const Word* words) const {
        std::uint32_t seen = 0;
        for (int v = 0; v < vials; ++v) {
            for (std::uint64_t w = words[v]; w != 0; w >>= 4) {
                seen |= 1u << (w & 15);
            }
        }
        return std::popcount(seen & ~1u);
    }

    // The index is the vial's place in the sorted layout, not its starting position. The same word
    // hashes differently in another place, so a layout has to be sorted before it is hashed.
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

    // Moves as much of the top run as fits. With volume 4, pouring 0x0221 onto 0x0002 moves min(3,
    // 2) = 2 units, leaving 0x0001 and 0x0222, and counts as merged. If only part of the run fits,
    // both vials keep a run and merged is false. The destination needs room: a full 16-slot vial
    // would ask for a shift by 64 bits.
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
        // A vial of a single colour may not go into an empty one: that would only swap the two and
        // give the same sorted layout.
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
        // With the two new words in order, one pass over the sorted remainder is enough, with no
        // second sort. Replacing the 3 and 8 in 0, 3, 5, 8 by 1 and 9 gives 0, 1, 5, 9. The hash
        // is built as words are placed, because it depends on their final index.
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
        // New words larger than all the remaining vials were not placed by the loop. Appending a
        // before b keeps the output sorted and brings it to the full number of vials.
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
            // The child is built straight in the next free ring slot. If it is dropped as known,
            // tail_ does not move and the next child overwrites it.
            const std::size_t slot = tail_ & (kRing - 1);
            Word* out = &childWords_[slot * vials];
            std::uint8_t* outPos = &childPos_[slot * vials];
            const std::uint32_t hash = Merge(words.data(), pos.data(), g, o, poured.source,
                                             poured.destination, out, outPos);
            if (bits.KnownSeen(hash)) {
                return;
            }
            bits.Prefetch(hash);
            // The move stores starting positions rather than sorted indices, since an index loses
            // its meaning as soon as the child is sorted.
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
            // Takes the targets from the lowest bit up, clearing one each turn: 0b10100 gives
            // vials 2 and 4. The source is masked out because it may have room of its own.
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
        // The unsigned difference stays right when the counters wrap, because the ring size is a
        // power of two. With 30 children waiting and a lag of 24, the oldest 6 are handled.
        while (tail_ - head_ > lag) {
            const std::size_t slot = head_ & (kRing - 1);
            ++head_;
            const Child& child = children_[slot];
            // This test is needed even after the one in Expand: two equal children can wait
            // together, and only once the first is marked can the second be recognised.
            if (bits.IsHashedQ(child.hash)) {
                continue;
            }
            bits.WriteHashbit(child.hash);
            // Reaching the limit empties the queue, so no child of this search is left for the
            // next. The false result makes Run report an abort.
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
                    // Keeps an undone pour only if playing it forwards moves exactly `count`
                    // units. With volume 4, taking one 2 from 0x0222 back onto 0x0002 gives 0x0022
                    // and 0x0022; forwards that would pour 2 units, not 1, so it is rejected.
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
        // Tries a move on the real columns and compares sorted copies, since `next` is sorted. On
        // success `after` holds the unsorted columns, which the caller takes over to keep
        // positions valid.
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
                // Tries each ordered pair of vials until one gives the next layout. The merged
                // flag can stay as recorded, because it depends on the change in run count, which
                // is fixed by the two layouts.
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
    // Must stay a power of two, because slots are found by masking with kRing - 1.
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

}  // namespace

// A slot takes 4 bits, so the widths hold up to 4, 8 and 16 slots. Any value other than 16 or 32
// gets the 64-bit search.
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

}  // namespace boltwise
