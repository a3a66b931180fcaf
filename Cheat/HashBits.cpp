// Mapping and clearing the seen-set.
#include "Cheat/HashBits.h"

#include <sys/mman.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace boltwise {
namespace {

std::atomic<bool> gInUse{false};

}  // namespace

engine::Expected<HashBits*> HashBits::Process() {
    static std::once_flag once;
    static HashBits* table = nullptr;
    std::call_once(once, [] {
        // Reserve address space only: a search touches a few thousand to a few million
        // scattered words, so most of the 512 MiB is never backed by memory.
        void* memory = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (memory == MAP_FAILED) {
            return;
        }
        table = new HashBits(static_cast<std::uint64_t*>(memory));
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
}

void HashBits::ClearAll() {
    std::memset(words_, 0, kBytes);
    touched_.clear();
}

bool HashBits::TryAcquire() {
    return !gInUse.exchange(true, std::memory_order_acquire);
}

void HashBits::Release() {
    gInUse.store(false, std::memory_order_release);
}

}  // namespace boltwise
