// Mapping, filling and clearing the seen-set.
#include "Cheat/HashBits.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace boltwise {
namespace {

std::atomic<bool> gInUse{false};

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

}  // namespace

engine::Expected<HashBits*> HashBits::Process() {
    static std::once_flag once;
    static HashBits* table = nullptr;
    std::call_once(once, [] {
        // Huge pages keep the whole table within reach of the TLB, so a random bit test costs
        // one cache miss rather than a page walk as well; the mapping is aligned to them.
        constexpr std::size_t kHugePage = std::size_t{2} << 20;
        void* memory = mmap(nullptr, kBytes + kHugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (memory == MAP_FAILED) {
            return;
        }
        const auto address = reinterpret_cast<std::uintptr_t>(memory);
        auto* words =
            reinterpret_cast<std::uint64_t*>((address + kHugePage - 1) & ~(kHugePage - 1));
        madvise(words, kBytes, MADV_HUGEPAGE);
        table = new HashBits(words);
    });
    if (table == nullptr) {
        return engine::Error{"cannot map the solver's 512 MiB seen-set"};
    }
    return table;
}

HashBits::HashBits(std::uint64_t* words)
    : words_(words), recent_(kRecentMask + 1), slots_(kFirstSlots, 0) {
    touched_.reserve(std::size_t{1} << 16);
    ResetRecent();
}

void HashBits::Grow() {
    if (smallCount_ > smallLimit_) {
        Spill();
        return;
    }
    std::vector<std::uint32_t> old(slots_.size() * 2, 0u);
    old.swap(slots_);
    --slotShift_;
    growAt_ = std::min(slots_.size() / 2, smallLimit_);
    for (std::uint32_t hash : old) {
        if (hash != 0) {
            SmallAdd(hash);
        }
    }
}

void HashBits::Spill() {
    Populate();
    for (std::uint32_t hash : slots_) {
        if (hash != 0) {
            BigSet(hash);
        }
    }
    if (hasZero_) {
        BigSet(0);
    }
    recentDirty_ = true;
    small_ = false;
}

// A search that outgrows the small set scatters its bits over the whole table, so nearly
// every page is touched within the next few thousand states. Faulting them all in at once
// on a few threads costs a fraction of taking the same faults one by one inside the search.
// Populating never changes what a page holds; a kernel without it leaves every fault to the
// search.
void HashBits::Populate() {
    if (populated_) {
        return;
    }
    populated_ = true;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const std::size_t chunk = kBytes / threads;
    char* bytes = reinterpret_cast<char*>(words_);
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) {
        workers.emplace_back(
            [bytes, t, chunk] { madvise(bytes + t * chunk, chunk, MADV_POPULATE_WRITE); });
    }
    madvise(bytes, chunk, MADV_POPULATE_WRITE);
    for (auto& worker : workers) {
        worker.join();
    }
}

void HashBits::Clear() {
    for (std::uint32_t index : touched_) {
        words_[index] = 0;
    }
    touched_.clear();
    if (recentDirty_) {
        ResetRecent();
        recentDirty_ = false;
    }
    if (slots_.size() != kFirstSlots) {
        slots_.assign(kFirstSlots, 0u);
        slotShift_ = 32 - 14;
    } else if (smallCount_ > 0) {
        std::fill(slots_.begin(), slots_.end(), 0u);
    }
    smallCount_ = 0;
    hasZero_ = false;
    small_ = true;
    growAt_ = std::min(kFirstSlots / 2, smallLimit_);
}

void HashBits::ClearAll() {
    Populate();
    std::memset(words_, 0, kBytes);
    touched_.clear();
    Clear();
}

void HashBits::ResetRecent() {
    // An empty slot holds a value that cannot be stored there: stored hashes match their
    // slot in the low bits, this one does not.
    for (std::uint32_t slot = 0; slot <= kRecentMask; ++slot) {
        recent_[slot] = slot ^ 1u;
    }
}

bool HashBits::TryAcquire() {
    return !gInUse.exchange(true, std::memory_order_acquire);
}

void HashBits::Release() {
    gInUse.store(false, std::memory_order_release);
}

}  // namespace boltwise
