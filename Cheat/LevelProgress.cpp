// Progress lines for the long batch runs over the catalogue.
#include "Cheat/LevelProgress.h"

#include <cstdio>

namespace boltwise {

// Holds the clock by reference, so the clock must outlive this object. `every` is raised to at
// least 1 because Add divides by it.
LevelProgress::LevelProgress(std::string task, const engine::Clock& clock, Sink sink, int every)
    : task_(std::move(task)),
      clock_(clock),
      sink_(std::move(sink)),
      every_(every < 1 ? 1 : every),
      start_(clock.RealtimeSinceStartup()) {}

// Counts one by one so that a batch crossing several multiples prints a line for each: from 0,
// Add(600) with `every` at 250 prints at 250 and 500.
void LevelProgress::Add(int levels) {
    for (int i = 0; i < levels; ++i) {
        ++count_;
        if (count_ % every_ == 0) {
            Print();
        }
    }
}

void LevelProgress::Finish() {
    Print();
}

void LevelProgress::Print() {
    if (sink_) {
        sink_(Line(task_, count_, clock_.RealtimeSinceStartup() - start_));
    }
}

std::string LevelProgress::Line(const std::string& task, int count, double seconds) {
    char rate[64];
    // Avoids dividing by zero when no time has passed.
    if (seconds > 0) {
        std::snprintf(rate, sizeof rate, "%.1f levels/s", count / seconds);
    } else {
        std::snprintf(rate, sizeof rate, "- levels/s");
    }
    return task + ": " + std::to_string(count) + (count == 1 ? " level, " : " levels, ") + rate;
}

}  // namespace boltwise
