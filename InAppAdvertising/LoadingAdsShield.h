// The full-screen overlay that swallows input while a full-screen ad opens. The front end
// draws it and drops taps while it is shown.
#pragma once

namespace boltwise {

class LoadingAdsShield {
public:
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    bool IsShown() const { return shown_; }
    /// A tap that reaches the screen while the shield is up goes nowhere.
    bool SwallowsInput() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace boltwise
