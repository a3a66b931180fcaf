// How the reward chest or the theme reward popup was opened, which decides where it returns.
#pragma once

namespace boltwise {

enum class PopupHide {
    None = 0,
    Win = 1,
    Legue = 2,
    OnlineReward = 3,
};

}  // namespace boltwise
