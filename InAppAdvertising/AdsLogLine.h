// The short lines the ad library writes into the debug table's log as a slot loads, shows and
// pays: "admob inter loaded", "max reward load failed: no fill", "admob inter shown
// (full_next_level)". A developer reads them scrolling past, so each fits one line of the table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "InAppAdvertising/AdFormat.h"

namespace boltwise::adslog {

/// "admob", "max" and "vekra" for the three networks' platform texts; any other in lower case.
std::string NetworkName(std::string_view adPlatform);
/// "open", "inter", "reward", "banner", "native".
std::string FormatName(AdFormat format);
/// The same for a format's default text ("Interstitial"), as revenue reports carry it; any
/// other text in lower case.
std::string FormatName(std::string_view formatText);

/// "<network> <format> <what>[ (<placement>)][: <detail>]", cut with "..." so that the entry
/// the table makes of it ("+ " and the line) stays within one line of the table.
std::string Line(std::string_view adPlatform, std::string_view format, std::string_view what,
                 std::string_view placement = {}, std::string_view detail = {});

/// "paid 0.0012 USD": at most six decimals, trailing zeros dropped.
std::string Paid(double value, std::string_view currency);
/// The same for a value in millionths of the currency, as AdMob reports it.
std::string PaidMicros(std::int64_t micros, std::string_view currency);

/// A paid line for the table's log, from whichever thread the SDK reported the revenue on:
/// the entry is made on the main thread, where the log lives.
void LogPaidFromAnyThread(std::string line);

}  // namespace boltwise::adslog
