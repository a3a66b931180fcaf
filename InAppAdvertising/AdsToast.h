// A short system toast, as Android shows one: a line of text for a couple of seconds. The
// front end draws the current text; the ad controller shows "Ads Is Not Ready" through it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Clock;
}

namespace boltwise {

class AdsToast {
public:
    /// Android's short duration.
    static constexpr double kShortSeconds = 2.0;

    explicit AdsToast(const engine::Clock& clock) : clock_(clock) {}

    /// Shows `text` now, replacing a toast still on screen.
    void Show(const std::string& text);
    bool IsVisible() const;
    /// The text on screen, or empty text when none is.
    std::string CurrentText() const;
    /// Every text shown so far, oldest first.
    const std::vector<std::string>& History() const { return history_; }
    /// Called with each text as it is shown (the script tool logs them).
    std::function<void(const std::string&)> onShown;

private:
    const engine::Clock& clock_;
    std::string text_;
    double shownAt_ = 0;
    bool any_ = false;
    std::vector<std::string> history_;
};

}  // namespace boltwise
