// What the player earns at a win, and the offers earned and not yet answered. A win's gems, its
// league and weekly points and the road node's chest or theme offer go into the record the
// moment the level is won; the home screen's flight, jump and popups only show them. A chest or
// offer stays pending in the record until it is answered, and the next home screen offers it
// again when a quit or a kill came first.
#pragma once

#include <optional>

#include "data/PopupHide.h"

namespace boltwise {

class UIManager;

class Earnings {
public:
    /// The gems every won level of the road gives.
    static constexpr int kWinGems = 10;

    explicit Earnings(UIManager& ui);

    /// A road level was won and the record's level already raised past it: its rewards go into
    /// the record, and the home screen after the win becomes pending. The caller commits.
    void EarnWin(int wonLevel);
    /// The home screen after the win has been shown (the avatar landed, or the player went on
    /// first): it is not shown again.
    void WinShown();
    /// Opens the first pending reward opened in `mode` (any when unset) unless a chest or theme
    /// offer is on screen already; false when nothing was opened.
    bool OfferNext(std::optional<PopupHide> mode = std::nullopt);

private:
    void EarnRoadNode();

    UIManager& ui_;
};

}  // namespace boltwise
