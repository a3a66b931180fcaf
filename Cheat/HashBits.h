// The solver's seen-set: one bit for every possible 32-bit state hash (512 MiB), mapped once
// per process and cleared between searches by resetting only what the last search set.
// Most searches keep a few thousand states, so each search starts in a small exact set of
// hashes and moves into the big table only once it outgrows that set; the answer to "was
// this hash seen" is the same either way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Expected.h"

namespace boltwise {

class HashBits {
public:
    static constexpr std::size_t kWordCount = std::size_t{1} << 26;
    static constexpr std::size_t kBytes = kWordCount * sizeof(std::uint64_t);
    /// Hashes a search may set before it moves into the big table.
    static constexpr std::size_t kSmallLimit = std::size_t{1} << 17;

    /// The process's table, mapped (not yet backed by memory) on the first call.
    static engine::Expected<HashBits*> Process();

    HashBits(const HashBits&) = delete;
    HashBits& operator=(const HashBits&) = delete;

    bool IsHashedQ(std::uint32_t hash) const {
        return small_ ? SmallHas(hash) : InRecent(hash) || BigHas(hash);
    }
    void WriteHashbit(std::uint32_t hash) {
        if (small_) {
            if (SmallAdd(hash) && ++smallCount_ > growAt_) {
                Grow();
            }
            return;
        }
        BigSet(hash);
    }
    /// True only for a hash that is certainly set, known from a record of the hashes set
    /// lately that stays in cache while the big table is in use. False says nothing.
    bool KnownSeen(std::uint32_t hash) const { return !small_ && InRecent(hash); }
    /// Starts fetching what IsHashedQ will read for this hash.
    void Prefetch(std::uint32_t hash) const {
        if (small_) {
            __builtin_prefetch(&slots_[SlotOf(hash)], 0, 3);
        } else {
            __builtin_prefetch(&words_[hash >> 6], 1, 0);
        }
    }

    /// Forgets every hash; afterwards the big table is all zero again.
    void Clear();
    /// Zeroes the whole big table in one pass (what Clear avoids); kept to measure the
    /// difference. Backs the whole table with memory.
    void ClearAll();
    /// Words of the big table holding at least one bit.
    std::size_t TouchedWords() const { return touched_.size(); }
    /// Whether the current search still fits the small set.
    bool InSmallSet() const { return small_; }
    /// Moves into the big table after `limit` hashes instead (at most kSmallLimit), so that
    /// both forms can be exercised on small searches. Takes effect at the next Clear.
    void SetSmallLimit(std::size_t limit) { smallLimit_ = std::min(limit, kSmallLimit); }

    /// A search holds the table for its whole length; a second search at the same time (from
    /// another thread) is refused rather than corrupting the first.
    bool TryAcquire();
    void Release();

private:
    explicit HashBits(std::uint64_t* words);

    static constexpr std::size_t kFirstSlots = std::size_t{1} << 14;
    static constexpr std::uint32_t kRecentMask = (1u << 16) - 1;

    std::size_t SlotOf(std::uint32_t hash) const { return (hash * 0x9E3779B1u) >> slotShift_; }
    bool SmallHas(std::uint32_t hash) const {
        if (hash == 0) {
            return hasZero_;
        }
        for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot] == hash) {
                return true;
            }
            if (slots_[slot] == 0) {
                return false;
            }
        }
    }
    bool SmallAdd(std::uint32_t hash) {
        if (hash == 0) {
            const bool added = !hasZero_;
            hasZero_ = true;
            return added;
        }
        for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot] == hash) {
                return false;
            }
            if (slots_[slot] == 0) {
                slots_[slot] = hash;
                return true;
            }
        }
    }
    bool BigHas(std::uint32_t hash) const { return (words_[hash >> 6] >> (hash & 63)) & 1u; }
    void BigSet(std::uint32_t hash) {
        std::uint64_t& word = words_[hash >> 6];
        if (word == 0) {
            touched_.push_back(hash >> 6);
        }
        word |= std::uint64_t{1} << (hash & 63);
        recent_[hash & kRecentMask] = hash;
    }
    bool InRecent(std::uint32_t hash) const { return recent_[hash & kRecentMask] == hash; }
    /// Doubles the small set, or moves into the big table once it holds kSmallLimit hashes.
    void Grow();
    void Spill();
    void ResetRecent();
    void Populate();

    std::uint64_t* words_;
    bool populated_ = false;
    std::vector<std::uint32_t> touched_;
    std::vector<std::uint32_t> recent_;
    bool recentDirty_ = false;

    bool small_ = true;
    std::vector<std::uint32_t> slots_;  // 0 marks a free slot; hash 0 is kept in hasZero_
    int slotShift_ = 32 - 14;
    std::size_t smallLimit_ = kSmallLimit;
    std::size_t growAt_ = kFirstSlots / 2;
    bool hasZero_ = false;
    std::size_t smallCount_ = 0;
};

}  // namespace boltwise
