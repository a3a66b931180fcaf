// The ad networks' names as the network document, the debug table, price mode and the
// analytics rows write them.
#pragma once

namespace boltwise {

inline constexpr const char* kAdMobNetwork = "ADMOB";
inline constexpr const char* kMaxNetwork = "ADMAX";
inline constexpr const char* kVekraNetwork = "VQAD";

}  // namespace boltwise
