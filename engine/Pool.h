// Recycled objects: handed out from the pool or made by a factory, reset when given back.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

/// Owns every object it makes; the objects live as long as the pool, in use or not. Objects
/// come back in the opposite order they were released (the most recently used first).
template <typename T>
class Pool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;
    using Reset = std::function<void(T&)>;

    /// `reset` runs on each object as it is released, so the next Get finds it clean.
    explicit Pool(Factory factory, Reset reset = {})
        : factory_(std::move(factory)), reset_(std::move(reset)) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    /// A released object if there is one, otherwise a new one from the factory. Null only
    /// when the factory makes nothing.
    T* Get() {
        if (!inactive_.empty()) {
            T* object = inactive_.back();
            inactive_.pop_back();
            inUse_[object] = true;
            return object;
        }
        T* object = Make();
        if (object != nullptr) {
            inUse_[object] = true;
        }
        return object;
    }

    /// Gives `object` back. Releasing one that is not out of this pool (a second release, or
    /// an object the pool never made) is a bug: it asserts in debug builds and is logged and
    /// ignored otherwise, so the object is never handed out twice.
    void Release(T* object) {
        const auto entry = inUse_.find(object);
        if (entry == inUse_.end() || !entry->second) {
            const bool twice = entry != inUse_.end();
            Log::Error(twice ? "pool: object released twice"
                             : "pool: released an object this pool did not hand out");
            assert(false && "pool: bad release");
            return;
        }
        entry->second = false;
        if (reset_) {
            reset_(*object);
        }
        inactive_.push_back(object);
    }

    /// Makes objects ahead of time until at least `count` wait in the pool.
    void Prewarm(std::size_t count) {
        while (inactive_.size() < count) {
            T* object = Make();
            if (object == nullptr) {
                return;
            }
            inUse_[object] = false;
            inactive_.push_back(object);
        }
    }

    std::size_t CountAll() const { return objects_.size(); }
    std::size_t CountInactive() const { return inactive_.size(); }
    std::size_t CountActive() const { return CountAll() - CountInactive(); }

private:
    T* Make() {
        std::unique_ptr<T> made = factory_ ? factory_() : nullptr;
        if (!made) {
            Log::Error("pool: the factory made no object");
            return nullptr;
        }
        objects_.push_back(std::move(made));
        return objects_.back().get();
    }

    Factory factory_;
    Reset reset_;
    std::vector<std::unique_ptr<T>> objects_;
    std::vector<T*> inactive_;
    std::unordered_map<const T*, bool> inUse_;
};

}  // namespace engine
