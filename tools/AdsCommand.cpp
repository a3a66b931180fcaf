// boltwise-tools ads: what a network document does. "segments" prints the controller's format
// table after the networks are built; "simulate" runs a script against the real controller and
// networks over the fake SDKs on a manual clock and prints every step as a JSON line.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "InAppAdvertising/NetworkNames.h"
#include "InAppAdvertising/RemoteADS.h"
#include "engine/Number.h"
#include "engine/Utf8.h"
#include "runner/Options.h"
#include "tools/AdsWorld.h"
#include "tools/Command.h"

namespace tools {
namespace {

using namespace adsim;

// Turns command-line words and script text into calls on one AdsWorld, which gives access to the
// device, the stores, the controller and the fake SDKs. Ads reads the options and the network
// document, builds the world and hands it to Segments or Simulate. Simulate splits the whole
// script into words first, then feeds it line by line to a ScriptRunner, whose Sdk method passes
// each answer to one method per network. The world starts at the first line that does not set the
// scene, so values the networks need at start must come before it. An error text ends the run,
// while an answer with nothing waiting for it is only logged.
constexpr const char* kUsage =
    "usage: boltwise-tools ads [--config FILE] [--resources DIR] segments [--language CODE]\n"
    "       boltwise-tools ads [--config FILE] [--resources DIR] simulate SCRIPT\n"
    "The network document defaults to resources/ads/AdsNetworkDefault.json. A document that\n"
    "cannot be used builds no networks: segments prints the empty table and exits with 1,\n"
    "simulate runs the script with every show request calling back at once. A document that\n"
    "reads but builds no network (no entry names ADMAX, ADMOB or VQAD) is warned about on\n"
    "standard error: no ad would show.\n"
    "Script lines (\"#\" starts a comment):\n"
    "  level N | remote KEY VALUE | language CODE | internet on|off | wait SECONDS |\n"
    "  show-open PLACEMENT [ignore-interval] | show-inter PLACEMENT [ignore-interval] |\n"
    "  show-reward PLACEMENT | show-banner N | hide-banner | show-banner-collap |\n"
    "  background | foreground |\n"
    "  sdk NETWORK FORMAT load-ok [REVENUE] | load-fail MSG | close | show-fail MSG | click |\n"
    "      reward | paid VALUE            (REVENUE and VALUE in US dollars)\n"
    "  load-ok and load-fail answer the oldest pending load; with none pending they raise\n"
    "  that answer anyway, as a late or unasked SDK answer for the ad unit last asked for\n"
    "  (AdMob and Vekra: the last load, answered again). An answer the adapter does not wait\n"
    "  for is logged as ignored.\n"
    "  NETWORK: ADMOB (AdMob), ADMAX (MAX, AppLovin), VQAD (Vekra), AMAZON (APS)\n"
    "  FORMAT:  Open_Ad, Interstitial, Rewarded_Video, Banner, Banner_Collap (AdMob's\n"
    "           collapsible banner); also OpenAd, Inter, Rewarded, Collapsible\n"
    "  Names are read in any case, with or without '_' and '-'. MAX answers Open_Ad with\n"
    "  its interstitial; Vekra has Interstitial and Banner only.\n"
    "level, remote, language and internet lines before any other line set the scene before\n"
    "the networks start. SDK start-up and consent complete at once; every load waits for its\n"
    "load-ok or load-fail. Amazon bids succeed at once unless the script answers them itself\n"
    "(any sdk AMAZON line). The clock starts at 0 and moves only with wait; what falls due\n"
    "within a wait, up to its last instant, happens in it, with the clock on its due time\n"
    "exactly, so an interval ends where the script's waits add up to it.\n";

/// The remote keys a script may set, with their kinds.
enum class RemoteKind { Int, Float, Text };
const std::map<std::string, RemoteKind>& RemoteKeys() {
    // Built on the first call and shared afterwards. Callers get a reference to this one map, so
    // the results of find and end from two separate calls can be compared, as Remote does.
    static const std::map<std::string, RemoteKind> keys = {
        {"fullads_enable", RemoteKind::Int},
        {"banner_enable", RemoteKind::Int},
        {"startapp_enable", RemoteKind::Int},
        {"ads_interval", RemoteKind::Int},
        {"count_ads_enable", RemoteKind::Int},
        {"taichi_threshold", RemoteKind::Float},
        {"time_load_startapp", RemoteKind::Int},
        {"time_show_button_reward_ingame", RemoteKind::Int},
        {"time_hide_button_reward_ingame", RemoteKind::Int},
        {"level_design", RemoteKind::Int},
        {"id_Admob_Bidding", RemoteKind::Text},
        {"check_network", RemoteKind::Int},
        {"level_start_ads", RemoteKind::Int},
        {"show_immersive_ads", RemoteKind::Int},
    };
    return keys;
}

/// A name as the script's spellings compare it: letters and digits only, in capitals, so that
/// "Rewarded_Video", "rewarded-video" and "REWARDEDVIDEO" are one name.
std::string Canonical(std::string_view word) {
    // A word without letters or digits gives an empty name, which is in none of the spelling
    // tables and so is refused by them. Every table key must itself be in this form, for example
    // SHOWOPEN for "show-open", or it can never match.
    std::string name;
    for (const char c : word) {
        // The cast to unsigned char is required: isalnum and toupper have undefined behaviour for
        // negative values, which the bytes of accented letters are wherever char is signed.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return name;
}

/// Amazon bids inside MAX and has no network of its own, so no network name.
constexpr const char* kAmazon = "AMAZON";

/// The script's word for a network, as a network's name or "AMAZON".
std::optional<std::string> NetworkOf(std::string_view word) {
    // Several spellings lead to one network name, and that name is what Sdk compares to choose a
    // method. A new spelling needs only a row here, but a new network also needs a branch in Sdk,
    // because its last branch takes whatever is not AdMob, MAX or Vekra as Amazon.
    static const std::map<std::string, std::string> names = {
        {"ADMOB", boltwise::kAdMobNetwork},
        {"GOOGLEADMOB", boltwise::kAdMobNetwork},
        {"ADMAX", boltwise::kMaxNetwork},
        {"MAX", boltwise::kMaxNetwork},
        {"APPLOVIN", boltwise::kMaxNetwork},
        {"APPLOVINMAX", boltwise::kMaxNetwork},
        {"VQAD", boltwise::kVekraNetwork},
        {"VQADS", boltwise::kVekraNetwork},
        {"VEKRA", boltwise::kVekraNetwork},
        {"AMAZON", kAmazon},
        {"APS", kAmazon},
        {"AMAZONAPS", kAmazon}};
    const auto found = names.find(Canonical(word));
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

/// The script's word for a format, as the AdFormat name ("Banner_Collap" for AdMob's
/// collapsible banner).
std::optional<std::string> FormatOf(std::string_view word) {
    // Knows the formats of all the networks together. Whether one network has the format is
    // decided later, by the table in that network's own method, so "sdk VQAD Open_Ad close" passes
    // here and is refused in Vekra.
    static const std::map<std::string, std::string> names = {{"OPENAD", "Open_Ad"},
                                                             {"OPENADS", "Open_Ad"},
                                                             {"APPOPEN", "Open_Ad"},
                                                             {"APPOPENAD", "Open_Ad"},
                                                             {"INTERSTITIAL", "Interstitial"},
                                                             {"INTER", "Interstitial"},
                                                             {"REWARDEDVIDEO", "Rewarded_Video"},
                                                             {"REWARDED", "Rewarded_Video"},
                                                             {"REWARDEDAD", "Rewarded_Video"},
                                                             {"REWARD", "Rewarded_Video"},
                                                             {"BANNER", "Banner"},
                                                             {"BANNERCOLLAP", "Banner_Collap"},
                                                             {"BANNERCOLLAPSIBLE", "Banner_Collap"},
                                                             {"COLLAPSIBLEBANNER", "Banner_Collap"},
                                                             {"COLLAPSIBLE", "Banner_Collap"}};
    // The conditional needs the explicit std::optional around the found name, since nullopt and a
    // plain string have no common type.
    const auto found = names.find(Canonical(word));
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

/// The script's word for what an SDK does, as "load-ok", "load-fail", "close", "show-fail",
/// "click", "reward" or "paid".
std::optional<std::string> SdkActionOf(std::string_view word) {
    // The values on the right are the exact texts the network methods compare with. An action
    // added here also needs a branch in each method that supports it, otherwise the method ends in
    // its error for an action it does not have.
    static const std::map<std::string, std::string> names = {{"LOADOK", "load-ok"},
                                                             {"LOADED", "load-ok"},
                                                             {"LOADFAIL", "load-fail"},
                                                             {"LOADFAILED", "load-fail"},
                                                             {"CLOSE", "close"},
                                                             {"CLOSED", "close"},
                                                             {"HIDE", "close"},
                                                             {"HIDDEN", "close"},
                                                             {"SHOWFAIL", "show-fail"},
                                                             {"SHOWFAILED", "show-fail"},
                                                             {"DISPLAYFAIL", "show-fail"},
                                                             {"CLICK", "click"},
                                                             {"CLICKED", "click"},
                                                             {"REWARD", "reward"},
                                                             {"REWARDED", "reward"},
                                                             {"PAID", "paid"},
                                                             {"PAY", "paid"},
                                                             {"REVENUE", "paid"}};
    const auto found = names.find(Canonical(word));
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

/// A language as the device reports it, two lower-case letters: "ru_RU.UTF-8", "RU" and
/// "Russian" all read "ru".
std::string LanguageOf(std::string_view word) {
    std::string code;
    for (const char c : word) {
        // Everything from the first separator on is dropped, so "ru_RU.UTF-8" leaves "ru" and
        // "en-GB" leaves "en".
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::map<std::string, std::string> names = {{"russian", "ru"}, {"english", "en"}};
    const auto found = names.find(code);
    // Only the two full names in the table are shortened. Any other word is returned in lower case
    // as it stands, so "FR" gives "fr", without a check that it is a language code.
    return found == names.end() ? code : found->second;
}

/// "on" / "off" and their usual synonyms.
std::optional<bool> SwitchOf(std::string_view word) {
    // The comparisons below use capitals because Canonical returns capitals: "on", "On" and "ON"
    // all arrive as "ON".
    const std::string name = Canonical(word);
    if (name == "ON" || name == "TRUE" || name == "YES" || name == "1") {
        return true;
    }
    if (name == "OFF" || name == "FALSE" || name == "NO" || name == "0") {
        return false;
    }
    // Neither on nor off. Run treats this like a missing word and refuses the line, rather than
    // picking a default.
    return std::nullopt;
}

/// A script word as an error message quotes it: a line of thousands of characters is cut.
std::string Quoted(const std::string& word) {
    constexpr std::size_t kLongest = 60;
    // A word of 60 characters is shown whole, one of 61 as its first 60 and three dots. The
    // parentheses around the conditional are needed, since + binds more tightly than ?: does.
    return "\"" + (word.size() > kLongest ? word.substr(0, kLongest) + "..." : word) + "\"";
}

/// Whether a script line addresses Amazon, which then answers no bid by itself.
bool AddressesAmazon(const std::vector<std::string>& words) {
    // The size test comes first, so blank and one-word lines never reach words[1]. An unknown
    // network gives an empty optional, which equals no text. "sdk APS Banner load-ok" counts too,
    // because NetworkOf maps APS to AMAZON.
    return words.size() >= 2 && Canonical(words[0]) == "SDK" && NetworkOf(words[1]) == "AMAZON";
}

/// Runs one script line; an error text for a line that cannot be run.
class ScriptRunner {
public:
    ScriptRunner(AdsWorld& world, std::ostream& err) : world_(world), err_(err) {}

    // Needs at least one word, as words[0] is read unchecked; Simulate skips blank lines for that
    // reason. The four scene-setting commands return before the world is started, and the others
    // start it first. An empty result means the line ran, including when an SDK answer found
    // nothing to answer.
    std::optional<std::string> Run(const std::vector<std::string>& words) {
        const std::string command = Canonical(words[0]);
        if (command == "LEVEL") {
            return Level(words);
        }
        if (command == "REMOTE") {
            return Remote(words);
        }
        if (command == "LANGUAGE") {
            if (words.size() != 2) {
                return "language takes a language code";
            }
            // Set on the device without starting the world, so that a language line at the top of
            // the script is already in place when the networks are built. After the start the same
            // line changes the device in mid-run.
            world_.Device().SetLanguage(LanguageOf(words[1]));
            return std::nullopt;
        }
        if (command == "INTERNET") {
            const auto on = words.size() == 2 ? SwitchOf(words[1]) : std::nullopt;
            if (!on) {
                return "internet takes on or off";
            }
            world_.Device().SetInternetReachable(*on);
            return std::nullopt;
        }
        // Called for every line that gets this far, not just the first, so the code relies on
        // repeated calls being harmless. The result is not needed here: with an unusable document
        // the script still runs, and Simulate asks again at the end.
        world_.Start();
        std::optional<std::string> error;
        if (command == "WAIT") {
            const auto seconds =
                words.size() == 2 ? engine::ParseWholeNumber<double>(words[1]) : std::nullopt;
            // Zero is accepted and a negative number refused, because the clock may only move
            // forward.
            if (!seconds || *seconds < 0) {
                return "wait takes a number of seconds, 0 or more";
            }
            world_.Wait(*seconds);
        } else if (command == "SHOWOPEN" || command == "SHOWINTER" || command == "SHOWREWARD") {
            error = Show(command, words);
        } else if (command == "SHOWBANNER") {
            const auto priority =
                words.size() == 2 ? engine::ParseWholeNumber<int>(words[1]) : std::nullopt;
            if (!priority) {
                return "show-banner takes a banner rank";
            }
            // The rank goes to the controller as it was read; only its being an int is checked
            // here.
            IAAController::ShowBanner(*priority);
        } else if (command == "HIDEBANNER" && words.size() == 1) {
            // Commands without arguments are matched only when they stand alone. With an extra
            // word, as in "hide-banner now", the line falls through the chain to the
            // unknown-command error.
            IAAController::HideBanner();
        } else if (command == "SHOWBANNERCOLLAP" && words.size() == 1) {
            IAAController::ShowBannerCollap();
        } else if (command == "BACKGROUND" && words.size() == 1) {
            world_.Controller().OnApplicationPause(true);
        } else if (command == "FOREGROUND" && words.size() == 1) {
            world_.Controller().OnApplicationPause(false);
        } else if (command == "SDK") {
            error = Sdk(words);
        } else {
            return "unknown command " + Quoted(words[0]);
        }
        // Lets the world finish what the command set off before the next line runs. This also
        // happens when Show or Sdk returned an error, whereas a bad wait, a bad show-banner and an
        // unknown command have already returned above.
        world_.Settle();
        return error;
    }

private:
    std::optional<std::string> Level(const std::vector<std::string>& words) {
        const auto level =
            words.size() == 2 ? engine::ParseWholeNumber<int>(words[1]) : std::nullopt;
        // The order matters: the optional is tested before it is read. A wrong number of words and
        // a word that is no number both end up as an empty optional, so one message serves them
        // all.
        if (!level || *level < 1) {
            return "level takes a level number, 1 or more";
        }
        // Written straight into the player's data, with neither Start nor Settle. Before the start
        // it is part of the scene; later it changes the level in the middle of the run.
        world_.Database().database.level = *level;
        return std::nullopt;
    }

    // Checks the value against the kind listed in RemoteKeys, puts it in the store with the setter
    // for that kind, and has the remote data load again. All refusals come before the store is
    // touched, so a bad line changes nothing.
    std::optional<std::string> Remote(const std::vector<std::string>& words) {
        if (words.size() != 3) {
            return "remote takes a key and a value";
        }
        // The key is looked up exactly as written, unlike the other words of a script:
        // "ads_interval" is found, "Ads-Interval" is not.
        const auto key = RemoteKeys().find(words[1]);
        if (key == RemoteKeys().end()) {
            return Quoted(words[1]) + " is not a remote key";
        }
        // Stored as a fetch would store it, then read back as at the next start.
        if (key->second == RemoteKind::Text) {
            // A text value is one word, because the line was split at white space and exactly
            // three words are accepted.
            world_.Store().SetString(words[1], words[2]);
        } else {
            const auto value = engine::ParseWholeNumber<double>(words[2]);
            if (!value) {
                return "remote " + words[1] + " takes a number";
            }
            if (key->second == RemoteKind::Int) {
                // The range is tested while the value is still a double, since converting a double
                // outside int's range is undefined behaviour. A value of 3000000000 is refused
                // here and never reaches the cast.
                if (*value < std::numeric_limits<int>::min() ||
                    *value > std::numeric_limits<int>::max()) {
                    return "remote " + words[1] + " is out of range";
                }
                // A fraction is cut towards zero: 2.9 is stored as 2 and -2.9 as -2.
                world_.Store().SetInt(words[1], static_cast<int>(std::trunc(*value)));
            } else {
                world_.Store().SetFloat(words[1], static_cast<float>(*value));
            }
        }
        world_.Remote().LoadData();
        return std::nullopt;
    }

    // Checks the words, then asks the controller for the ad. The callbacks add "callback" and
    // "reward" steps to the world's output whenever the controller calls them, which may be during
    // a later script line.
    std::optional<std::string> Show(const std::string& command,
                                    const std::vector<std::string>& words) {
        const bool rewarded = command == "SHOWREWARD";
        const bool ignore = words.size() == 3 && Canonical(words[2]) == "IGNOREINTERVAL";
        // Two words are always enough. A third is accepted only if it reads ignore-interval and
        // the ad is not a rewarded one, so "show-reward shop ignore-interval" is refused, while
        // "show-inter shop IgnoreInterval" is accepted.
        if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && (!ignore || rewarded))) {
            return words[0] + " takes a placement" +
                   (rewarded ? "" : " and optionally ignore-interval");
        }
        const std::string placement = words[1];
        // The placement is captured by value because the callback can outlive this call. The
        // runner is captured by pointer, so it must still exist when the callback runs.
        auto callback = [this, placement] { world_.Emit("callback", {{"placement", placement}}); };
        if (command == "SHOWOPEN") {
            IAAController::ShowAppOpenAds(callback, placement, ignore);
        } else if (command == "SHOWINTER") {
            IAAController::ShowInterstitialAds(callback, placement, ignore);
        } else {
            // Rewarded ads take two callbacks, the general one and one for the reward, and no
            // interval flag. That is why the check above refuses ignore-interval for them.
            IAAController::ShowRewardAds(
                callback,
                [this, placement] {
                    world_.Emit("reward", {{"placement", placement}});
                },
                placement);
        }
        return std::nullopt;
    }

    // Turns the words into a network, a format and an action, then lets the network's own method
    // act. Those methods report in two ways: error is set when the line makes no sense for the
    // network and stops the script, while a false result means the SDK had nothing to answer and
    // is only logged.
    std::optional<std::string> Sdk(const std::vector<std::string>& words) {
        if (words.size() < 4) {
            return "sdk takes a network, a format and an action";
        }
        const auto network = NetworkOf(words[1]);
        if (!network) {
            return "unknown network " + Quoted(words[1]) + " (ADMOB, ADMAX, VQAD or AMAZON)";
        }
        const auto format = FormatOf(words[2]);
        if (!format) {
            return *network + " has no format " + Quoted(words[2]);
        }
        const auto action = SdkActionOf(words[3]);
        if (!action) {
            return "unknown action " + Quoted(words[3]);
        }
        std::string argument;
        // Joins the remaining words with single spaces, so that a message may have several:
        // "load-fail no fill" gives "no fill". Runs of spaces in the script shrink to one. For
        // amounts the joined text must read as a number, so "paid 1 2" is refused.
        for (std::size_t i = 4; i < words.size(); ++i) {
            argument += (i > 4 ? " " : "") + words[i];
        }
        std::optional<bool> answered;
        std::optional<std::string> error;
        if (*network == boltwise::kAdMobNetwork) {
            answered = AdMob(*format, *action, argument, error);
        } else if (*network == boltwise::kMaxNetwork) {
            answered = Max(*format, *action, argument, error);
        } else if (*network == boltwise::kVekraNetwork) {
            answered = Vekra(*format, *action, argument, error);
        } else {
            answered = Amazon(*format, *action, argument, error);
        }
        // Tested before the result, which is empty whenever an error was set.
        if (error) {
            return error;
        }
        if (answered && !*answered) {
            // The run goes on after this message. The line number comes from line_, which Simulate
            // raises before each call to Run.
            err_ << "ads simulate: line " << line_ << ": " << *network << " " << *format
                 << " had nothing to answer with " << *action << "\n";
        }
        return std::nullopt;
    }

    // Returns an empty optional only together with an error text, and callers rely on that to pass
    // the empty result straight on. A missing amount is no error but the fallback, so "paid" alone
    // pays 0.
    std::optional<double> Amount(const std::string& argument, std::optional<std::string>& error,
                                 double fallback = 0) {
        if (argument.empty()) {
            return fallback;
        }
        auto value = engine::ParseWholeNumber<double>(argument);
        if (!value) {
            error = "\"" + argument + "\" is not a number";
        }
        return value;
    }

    std::optional<bool> AdMob(const std::string& format, const std::string& action,
                              const std::string& argument, std::optional<std::string>& error) {
        using Slot = platform::FakeAdMobSlot;
        // The collapsible banner is a slot of its own here, so its loads and payments are answered
        // apart from those of the plain banner.
        static const std::map<std::string, Slot> slots = {
            {"Open_Ad", Slot::AppOpen},
            {"Interstitial", Slot::Interstitial},
            {"Rewarded_Video", Slot::Rewarded},
            {"Banner", Slot::Banner},
            {"Banner_Collap", Slot::CollapsibleBanner}};
        const auto slot = slots.find(format);
        if (slot == slots.end()) {
            error = std::string(boltwise::kAdMobNetwork) + " has no format \"" + format + "\"";
            return std::nullopt;
        }
        auto& sdk = world_.AdMob();
        // With no load pending, the last answered load is answered again, late.
        if (action == "load-ok") {
            // The || fixes the order: a pending load is answered first, and the late answer is
            // raised only when there was none. The argument is not used, since AdMob's load answer
            // carries no revenue here.
            return sdk.SucceedLoad(slot->second) || sdk.RaiseLateLoad(slot->second, true);
        }
        if (action == "load-fail") {
            return sdk.FailLoad(slot->second, argument) ||
                   sdk.RaiseLateLoad(slot->second, false, argument);
        }
        if (action == "close") {
            // Closing a collapsible banner folds it up instead of closing its slot, hence the
            // separate call.
            return slot->second == Slot::CollapsibleBanner ? sdk.Collapse()
                                                           : sdk.Close(slot->second);
        }
        if (action == "show-fail") {
            return sdk.FailShow(slot->second, argument);
        }
        if (action == "click") {
            return sdk.Click(slot->second);
        }
        if (action == "reward") {
            return sdk.EarnReward();
        }
        if (action == "paid") {
            const auto value = Amount(argument, error);
            // The amount is passed on in millionths of a dollar: 0.0125 becomes 12500. It is
            // rounded rather than cut, because the product can land just below the whole number
            // meant and would then lose one unit.
            return value ? std::optional(sdk.Pay(slot->second, std::llround(*value * 1'000'000.0)))
                         : std::nullopt;
        }
        error = "unknown action \"" + action + "\"";
        return std::nullopt;
    }

    std::optional<bool> Max(const std::string& format, const std::string& action,
                            const std::string& argument, std::optional<std::string>& error) {
        using F = platform::FakeMaxFormat;
        // Open_Ad and Interstitial share one kind, so an answer for either goes to the same
        // interstitial, and the script cannot address them separately.
        static const std::map<std::string, F> formats = {{"Open_Ad", F::Interstitial},
                                                         {"Interstitial", F::Interstitial},
                                                         {"Rewarded_Video", F::Rewarded},
                                                         {"Banner", F::Banner}};
        const auto kind = formats.find(format);
        if (kind == formats.end()) {
            error = std::string(boltwise::kMaxNetwork) + " has no format \"" + format + "\"";
            return std::nullopt;
        }
        auto& sdk = world_.Max();
        if (action == "load-ok") {
            const auto revenue = Amount(argument, error);
            // Leaves before any SDK call when the revenue is not a number, so a mistyped line
            // never counts as an answer.
            if (!revenue) {
                return std::nullopt;
            }
            // A banner with no load pending is treated as refreshing itself, so a new load-ok
            // becomes a refresh instead of a late answer. The test must come before SucceedLoad,
            // which would otherwise fall through to RaiseLateLoad.
            if (kind->second == F::Banner && sdk.PendingLoads(F::Banner).empty()) {
                return sdk.RefreshBanner(true, *revenue);
            }
            // With no load pending, MAX's global callback fires anyway for the ad unit last
            // asked for, as a late or unasked answer.
            return sdk.SucceedLoad(kind->second, *revenue) ||
                   sdk.RaiseLateLoad(kind->second, true, *revenue);
        }
        if (action == "load-fail") {
            // The same choice as for load-ok: with no load pending, a banner failure is a failed
            // refresh, with no revenue and the script's message.
            if (kind->second == F::Banner && sdk.PendingLoads(F::Banner).empty()) {
                return sdk.RefreshBanner(false, 0, argument);
            }
            return sdk.FailLoad(kind->second, argument) ||
                   sdk.RaiseLateLoad(kind->second, false, 0, argument);
        }
        if (action == "close") {
            return sdk.Hide(kind->second);
        }
        if (action == "show-fail") {
            return sdk.FailDisplay(kind->second, argument);
        }
        if (action == "click") {
            return sdk.Click(kind->second);
        }
        if (action == "reward") {
            return sdk.ReceiveReward();
        }
        if (action == "paid") {
            const auto value = Amount(argument, error);
            return value ? std::optional(sdk.Pay(kind->second, *value)) : std::nullopt;
        }
        error = "unknown action \"" + action + "\"";
        return std::nullopt;
    }

    // Works like Max, but with two formats and without a reward action, so "reward" ends in the
    // error at the bottom. A missing revenue reads as 0, as it does there.
    std::optional<bool> Vekra(const std::string& format, const std::string& action,
                              const std::string& argument, std::optional<std::string>& error) {
        using F = platform::FakeVekraFormat;
        static const std::map<std::string, F> formats = {{"Interstitial", F::Interstitial},
                                                         {"Banner", F::Banner}};
        const auto kind = formats.find(format);
        if (kind == formats.end()) {
            error = std::string(boltwise::kVekraNetwork) + " has no format \"" + format + "\"";
            return std::nullopt;
        }
        auto& sdk = world_.Vekra();
        // With no load pending, the newest load's listener is called again, late.
        if (action == "load-ok") {
            const auto revenue = Amount(argument, error);
            return revenue ? std::optional(sdk.SucceedLoad(kind->second, *revenue) ||
                                           sdk.RaiseLateLoad(kind->second, true, *revenue))
                           : std::nullopt;
        }
        if (action == "load-fail") {
            // The message goes with the answer to a pending load only; the late answer carries
            // just the failure.
            return sdk.FailLoad(kind->second, 3, argument) ||
                   sdk.RaiseLateLoad(kind->second, false);
        }
        if (action == "close") {
            return sdk.Hide(kind->second);
        }
        if (action == "show-fail") {
            return sdk.FailDisplay(kind->second);
        }
        if (action == "click") {
            return sdk.Click(kind->second);
        }
        if (action == "paid") {
            const auto value = Amount(argument, error);
            return value ? std::optional(sdk.Pay(kind->second, *value)) : std::nullopt;
        }
        error = std::string(boltwise::kVekraNetwork) + " has no action \"" + action + "\"";
        return std::nullopt;
    }

    std::optional<bool> Amazon(const std::string& format, const std::string& action,
                               const std::string& argument, std::optional<std::string>& error) {
        const auto& ids = world_.AmazonIds();
        // Not static like the tables of the other networks, because its values are the slot ids
        // the world holds rather than constants. Bids are answered by slot id, so the format has
        // to be translated first.
        const std::map<std::string, std::string> slots = {
            {"Interstitial", ids.interstitialVideoSlotId},
            {"Rewarded_Video", ids.rewardedVideoSlotId},
            {"Banner", ids.bannerSlotId}};
        const auto slot = slots.find(format);
        if (slot == slots.end()) {
            error = std::string(kAmazon) + " has no format \"" + format + "\"";
            return std::nullopt;
        }
        if (action == "load-ok") {
            return world_.Amazon().SucceedBid(slot->second);
        }
        if (action == "load-fail") {
            return world_.Amazon().FailBid(slot->second, argument);
        }
        // Amazon takes part only in bidding, so there is nothing to close, click or pay, and the
        // two load actions are all it accepts.
        error = std::string(kAmazon) + " has no action \"" + action + "\" (load-ok or load-fail)";
        return std::nullopt;
    }

public:
    // Number of the current script line, counted from 1 and including blank and comment lines, so
    // that messages match what an editor shows. Simulate owns the counting; the runner only reads
    // it.
    int line_ = 0;

private:
    // Both references are borrowed, so the world and the error stream must outlive the runner.
    // Simulate ensures this by receiving them from its caller and keeping the runner as a local.
    AdsWorld& world_;
    std::ostream& err_;
};

/// Reads a file named on the command line; a folder is refused by name rather than read as
/// an empty text, which would pass for an empty script or an unusable document.
engine::Expected<std::string> ReadNamedFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The overload with an error code does not throw. For a missing path it returns false, which
    // leaves the report to ReadTextFile.
    if (std::filesystem::is_directory(path, ec)) {
        return engine::Error{path.string() + " is a directory, not a file"};
    }
    return engine::ReadTextFile(path);
}

std::vector<std::string> Words(const std::string& line) {
    // Stream extraction splits at any white space, so tabs, indentation and the carriage return of
    // a Windows line ending vanish. A blank line gives an empty list.
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

/// Why a document that reads builds no network: its list, or what each entry names.
std::string WhyNoNetwork(const std::string& document) {
    constexpr std::size_t kEntriesTold = 4;
    const auto json = engine::ParseJson(document);
    // The checks go from the outside in, and each relies on the one before: find needs an object,
    // and the entry loop needs a list with something in it.
    if (!json || !json->is_object()) {
        return "it is not a JSON object";
    }
    const auto entries = json->find("remoteNetWorkAds");
    if (entries == json->end() || entries->is_null()) {
        return "it has no \"remoteNetWorkAds\" list";
    }
    if (!entries->is_array() || entries->empty()) {
        return "its \"remoteNetWorkAds\" list is empty";
    }
    std::string why;
    // Describes at most the first four entries, counted from 0, to keep the warning readable. With
    // six entries it tells of entries 0 to 3 and ends with "; and 2 more".
    for (std::size_t i = 0; i < entries->size() && i < kEntriesTold; ++i) {
        const engine::Json& entry = (*entries)[i];
        // For an entry that is no object, end() stands in for a failed search. The next test then
        // covers both cases, and platform is read only in the branches after it.
        const auto platform = entry.is_object() ? entry.find("adPlatform") : entry.end();
        std::string what;
        if (!entry.is_object() || platform == entry.end()) {
            what = "has no \"adPlatform\"";
        } else if (!platform->is_string()) {
            what =
                std::string("has a ") + platform->type_name() + " for \"adPlatform\", not a text";
        } else if (!boltwise::IsKnownAdPlatform(platform->get<std::string>())) {
            what = "names the platform " + engine::DumpJson(*platform);
        } else {
            // The entry names a known platform, yet no network came of it, so the refusal must lie
            // elsewhere than in the name.
            what = "was refused by the controller";
        }
        why += (i == 0 ? "" : "; ") + ("entry " + std::to_string(i) + " " + what);
    }
    if (entries->size() > kEntriesTold) {
        why += "; and " + std::to_string(entries->size() - kEntriesTold) + " more";
    }
    return why + " (the platforms are " + boltwise::kMaxNetwork + ", " + boltwise::kAdMobNetwork +
           " and " + boltwise::kVekraNetwork + ")";
}

/// A document that reads yet builds no network is no error, but no ad would ever show: say so.
void WarnWhenNoNetwork(AdsWorld& world, const std::string& document, std::ostream& err) {
    // Says nothing when the world has not started: an empty list of networks would then prove
    // nothing about the document.
    if (world.Started() && world.Controller().networks.empty()) {
        err << "ads: warning: the network document builds no ad network, so no ad will show: "
            << WhyNoNetwork(document) << "\n";
    }
}

// Takes its option out of args first, so that whatever remains is an unexpected argument. The
// language is set before Start because the networks, and with them the table, are built there.
int Segments(AdsWorld& world, const std::string& document, std::vector<std::string>& args,
             Invocation& invocation) {
    auto language = runner::TakeSingleOption(args, "--language");
    if (!language) {
        invocation.err << "ads segments: " << language.error() << "\n";
        return kExitUsage;
    }
    if (!args.empty()) {
        invocation.err << "ads segments: unexpected argument \"" << args[0] << "\"\n" << kUsage;
        return kExitUsage;
    }
    // Two layers are unpacked here: the outer result failed if the option was misused, and the
    // inner optional is empty if it was not given. Without it the device keeps its own language.
    if (language.value()) {
        world.Device().SetLanguage(LanguageOf(*language.value()));
    }
    // Must come before Start. The world was given the same output stream that the table is written
    // to, and the table should stand there alone.
    world.SetLogging(false);
    // An unusable document builds no networks: the table is empty, and the controller has
    // logged what is wrong with the document.
    const bool usable = world.Start();
    invocation.out << engine::DumpJson(world.Segments()) << '\n';
    // The warning is for documents that read but build nothing. An unusable one is reported by the
    // exit code instead.
    if (usable) {
        WarnWhenNoNetwork(world, document, invocation.err);
    }
    return usable ? kExitOk : kExitFailure;
}

int Simulate(AdsWorld& world, const std::string& document, std::vector<std::string>& args,
             Invocation& invocation) {
    if (args.size() != 1) {
        invocation.err << "ads simulate: takes one script file\n" << kUsage;
        return kExitUsage;
    }
    auto script = ReadNamedFile(args[0]);
    if (!script) {
        invocation.err << "ads simulate: " << script.error() << "\n";
        return kExitFailure;
    }
    std::vector<std::vector<std::string>> lines;
    // A script is text: a stray byte would reach a placement or a message as it is.
    std::vector<std::string> notText;
    // Makes one pass per line and at least one in all, so an empty file gives a single blank line.
    // After a final line break there is one more empty line, which the run skips.
    for (std::istringstream text(script.value()); !text.eof();) {
        std::string line;
        std::getline(text, line);
        // Checked before the comment is cut off, so a bad byte in a comment behind a command is
        // noted as well. One entry is added per line, empty when the line is fine, which keeps
        // this list in step with lines.
        notText.push_back(engine::NotUtf8Problem(line));
        // A "#" cuts the line wherever it stands, even inside a word: "show-open shop#2" asks for
        // the placement "shop".
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        lines.push_back(Words(line));
    }
    // Needs the whole script, which is why all lines are split before the first one runs. A single
    // Amazon line, even the last, turns automatic bid answers off for the entire run, including
    // bids made before that line.
    world.SetAmazonAnsweredByScript(std::any_of(lines.begin(), lines.end(), AddressesAmazon));
    ScriptRunner runner(world, invocation.err);
    for (const auto& words : lines) {
        ++runner.line_;
        // Blank lines are skipped after being counted but before the text check, so a line holding
        // only a comment may contain any bytes.
        if (words.empty()) {
            continue;
        }
        // Line numbers start at 1 and the list at 0, hence the subtraction. The problem is
        // reported only when the run reaches the line, so the steps of the lines before it have
        // already been carried out.
        if (const std::string& problem = notText[static_cast<std::size_t>(runner.line_ - 1)];
            !problem.empty()) {
            invocation.err << "ads simulate: " << args[0] << ":" << runner.line_ << ": the line is "
                           << problem << "\n";
            return kExitUsage;
        }
        if (auto error = runner.Run(words)) {
            invocation.err << "ads simulate: " << args[0] << ":" << runner.line_ << ": " << *error
                           << "\n";
            return kExitUsage;
        }
    }
    // Starts the world for a script that held only scene-setting lines or nothing at all. The
    // warning comes last, after the script's own output.
    if (world.Start()) {
        WarnWhenNoNetwork(world, document, invocation.err);
    }
    // A script that ran to its end counts as success, even with a document that built no networks.
    return kExitOk;
}

int Ads(Invocation& invocation) {
    // A copy, because the option readers remove what they recognise. What is left after them is
    // the mode and its own arguments.
    std::vector<std::string> args = invocation.args;
    // Help is looked for before anything else, so it works without a readable document and
    // wherever the flag stands among the arguments.
    if (runner::TakeFlag(args, "--help") || runner::TakeFlag(args, "-h")) {
        invocation.out << kUsage;
        return kExitOk;
    }
    std::optional<std::string> config;
    std::filesystem::path resources;
    runner::OptionReader options;
    options.Text("--config", config).Resources(resources, invocation.programPath);
    if (const auto read = options.Read(args); !read) {
        invocation.err << "ads: " << read.error() << "\n";
        return kExitUsage;
    }
    const std::filesystem::path documentPath =
        config ? std::filesystem::path(*config) : resources / "ads" / "AdsNetworkDefault.json";
    // The document is read before the mode is looked at. With both a bad path and a missing mode,
    // the path is what gets reported, with the failure code rather than the usage code.
    auto document = ReadNamedFile(documentPath);
    if (!document) {
        invocation.err << "ads: " << document.error() << "\n";
        return kExitFailure;
    }
    if (args.empty()) {
        invocation.err << kUsage;
        return kExitUsage;
    }
    const std::string mode = args[0];
    // Drops the mode, so that Segments and Simulate see only their own arguments.
    args.erase(args.begin());
    // Lives until this function returns, so it outlasts the runner and the callbacks that Simulate
    // creates.
    AdsWorld world(document.value(), resources, invocation.out);
    if (mode == "segments") {
        return Segments(world, document.value(), args, invocation);
    }
    if (mode == "simulate") {
        return Simulate(world, document.value(), args, invocation);
    }
    invocation.err << "ads: unknown mode \"" << mode << "\"\n" << kUsage;
    return kExitUsage;
}

// Initialising this constant is what adds the command to the table; its value is not read here. It
// happens during program start-up, and the language sets no order between such constants in
// different source files, so the registration must not depend on another command being there
// first.
const bool registered = RegisterCommand(
    {"ads", "what an ad network document does: its format table, or a scripted run", Ads});

}  // namespace
}  // namespace tools
