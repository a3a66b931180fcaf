// Mapping and clearing the seen-set.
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

// Every search scatters its bits over the whole table, so every page gets touched within
// the first few thousand states anyway. Faulting them all in up front on a few threads
// costs a fraction of taking the same faults one by one inside the search. It runs before
// the table is handed out, so no search sees it.
void FaultIn(volatile char* bytes) {
    constexpr std::size_t kPage = 4096;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const std::size_t chunk = HashBits::kBytes / threads;
    auto touch = [bytes](std::size_t begin, std::size_t end) {
        for (std::size_t offset = begin; offset < end; offset += kPage) {
            bytes[offset] = 0;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) {
        workers.emplace_back(touch, t * chunk,
                             t + 1 == threads ? HashBits::kBytes : (t + 1) * chunk);
    }
    touch(0, threads == 1 ? HashBits::kBytes : chunk);
    for (auto& worker : workers) {
        worker.join();
    }
}

}  // namespace

engine::Expected<HashBits*> HashBits::Process() {
    static std::once_flag once;
    static HashBits* table = nullptr;
    std::call_once(once, [] {
        // Reserve address space only: a search touches a few thousand to a few million
        // scattered words, so most of the 512 MiB is never backed by memory.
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
        FaultIn(reinterpret_cast<volatile char*>(words));
        table = new HashBits(words);
        table->touched_.reserve(std::size_t{1} << 16);
    });
    if (table == nullptr) {
        return engine::Error{"cannot map the solver's 512 MiB seen-set"};
    }
    return table;
}

void HashBits::Clear() {
    for (std::uint32_t index : touched_) {
        words_[index] = 0;
    }
    touched_.clear();
    ResetRecent();
}

void HashBits::ClearAll() {
    std::memset(words_, 0, kBytes);
    touched_.clear();
    ResetRecent();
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
