// The stricter single-instance rule some components share: the first object of a kind is the
// instance, a later one removes itself at once, and asking for the instance before any exists
// makes one, on a node named after the kind.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/Node.h"

namespace boltwise {

/// `T` names itself with a `static constexpr const char* kTypeName` and is made as
/// `T(engine::ui::Node& node, Args...)`.
template <typename T>
class SingletonMonoBehaviour {
public:
    SingletonMonoBehaviour(const SingletonMonoBehaviour&) = delete;
    SingletonMonoBehaviour& operator=(const SingletonMonoBehaviour&) = delete;

    /// The registered instance, or a new one made under `scene` when there is none.
    template <typename... Args>
    static T& Instance(engine::ui::Node& scene, Args&&... args) {
        if (instance_ == nullptr) {
            engine::ui::Node& node = scene.AddChild(T::kTypeName);
            made_ = std::make_unique<T>(node, std::forward<Args>(args)...);
        }
        return *instance_;
    }
    static T* Registered() { return instance_; }
    static bool IsInstanceExisting() { return instance_ != nullptr; }
    /// A scene is going: an instance that does not outlive scenes goes with it.
    static void OnSceneUnloaded() {
        if (instance_ != nullptr && !instance_->dontDestroyOnLoad) {
            instance_->Unregister();
            made_.reset();
        }
    }

    /// Kept across scene loads.
    bool dontDestroyOnLoad = true;
    /// A later copy that took itself out at creation.
    bool IsRemoved() const { return removed_; }

protected:
    explicit SingletonMonoBehaviour(engine::ui::Node& node) : node_(node) {
        if (instance_ == nullptr) {
            instance_ = static_cast<T*>(this);
        } else {
            removed_ = true;
            node_.SetActive(false);
        }
    }
    ~SingletonMonoBehaviour() { Unregister(); }

    engine::ui::Node& node_;

private:
    void Unregister() {
        if (instance_ == static_cast<T*>(this)) {
            instance_ = nullptr;
        }
    }

    bool removed_ = false;
    static inline T* instance_ = nullptr;
    static inline std::unique_ptr<T> made_;
};

}  // namespace boltwise
