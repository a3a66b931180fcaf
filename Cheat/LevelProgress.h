// Progress lines for the long batch runs over the catalogue: a line every few hundred levels.
#pragma once

#include <functional>
#include <string>

#include "engine/Clock.h"

namespace boltwise {

class LevelProgress {
public:
    using Sink = std::function<void(const std::string&)>;

    /// `task` starts every line; `sink` receives them (nothing is printed when it is empty).
    LevelProgress(std::string task, const engine::Clock& clock, Sink sink, int every = 250);

    /// Counts finished levels; prints a line whenever the count reaches a multiple of `every`.
    void Add(int levels = 1);
    /// The closing line, with the total and the overall rate.
    void Finish();

    int Count() const { return count_; }
    /// "task: 500 levels, 812.5 levels/s".
    static std::string Line(const std::string& task, int count, double seconds);

private:
    void Print();

    std::string task_;
    const engine::Clock& clock_;
    Sink sink_;
    int every_;
    int count_ = 0;
    double start_;
};

}  // namespace boltwise
