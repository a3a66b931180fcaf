// Playhead arithmetic of tweens and sequences: delays, loops, completion and re-entrant ends.
#include "engine/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine::detail {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Where a sequence's children stand before its first moment, so callbacks at 0 still fire.
constexpr double kBeforeStart = -1;
// An endless sequence of tiny loops could otherwise replay millions of passes in one long frame
// (a game back from the background); past this many only the latest are played.
constexpr long long kMostPassesPerFrame = 100000;

}  // namespace

double TweenNode::TotalDuration() const {
    return loops < 0 ? kInfinity : delay + LoopDuration() * loops;
}

void TweenNode::Seek(double position, bool fireEvents) {
    if (ended_ || busy_) {
        return;
    }
    // The same tolerance as completion and the scheduler's timers: frame times that add up to
    // the delay but for a rounding error start the tween in that frame, not the next one.
    if (!started_ && position < delay - kTimeTolerance) {
        position_ = std::max(position, 0.0);
        return;
    }
    const double total = TotalDuration();
    if (std::abs(position - total) <= kTimeTolerance) {
        position = total;
    }
    position = std::clamp(position, 0.0, total);
    if (started_ && position == position_ && (completionFired_ || position < total)) {
        return;
    }

    busy_ = true;
    const bool firstRender = !started_;
    const double from = position_;
    position_ = position;
    if (firstRender) {
        started_ = true;
        Startup();
        if (fireEvents && onStart) {
            onStart();
        }
    }
    if (!ended_) {
        Render(firstRender ? std::nullopt : std::optional<double>(from), position, fireEvents);
    }
    if (!ended_) {
        if (position_ < total) {
            completionFired_ = false;
        } else if (!completionFired_) {
            completionFired_ = true;
            // A tween on its own ends with its last loop; inside a sequence it may play again.
            const bool ends = parent_ == nullptr;
            if (ends) {
                ended_ = true;
            }
            if (fireEvents && onComplete) {
                onComplete();
            }
            if (ends) {
                AfterEnd();
            }
        }
    }
    busy_ = false;
    if (finishRequested_) {
        finishRequested_ = false;
        restartRequested_ = false;
        Finish();
    } else if (restartRequested_) {
        restartRequested_ = false;
        Restart();
    }
}

void TweenNode::Kill() {
    if (ended_) {
        return;
    }
    ended_ = true;
    AfterEnd();
}

void TweenNode::AfterEnd() {
    EndChildren();
    if (onKill) {
        // Moved out first: the callback may make or kill tweens, this one included.
        const std::function<void()> callback = std::move(onKill);
        onKill = nullptr;
        callback();
    }
}

void TweenNode::Restart() {
    if (ended_) {
        return;
    }
    paused_ = false;
    if (busy_) {
        restartRequested_ = true;
        return;
    }
    Rewind();
}

void TweenNode::Rewind() {
    position_ = 0;
    started_ = false;
    completionFired_ = false;
}

void TweenNode::Finish() {
    if (ended_) {
        return;
    }
    if (busy_) {
        finishRequested_ = true;
        return;
    }
    const double total = TotalDuration();
    const bool endless = !std::isfinite(total);
    if (endless) {
        // An endless tween finishes at the end of the loop it is in.
        const double loop = LoopDuration();
        const long long current = started_ ? Locate(position_).loop : 0;
        Seek(delay + loop * static_cast<double>(current + 1), true);
    } else {
        Seek(total, true);
    }
    if (ended_) {
        return;  // it ended itself on reaching its end, or a callback killed it
    }
    ended_ = true;
    if (endless && onComplete) {
        onComplete();
    }
    AfterEnd();
}

int TweenNode::EndTweensOf(const void* tag, bool complete) {
    if (ended_) {
        return 0;
    }
    if (target == tag) {
        if (complete) {
            Finish();
        } else {
            Kill();
        }
        return 1;
    }
    return EndChildrenOf(tag, complete);
}

bool TweenNode::Animates(const void* tag) const {
    return !ended_ && (target == tag || ChildrenAnimate(tag));
}

bool TweenNode::IsAncestorOf(const TweenNode& node) const {
    for (const TweenNode* up = node.parent_; up != nullptr; up = up->parent_) {
        if (up == this) {
            return true;
        }
    }
    return false;
}

TweenNode::LoopPoint TweenNode::Locate(double position) const {
    const double duration = LoopDuration();
    const double played = position - delay;
    if (played <= 0 || duration <= 0) {
        return {0, 0};
    }
    // Half-open on the left: the exact end of loop k shows loop k's end, not loop k+1's start.
    long long loop = static_cast<long long>(std::ceil(played / duration - kTimeTolerance)) - 1;
    loop = std::max(loop, 0LL);
    if (loops > 0) {
        loop = std::min(loop, static_cast<long long>(loops) - 1);
    }
    double time = std::clamp(played - duration * static_cast<double>(loop), 0.0, duration);
    if (PlaysBackwards(loop)) {
        time = duration - time;
    }
    return {loop, time};
}

// ---- LeafTween ----

void LeafTween::Render(std::optional<double>, double to, bool) {
    const double duration = LoopDuration();
    const double progress = duration > 0 ? Locate(to).time / duration : 1.0;
    Apply(Evaluate(ease, progress));
}

// ---- SequenceTween ----

SequenceTween::SequenceTween(const void* givenTarget) : targetGiven_(givenTarget != nullptr) {
    target = givenTarget;
}

void SequenceTween::AdoptTarget(const void* childTarget) {
    if (targetGiven_ || targetsDiffer_) {
        return;
    }
    const bool first = std::none_of(entries_.begin(), entries_.end(),
                                    [](const Entry& entry) { return entry.tween != nullptr; });
    if (first) {
        target = childTarget;
    } else if (childTarget != target) {
        // It animates several objects: it is nobody's unless its maker says so.
        target = nullptr;
        targetsDiffer_ = true;
    }
}

void SequenceTween::Rewind() {
    TweenNode::Rewind();
    for (const Entry& entry : entries_) {
        if (entry.tween && !entry.tween->Ended()) {
            entry.tween->Rewind();
        }
    }
}

void SequenceTween::EndChildren() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (const std::shared_ptr<TweenNode> child = entries_[i].tween) {
            child->Kill();
        }
    }
}

bool SequenceTween::CanChange() const {
    if (Started() || Ended()) {
        Log::Error("tween sequence: cannot change a sequence that has started or ended");
        return false;
    }
    return true;
}

bool SequenceTween::AddTween(double start, std::shared_ptr<TweenNode> child) {
    if (!CanChange()) {
        return false;
    }
    if (!child || child->Started() || child->Ended() || child->Nested() || child.get() == this ||
        child->IsAncestorOf(*this)) {
        Log::Error("tween sequence: only a fresh tween that is in no sequence can be added");
        return false;
    }
    if (child->loops < 0) {
        Log::Error("tween sequence: an endless tween plays one loop inside a sequence");
        child->loops = 1;
    }
    start = start > 0 ? start : 0;
    AdoptTarget(child->target);
    child->SetParent(this);
    duration_ = std::max(duration_, start + child->TotalDuration());
    lastStart_ = start;
    Insert({start, std::move(child), nullptr});
    return true;
}

void SequenceTween::AddCallback(double at, std::function<void()> callback) {
    if (!CanChange() || !callback) {
        return;
    }
    at = at > 0 ? at : 0;
    duration_ = std::max(duration_, at);
    Insert({at, nullptr, std::move(callback)});
}

void SequenceTween::AddInterval(double seconds) {
    if (CanChange()) {
        duration_ += seconds > 0 ? seconds : 0;
    }
}

void SequenceTween::Insert(Entry entry) {
    const auto at = std::upper_bound(
        entries_.begin(), entries_.end(), entry.start,
        [](double start, const Entry& existing) { return start < existing.start; });
    entries_.insert(at, std::move(entry));
}

double SequenceTween::PassStart(long long loop) const {
    return PlaysBackwards(loop) ? duration_ : kBeforeStart;
}

double SequenceTween::PassEnd(long long loop) const {
    return PlaysBackwards(loop) ? 0 : duration_;
}

void SequenceTween::Render(std::optional<double> from, double to, bool fireEvents) {
    const LoopPoint next = Locate(to);
    const LoopPoint previous = from ? Locate(*from) : LoopPoint{0, kBeforeStart};
    if (next.loop <= previous.loop) {
        Drive(previous.time, next.time, fireEvents);
        return;
    }
    // Play out the loop the playhead was in, then every loop the frame crossed, whole, so that
    // each pass runs its callbacks once however long the frame was.
    Drive(previous.time, PassEnd(previous.loop), fireEvents);
    long long last = previous.loop;
    const long long first = std::max(previous.loop + 1, next.loop - kMostPassesPerFrame + 1);
    for (long long pass = first; pass <= next.loop && !Halted(); ++pass) {
        const double start = PassStart(pass);
        if (std::max(start, 0.0) != PassEnd(last)) {
            Drive(PassEnd(last), start, false);  // a restart rewinds silently
        }
        if (!Halted()) {
            Drive(start, pass == next.loop ? next.time : PassEnd(pass), fireEvents);
        }
        last = pass;
    }
}

void SequenceTween::Drive(double from, double to, bool fireEvents) {
    if (to < from) {
        // Backwards (a yoyo on its way back): children unwind in reverse, nothing fires.
        for (std::size_t i = entries_.size(); i-- > 0 && !Halted();) {
            if (const std::shared_ptr<TweenNode> child = entries_[i].tween) {
                child->Seek(to - entries_[i].start, false);
            }
        }
        return;
    }
    if (!fireEvents) {
        DriveStep(from, to, false);
        return;
    }
    // Stop at every start, end and callback on the way, so that events fire in time order
    // and each child starts from the values the earlier ones left.
    double cursor = from;
    for (const double moment : EventTimesBetween(from, to)) {
        DriveStep(cursor, moment, true);
        if (Halted()) {
            return;
        }
        cursor = moment;
    }
    DriveStep(cursor, to, true);
}

void SequenceTween::DriveStep(double from, double to, bool fireEvents) {
    for (std::size_t i = 0; i < entries_.size() && !Halted(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.tween) {
            const std::shared_ptr<TweenNode> child = entry.tween;
            child->Seek(to - entry.start, fireEvents);
        } else if (fireEvents && entry.start > from + kTimeTolerance &&
                   entry.start <= to + kTimeTolerance) {
            // Shifted by the tolerance, as a child's start is: a callback and a tween placed
            // at the same moment fall in the same frame.
            entry.callback();
        }
    }
}

std::vector<double> SequenceTween::EventTimesBetween(double from, double to) const {
    std::vector<double> moments;
    auto consider = [&](double moment) {
        if (moment > from && moment < to) {
            moments.push_back(moment);
        }
    };
    for (const Entry& entry : entries_) {
        consider(entry.start);
        if (entry.tween) {
            consider(entry.start + entry.tween->TotalDuration());
        }
    }
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    return moments;
}

int SequenceTween::EndChildrenOf(const void* target, bool complete) {
    int count = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (const std::shared_ptr<TweenNode> child = entries_[i].tween) {
            count += child->EndTweensOf(target, complete);
        }
    }
    return count;
}

bool SequenceTween::ChildrenAnimate(const void* target) const {
    return std::any_of(entries_.begin(), entries_.end(), [target](const Entry& entry) {
        return entry.tween && entry.tween->Animates(target);
    });
}

}  // namespace engine::detail
