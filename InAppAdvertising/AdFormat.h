// The ad formats the library knows. Events carry the controller's text for a format, never
// its number.
#pragma once

namespace boltwise {

enum class AdFormat { Open_Ad = 0, Interstitial = 1, Rewarded_Video = 2, Banner = 3, Native = 4 };

}  // namespace boltwise
