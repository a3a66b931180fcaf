// The solver's seen-set: one bit for every possible 32-bit state hash (512 MiB), mapped once
// per process on first use and cleared between searches by resetting only the words that
// the last search set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Expected.h"

namespace boltwise {

class HashBits {
public:
    static constexpr std::size_t kWordCount = std::size_t{1} << 26;
    static constexpr std::size_t kBytes = kWordCount * sizeof(std::uint64_t);

    /// The process's table, mapped on the first call. Pages cost memory only once touched.
    static engine::Expected<HashBits*> Process();

    HashBits(const HashBits&) = delete;
    HashBits& operator=(const HashBits&) = delete;

    bool IsHashedQ(std::uint32_t hash) const {
        return InRecent(hash) || ((words_[hash >> 6] >> (hash & 63)) & 1u);
    }
    void WriteHashbit(std::uint32_t hash) {
        std::uint64_t& word = words_[hash >> 6];
        if (word == 0) {
            touched_.push_back(hash >> 6);
        }
        word |= std::uint64_t{1} << (hash & 63);
        recent_[hash & kRecentMask] = hash;
    }
    /// A cache-sized, direct-mapped record of hashes set lately. A hash found there has its
    /// bit set, so most repeated states are recognised without reaching the big table; a
    /// hash not found there is looked up in the table as usual.
    bool InRecent(std::uint32_t hash) const { return recent_[hash & kRecentMask] == hash; }
    void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&words_[hash >> 6], 1, 0); }

    /// Zeroes every word set since the last clear; the table is then all zero again.
    void Clear();
    /// Zeroes the whole table in one pass (what Clear avoids); kept to measure the difference.
    void ClearAll();
    /// Words holding at least one bit.
    std::size_t TouchedWords() const { return touched_.size(); }

    /// A search holds the table for its whole length; a second search at the same time (from
    /// another thread) is refused rather than corrupting the first.
    bool TryAcquire();
    void Release();

private:
    explicit HashBits(std::uint64_t* words) : words_(words), recent_(kRecentMask + 1) {
        ResetRecent();
    }

    static constexpr std::uint32_t kRecentMask = (1u << 16) - 1;
    void ResetRecent();

    std::uint64_t* words_;
    std::vector<std::uint32_t> touched_;
    std::vector<std::uint32_t> recent_;
};

}  // namespace boltwise
