// The toast's text and its time on screen.
#include "InAppAdvertising/AdsToast.h"

#include "engine/Clock.h"

namespace boltwise {

// Keeps the latest text with its start time and works out visibility on each query, so no timer
// has to clear it.
void AdsToast::Show(const std::string& text) {
    text_ = text;
    shownAt_ = clock_.RealtimeSinceStartup();
    any_ = true;
    history_.push_back(text);
    if (onShown) {
        onShown(text);
    }
}

bool AdsToast::IsVisible() const {
    // any_ is needed because shownAt_ starts at 0, which would count as visible during the first
    // two seconds.
    return any_ && clock_.RealtimeSinceStartup() - shownAt_ < kShortSeconds;
}

std::string AdsToast::CurrentText() const {
    return IsVisible() ? text_ : std::string();
}

}  // namespace boltwise
