// Building the debug table's log lines.
#include "InAppAdvertising/AdsLogLine.h"

#include <cctype>
#include <cstdio>

#include "InAppAdvertising/IAATableGUI.h"
#include "InAppAdvertising/MainThreadDispatcher.h"

namespace boltwise::adslog {
namespace {

// Builds the short texts that ad slots write to the debug table's log. Line joins the network,
// format and action, appends placement and detail when given, and cuts the result to the table's
// width in bytes. Paid and PaidMicros format revenue as an action text. These work on their
// arguments alone; LogPaidFromAnyThread is the one that touches the log, by way of the dispatcher.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

/// Cuts `line` to `limit` bytes with "...", never inside a UTF-8 character.
std::string CutToFit(std::string line, std::size_t limit) {
    if (line.size() <= limit) {
        return line;
    }
    // Room for the three dots. The subtraction is unsigned, so limit must be at least 3.
    std::size_t keep = limit - 3;
    // line[keep] is the first byte to be dropped. If it is a UTF-8 continuation byte (10xxxxxx),
    // the cut moves back to the character's lead byte: for a two-byte character at 6 and 7, keep
    // goes from 7 to 6 and the whole character is left out.
    while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    line.resize(keep);
    return line + "...";
}

// Prints six decimals, then strips zeros and a bare point: 0.0012 becomes "0.001200" and then
// "0.0012", while 2 passes through "2." to "2".
std::string Decimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string shown = text;
    // Without a point, trailing zeros could be whole digits, so such text is left alone.
    if (shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') {
            shown.pop_back();
        }
    }
    return shown;
}

}  // namespace

std::string NetworkName(std::string_view adPlatform) {
    if (adPlatform == "ADMOB") {
        return "admob";
    }
    if (adPlatform == "ADMAX") {
        return "max";
    }
    if (adPlatform == "VQAD") {
        return "vekra";
    }
    return Lower(adPlatform);
}

std::string FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Open_Ad:
            return "open";
        case AdFormat::Interstitial:
            return "inter";
        case AdFormat::Rewarded_Video:
            return "reward";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Native:
            return "native";
    }
    // Reached only by a number cast to AdFormat that matches no enumerator.
    return "ad";
}

std::string FormatName(std::string_view formatText) {
    for (AdFormat format : {AdFormat::Open_Ad, AdFormat::Interstitial, AdFormat::Rewarded_Video,
                            AdFormat::Banner, AdFormat::Native}) {
        // Indexed by the enum's number, so the order must follow AdFormat's values 0 to 4; a new
        // format needs an entry here and in the loop's list.
        static constexpr std::string_view kTexts[] = {"Open_Ad", "Interstitial", "Rewarded_Video",
                                                      "Banner", "Native"};
        if (formatText == kTexts[static_cast<int>(format)]) {
            return FormatName(format);
        }
    }
    return Lower(formatText);
}

std::string Line(std::string_view adPlatform, std::string_view format, std::string_view what,
                 std::string_view placement, std::string_view detail) {
    std::string line =
        NetworkName(adPlatform) + " " + std::string(format) + " " + std::string(what);
    if (!placement.empty()) {
        line += " (" + std::string(placement) + ")";
    }
    if (!detail.empty()) {
        line += ": " + std::string(detail);
    }
    // The table puts "+ " before every entry.
    return CutToFit(std::move(line), IAATableGUI::kLogLineCharacters - 2);
}

std::string Paid(double value, std::string_view currency) {
    return "paid " + Decimals(value) + (currency.empty() ? "" : " " + std::string(currency));
}

std::string PaidMicros(std::int64_t micros, std::string_view currency) {
    // 1200 micros become 0.0012; six decimals are just enough to show a single micro.
    return Paid(static_cast<double>(micros) / 1e6, currency);
}

void LogPaidFromAnyThread(std::string line) {
    // Without a dispatcher there is no main thread to hand the line to, and an SDK thread must
    // not touch the log.
    if (MainThreadDispatcher::Instance() == nullptr) {
        return;
    }
    // The lambda owns the text, so the SDK thread can go on before the entry is made.
    MainThreadDispatcher::RunOnMainThread(
        [line = std::move(line)] { IAATableGUI::LogSuccess(line); }, "IAATableLogPaid");
}

}  // namespace boltwise::adslog
