// The kinds of tween (values, shakes, jumps), their handles and the manager that plays them.
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

/// Any value with a Lerp, read and written through functions.
template <typename T>
class ValueTween final : public detail::LeafTween {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, double duration)
        : LeafTween(duration), get_(std::move(get)), set_(std::move(set)), given_(end), end_(end) {}

private:
    // Both ends are worked out afresh from the current value and given_, so a second capture
    // cannot build on an old end. With a relative 5 and a value of 10 the end is 15; captured
    // again at 15 it is 20, where adding to the old end_ would give 30.
    void Capture() override {
        start_ = get_();
        end_ = given_;
        // Lets the template compile for a type without operator+. For such a type `relative` has
        // no effect and the end stays absolute.
        if constexpr (requires(T a) { a + a; }) {
            if (relative) {
                end_ = start_ + given_;
            }
        }
    }
    void Apply(double eased) override { set_(Lerp(start_, end_, static_cast<float>(eased))); }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T given_;  // the end as given: an offset when relative, read again at a restart
    T start_{};
    T end_;
};

template <typename T>
std::shared_ptr<detail::LeafTween> FieldTween(T* field, T end, double duration) {
    // The lambdas hold the bare pointer, so the field must stay at its address until the tween has
    // ended or been killed.
    return std::make_shared<ValueTween<T>>([field] { return *field; },
                                           [field](T value) { *field = value; }, end, duration);
}

Vec3 Multiply(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// The result is perpendicular to both inputs and shrinks to zero as they become parallel, which is
// the case SwingBack has to test for.
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Swings through points around the start value, each roughly opposite the last, and ends on
/// the start value itself.
class ShakeTween final : public detail::LeafTween {
public:
    // `strength` scales each axis on its own, `vibrato` is swings per second of loop time, and
    // `randomness` is in degrees.
    struct Settings {
        Vec3 strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };

    // The generator is held by reference and shared with the manager's other shakes, so the order
    // in which shakes are captured decides which numbers each one draws.
    ShakeTween(Vec3* field, double duration, Settings settings, Random& random)
        : LeafTween(duration), field_(field), settings_(settings), random_(random) {}

private:
    // Lays out the whole shake beforehand as offsets from the start value: a zero, one offset per
    // swing, and a closing zero. A vibrato of 10 over a loop of 0.5 seconds gives 5 swings, hence
    // 7 offsets and 6 segments for Apply to travel.
    void Capture() override {
        start_ = *field_;
        // At least two swings, so a very short loop or a vibrato of 0 still goes out and back.
        const int swings =
            std::max(2, static_cast<int>(std::lround(settings_.vibrato * LoopDuration())));
        offsets_.assign(1, Vec3{});
        Vec3 direction = RandomDirection();
        for (int i = 0; i < swings; ++i) {
            // When fading, 4 swings get amplitudes 1, 0.75, 0.5 and 0.25. The last one is still
            // above zero; the closing zero offset is what brings the value home.
            const float amplitude =
                settings_.fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1;
            // Strength goes into the stored offset only. `direction` itself stays at unit length,
            // which SwingBack relies on.
            offsets_.push_back(Multiply(direction, settings_.strength) * amplitude);
            direction = SwingBack(direction);
        }
        offsets_.push_back(Vec3{});
    }

    // Finds the segment that the eased share falls in and interpolates within it. With 7 offsets,
    // 0.75 gives 4.5 along, which is halfway between offsets 4 and 5. Capture must have run first:
    // on an empty list the size arithmetic would wrap around.
    void Apply(double eased) override {
        const double segments = static_cast<double>(offsets_.size() - 1);
        // An ease that overshoots would otherwise point before the first offset or beyond the
        // last.
        const double along = std::clamp(eased, 0.0, 1.0) * segments;
        // At exactly 1 the truncated index would be the last offset, with no neighbour to
        // interpolate to. Holding it one lower makes `within` 1, which lands on the closing zero.
        const auto index = std::min(static_cast<std::size_t>(along), offsets_.size() - 2);
        const auto within = static_cast<float>(along - static_cast<double>(index));
        *field_ = start_ + Lerp(offsets_[index], offsets_[index + 1], within);
    }

    // Picks a height on the unit sphere and an angle around it. Bands of equal height have equal
    // area on a sphere, so directions do not crowd at the poles as they would with two random
    // angles.
    Vec3 RandomDirection() {
        const float z = random_.Range(-1.0f, 1.0f);
        const float angle = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
        // Rounding could leave a tiny negative number under the root when z is close to 1 or -1,
        // and the root would then not be a number.
        const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        return {ring * std::cos(angle), ring * std::sin(angle), z};
    }

    // Straight back, turned aside by up to `randomness` degrees.
    Vec3 SwingBack(Vec3 direction) {
        const Vec3 back = direction * -1;
        Vec3 side = Cross(back, RandomDirection());
        // A random direction nearly parallel to `back` gives a side too short to normalize. Up to
        // eight more draws are made, then the swing goes straight back, so the loop is bounded.
        for (int tries = 0; side.Length() < 1e-3f && tries < 8; ++tries) {
            side = Cross(back, RandomDirection());
        }
        if (side.Length() < 1e-3f) {
            return back;
        }
        side = side * (1 / side.Length());
        const float limit = std::clamp(settings_.randomness, 0.0f, 180.0f);
        const float turn = random_.Range(0.0f, limit) * std::numbers::pi_v<float> / 180;
        // `back` and `side` are perpendicular unit vectors, so the mix has unit length too. A turn
        // of 60 degrees gives 0.5 of back and about 0.87 of side; a turn of 180 would repeat the
        // previous direction.
        return back * std::cos(turn) + side * std::sin(turn);
    }

    Vec3* field_;
    Settings settings_;
    Random& random_;
    Vec3 start_{};
    std::vector<Vec3> offsets_;
};

/// Travels from start to end while hopping along y; every hop lands back on the straight path.
template <typename T>
class JumpTween final : public detail::LeafTween {
public:
    JumpTween(T* field, T end, float power, int jumps, double duration)
        : LeafTween(duration),
          field_(field),
          given_(end),
          end_(end),
          power_(power),
          jumps_(std::max(1, jumps)) {}

private:
    // As in ValueTween, the end is derived from given_ each time so that relative offsets do not
    // pile up over repeated captures.
    void Capture() override {
        start_ = *field_;
        end_ = relative ? start_ + given_ : given_;
    }
    // Adds a parabola to y on top of the straight path. 4w(1-w) is 0 at both ends of a hop and 1
    // in its middle, so power_ is the height of a hop. With 2 jumps and power 3, an eased share of
    // 0.25 is mid-hop and adds 3, while 0.5 is a landing and adds 0.
    void Apply(double eased) override {
        T value = Lerp(start_, end_, static_cast<float>(eased));
        const double hops = eased * jumps_;
        // Subtracting the floor keeps the fraction between 0 and 1 even when the ease goes below 0
        // or past 1, so the parabola does not turn downwards there.
        const double within = hops - std::floor(hops);
        value.y += static_cast<float>(power_ * 4 * within * (1 - within));
        *field_ = value;
    }

    T* field_;
    T given_;
    T start_{};
    T end_;
    float power_;
    int jumps_;
};

// Returns true when the field is null. The factories then hand back an empty TweenHandle, on which
// chained settings do nothing, so callers need no check of their own.
bool Refuse(const void* field, const char* kind) {
    if (field != nullptr) {
        return false;
    }
    Log::Error(std::string("tween: ") + kind + " needs a field to animate");
    return true;
}

}  // namespace

// ---- handles ----

bool TweenRef::IsActive() const {
    // An ended node stays in the manager's list until the next DropEnded, so getting hold of the
    // node does not yet mean that it is active.
    const auto node = Lock();
    return node && !node->Ended();
}

// Uses plain Lock, unlike Pause, Play and Restart, so it also reaches a tween inside a sequence.
void TweenRef::Kill(bool complete) const {
    if (const auto node = Lock()) {
        if (complete) {
            node->Finish();
        } else {
            node->Kill();
        }
    }
}

bool TweenRef::IsPlaying() const {
    const auto node = Lock();
    return node && !node->Ended() && !node->Paused();
}

// A null result means either that the tween is gone, which passes silently, or that it is nested,
// which is logged. Callers treat both as nothing to do.
std::shared_ptr<detail::TweenNode> TweenRef::LockPlayable(const char* operation) const {
    auto node = Lock();
    if (node && node->Nested()) {
        Log::Error(std::string("tween: cannot ") + operation +
                   " a tween inside a sequence; the sequence plays it");
        return nullptr;
    }
    return node;
}

void TweenRef::Pause() const {
    if (const auto node = LockPlayable("pause")) {
        node->SetPaused(true);
    }
}

void TweenRef::Play() const {
    if (const auto node = LockPlayable("play")) {
        node->SetPaused(false);
    }
}

void TweenRef::Restart() const {
    if (const auto node = LockPlayable("restart")) {
        node->Restart();
    }
}

double TweenRef::Duration() const {
    const auto node = Lock();
    return node && !node->Ended() ? node->TotalDuration() : 0;
}

// For settings that must be fixed before playback or before a sequence has placed the tween. On
// refusal the setter leaves the value as it was and the call chain goes on.
std::shared_ptr<detail::TweenNode> TweenRef::LockUnstarted(const char* setting) const {
    auto node = Lock();
    if (node && (node->Started() || node->Nested())) {
        Log::Error(std::string("tween: ") + setting +
                   " cannot change once the tween has started or joined a sequence");
        return nullptr;
    }
    return node;
}

template <typename Self>
Self& TweenSettings<Self>::SetDelay(double seconds) {
    if (const auto node = LockUnstarted("the delay")) {
        // Written so that NaN, which fails the comparison, becomes 0 along with negative delays.
        node->delay = seconds > 0 ? seconds : 0;
    }
    return self();
}

template <typename Self>
Self& TweenSettings<Self>::SetLoops(int count, LoopType type) {
    if (const auto node = LockUnstarted("the loops")) {
        // Negative counts collapse to -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        node->loops = count < 0 ? -1 : std::max(count, 1);
        node->loopType = type;
        // Leaf shortens a tween for reduced motion as soon as it is made, before its loops are
        // known, so the negative count has to be dealt with here.
        if (node->loops < 0) {
            node->RestoreFullLength();
        }
    }
    return self();
}

template <typename Self>
Self& TweenSettings<Self>::SetIgnoreTimeScale(bool ignore) {
    // Allowed while playing, since Update reads the flag each frame. Update skips nested tweens,
    // so within a sequence it is the sequence's own flag that it reads.
    if (const auto node = Lock()) {
        node->ignoreTimeScale = ignore;
    }
    return self();
}

template <typename Self>
Self& TweenSettings<Self>::OnStart(std::function<void()> callback) {
    // There is one slot per kind of callback: setting it again replaces the earlier function. The
    // same goes for OnComplete and OnKill.
    if (const auto node = Lock()) {
        node->onStart = std::move(callback);
    }
    return self();
}

template <typename Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> callback) {
    if (const auto node = Lock()) {
        node->onComplete = std::move(callback);
    }
    return self();
}

template <typename Self>
Self& TweenSettings<Self>::OnKill(std::function<void()> callback) {
    if (const auto node = Lock()) {
        node->onKill = std::move(callback);
    }
    return self();
}

// The member templates are defined in this source file, so other files can link only against the
// instantiations listed here. A new handle type needs its own line.
template class TweenSettings<TweenHandle>;
template class TweenSettings<SequenceHandle>;

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // The downcast is unchecked. It holds because Leaf, which makes the non-empty TweenHandles
    // here, accepts only LeafTween nodes.
    if (const auto node = std::static_pointer_cast<detail::LeafTween>(Lock())) {
        node->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    // Capture reads this flag to work out the end, so changing it afterwards would not move an end
    // already captured.
    if (const auto node = std::static_pointer_cast<detail::LeafTween>(
            LockUnstarted("whether the end is relative"))) {
        node->relative = relative;
    }
    return *this;
}

std::shared_ptr<detail::SequenceTween> SequenceHandle::Sequence() const {
    return std::static_pointer_cast<detail::SequenceTween>(Lock());
}

// False when the sequence is gone or AddTween declines. The chaining methods drop this result, so
// call Add directly when the outcome matters.
bool SequenceHandle::Add(double start, const TweenRef& tween) {
    const auto sequence = Sequence();
    return sequence && sequence->AddTween(start, tween.Lock());
}

SequenceHandle& SequenceHandle::Append(const TweenRef& tween) {
    if (const auto sequence = Sequence()) {
        // The start is the sequence's length as it stands before this tween is added; Join uses
        // the start of the latest entry instead.
        Add(sequence->LoopDuration(), tween);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenRef& tween) {
    if (const auto sequence = Sequence()) {
        Add(sequence->LastStart(), tween);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(double atTime, const TweenRef& tween) {
    Add(atTime, tween);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(double seconds) {
    if (const auto sequence = Sequence()) {
        sequence->AddInterval(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (const auto sequence = Sequence()) {
        sequence->AddCallback(sequence->LoopDuration(), std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(double atTime, std::function<void()> callback) {
    if (const auto sequence = Sequence()) {
        sequence->AddCallback(atTime, std::move(callback));
    }
    return *this;
}

// ---- manager ----

TweenManager::TweenManager(std::uint64_t seed) : random_(seed) {}

TweenManager::~TweenManager() {
    // The scheduler may outlive this manager: its per-frame call must not reach a dead one.
    // Should the scheduler have gone first, the handle is inert and this does nothing.
    attachment_.Cancel();
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    // A nested run would reach DropEnded and erase nodes while the outer loop still holds an index
    // and a raw pointer into the list.
    if (updating_) {
        Log::Error("TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    // A frame time that is not a number counts as none, or it would stick in every playhead.
    deltaTime = deltaTime > 0 ? deltaTime : 0;
    unscaledDeltaTime = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
    // Tweens made during this loop are appended and first play on the next Update; nothing is
    // removed until the loop is over, so every node stays alive while it runs.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh each round because a callback may add tweens and make the vector
        // reallocate. The node itself does not move, as the vector holds only pointers to it.
        detail::TweenNode* node = tweens_[i].get();
        // Tested when the node's turn comes, not beforehand: a callback of an earlier tween may
        // just have killed, paused or nested this one. A nested tween advanced here would move
        // twice, once more through its sequence.
        if (!node->Ended() && !node->Nested() && !node->Paused()) {
            node->Advance(node->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
        }
    }
    updating_ = false;
    DropEnded();
}

TaskHandle TweenManager::AttachTo(Scheduler& scheduler) {
    // Without this, attaching a second time would advance the tweens twice a frame.
    attachment_.Cancel();
    const Clock& clock = scheduler.GetClock();
    // The scheduler passes only scaled time, so the real frame time is read from its clock, which
    // must live as long as the attachment. With `this` as owner tag, StopAll on the manager
    // detaches it too.
    attachment_ = scheduler.AddUpdate(
        [this, &clock](double deltaTime) { Update(deltaTime, clock.UnscaledDeltaTime()); }, this);
    return attachment_;
}

// Gives up only the manager's reference; a nested tween lives on through its sequence. Kill and
// KillAll do not call this, so what they end stays listed until the next Update.
void TweenManager::DropEnded() {
    std::erase_if(tweens_, [](const auto& node) { return node->Ended() || node->Nested(); });
}

template <typename Node>
std::shared_ptr<Node> TweenManager::Register(std::shared_ptr<Node> node, const void* target) {
    node->target = target;
    tweens_.push_back(node);
    return node;
}

TweenHandle TweenManager::Leaf(std::shared_ptr<detail::LeafTween> node, const void* target) {
    // The setting is read once, at creation, so switching it later leaves existing tweens at their
    // length.
    if (reducedMotion_) {
        node->Shorten(kReducedMotionShare);
    }
    return TweenHandle(Register(std::move(node), target));
}

// `target` is only the tag that Kill and IsTweening look up; `position` is what gets written. The
// two need not be related.
TweenHandle TweenManager::Move(const void* target, Vec3* position, Vec3 end, double duration) {
    return Refuse(position, "Move") ? TweenHandle()
                                    : Leaf(FieldTween(position, end, duration), target);
}

TweenHandle TweenManager::Move(const void* target, Vec2* position, Vec2 end, double duration) {
    return Refuse(position, "Move") ? TweenHandle()
                                    : Leaf(FieldTween(position, end, duration), target);
}

// Angles are interpolated as plain numbers with no wrapping: going from 350 to 10 runs down
// through 180 instead of crossing 360.
TweenHandle TweenManager::Rotate(const void* target, float* angle, float end, double duration) {
    return Refuse(angle, "Rotate") ? TweenHandle() : Leaf(FieldTween(angle, end, duration), target);
}

TweenHandle TweenManager::Rotate(const void* target, Vec3* euler, Vec3 end, double duration) {
    return Refuse(euler, "Rotate") ? TweenHandle() : Leaf(FieldTween(euler, end, duration), target);
}

TweenHandle TweenManager::RotateBy(const void* target, float* angle, float by, double duration) {
    // If the field was refused, Rotate returns an empty handle and SetRelative passes it through
    // unchanged.
    return Rotate(target, angle, by, duration).SetRelative();
}

TweenHandle TweenManager::RotateBy(const void* target, Vec3* euler, Vec3 by, double duration) {
    return Rotate(target, euler, by, duration).SetRelative();
}

TweenHandle TweenManager::Spin(const void* target, Vec3* euler, int turns, SpinDirection direction,
                               double duration) {
    if (turns < 0) {
        Log::Error("tween: Spin takes a number of turns of 0 or more, not " +
                   std::to_string(turns));
        turns = 0;
    }
    const float degrees = 360.0f * static_cast<float>(turns);
    // The sign comes from the direction alone, which is why negative turns are refused above. Two
    // turns not going Up give -720 around y, while x and z keep their values.
    const float by = direction == SpinDirection::Up ? degrees : -degrees;
    return RotateBy(target, euler, Vec3{0, by, 0}, duration).SetEase(Ease::Linear);
}

TweenHandle TweenManager::Scale(const void* target, Vec3* scale, Vec3 end, double duration) {
    return Refuse(scale, "Scale") ? TweenHandle() : Leaf(FieldTween(scale, end, duration), target);
}

TweenHandle TweenManager::Scale(const void* target, Vec3* scale, float end, double duration) {
    return Scale(target, scale, Vec3{end, end, end}, duration);
}

TweenHandle TweenManager::ShakeScale(const void* target, Vec3* scale, double duration,
                                     Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    if (Refuse(scale, "ShakeScale")) {
        return {};
    }
    // Under reduced motion a shake keeps its place in a sequence but does not move.
    const ShakeTween::Settings settings{reducedMotion_ ? Vec3{} : strength, vibrato, randomness,
                                        fadeOut};
    // Leaf shortens the shake as well under reduced motion, so its place in a sequence shrinks
    // along with the other tweens.
    return Leaf(std::make_shared<ShakeTween>(scale, duration, settings, random_), target);
}

TweenHandle TweenManager::ShakeScale(const void* target, Vec3* scale, double duration,
                                     float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(target, scale, duration, Vec3{strength, strength, strength}, vibrato,
                      randomness, fadeOut);
}

TweenHandle TweenManager::Fill(const void* target, float* amount, float end, double duration) {
    if (Refuse(amount, "Fill")) {
        return {};
    }
    // The clamp sits in the setter, so it also catches an overshooting ease. A linear fill from 0
    // to 1.5 shows 1 from two thirds of the way onwards.
    return Leaf(
        std::make_shared<ValueTween<float>>(
            [amount] { return *amount; },
            [amount](float value) { *amount = std::clamp(value, 0.0f, 1.0f); }, end, duration),
        target);
}

TweenHandle TweenManager::Fade(const void* target, Color* color, Color end, double duration) {
    return Refuse(color, "Fade") ? TweenHandle() : Leaf(FieldTween(color, end, duration), target);
}

TweenHandle TweenManager::Fade(const void* target, Color* color, float endAlpha, double duration) {
    if (Refuse(color, "Fade")) {
        return {};
    }
    // Reads and writes alpha alone, so other code may change the colour's other channels
    // meanwhile. The overload taking a Color writes the whole value on each step.
    return Leaf(std::make_shared<ValueTween<float>>([color] { return color->a; },
                                                    [color](float alpha) { color->a = alpha; },
                                                    endAlpha, duration),
                target);
}

TweenHandle TweenManager::Jump(const void* target, Vec3* position, Vec3 end, float jumpPower,
                               int numJumps, double duration) {
    if (Refuse(position, "Jump")) {
        return {};
    }
    return Leaf(std::make_shared<JumpTween<Vec3>>(position, end, jumpPower, numJumps, duration),
                target);
}

TweenHandle TweenManager::Jump(const void* target, Vec2* position, Vec2 end, float jumpPower,
                               int numJumps, double duration) {
    if (Refuse(position, "Jump")) {
        return {};
    }
    return Leaf(std::make_shared<JumpTween<Vec2>>(position, end, jumpPower, numJumps, duration),
                target);
}

TweenHandle TweenManager::Float(const void* target, float* value, float end, double duration) {
    return Refuse(value, "Float") ? TweenHandle() : Leaf(FieldTween(value, end, duration), target);
}

TweenHandle TweenManager::Float(const void* target, std::function<float()> getter,
                                std::function<void(float)> setter, float end, double duration) {
    // Calling an empty std::function throws, which would otherwise surface only later, in the
    // middle of playback.
    if (!getter || !setter) {
        Log::Error("tween: Float needs both a getter and a setter");
        return {};
    }
    return Leaf(
        std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end, duration),
        target);
}

SequenceHandle TweenManager::Sequence(const void* target) {
    // Does not go through Leaf, so the sequence itself is not shortened for reduced motion; its
    // tweens already were when they were made.
    return SequenceHandle(Register(std::make_shared<detail::SequenceTween>(target), target));
}

int TweenManager::Kill(const void* target, bool complete) {
    // Null marks tweens made without a target, so it must not match them as a group.
    if (target == nullptr) {
        return 0;
    }
    // Completing can run callbacks that make new tweens: walk only the ones there now.
    int count = 0;
    const std::size_t existing = tweens_.size();
    for (std::size_t i = 0; i < existing; ++i) {
        // A copy rather than a reference: a completion callback may add tweens, and a reference
        // into the vector would dangle once it reallocates.
        const std::shared_ptr<detail::TweenNode> node = tweens_[i];
        // Nested tweens are reached through their sequence's EndTweensOf; visiting them here too
        // could count them twice.
        if (!node->Nested()) {
            count += node->EndTweensOf(target, complete);
        }
    }
    return count;
}

// Tweens that completion callbacks create during the walk lie beyond `existing` and are left
// running.
void TweenManager::KillAll(bool complete) {
    const std::size_t existing = tweens_.size();
    for (std::size_t i = 0; i < existing; ++i) {
        const std::shared_ptr<detail::TweenNode> node = tweens_[i];
        if (node->Nested()) {
            continue;
        }
        if (complete) {
            node->Finish();
        } else {
            node->Kill();
        }
    }
}

bool TweenManager::IsTweening(const void* target) const {
    return target != nullptr &&
           std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& node) {
               // A sequence answers for the tweens inside it, so nested entries still in the list
               // are passed over.
               return !node->Nested() && node->Animates(target);
           });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& node) {
        // A sequence counts as one, whatever it contains, and paused tweens count too. Both tests
        // are needed because ended and nested nodes linger until the next DropEnded.
        return !node->Ended() && !node->Nested();
    }));
}

}  // namespace engine
