// Scripted answers of the Vekra SDK, through the program's own listeners.
#include "platform/vekra/fake/FakeVekra.h"

#include "platform/vekra/VekraSdk.h"

namespace platform {

namespace {
// Plays the SDK's side of the conversation by reading the bridge's call log instead of keeping its
// own list of ads. A load is pending while its log position is missing from the answered set;
// answering one adds the position, takes the listener out of the logged arguments and invokes it
// through the bridge. Show events work the same way on the newest show of a format, but leave no
// mark, so they can be raised repeatedly and in any order. The program must have made the load or
// show call first, or the answer returns false.
const char* PluginClass(FakeVekraFormat format) {
    return format == FakeVekraFormat::Interstitial ? vekra::kInterstitialPluginClass
                                                   : vekra::kBannerPluginClass;
}
}  // namespace

int FakeVekra::InitCount() const {
    return static_cast<int>(bridge_.CountCalls(vekra::kPluginClass, "<static>.init"));
}

std::optional<std::pair<std::size_t, FakeJavaCall>> FakeVekra::OldestPendingLoad(
    FakeVekraFormat format) const {
    // Works on a snapshot; the positions stay valid for the live log because it only grows.
    const auto calls = bridge_.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].className == PluginClass(format) && calls[i].method == "load" &&
            !answered_.contains(i)) {
            return std::pair{i, calls[i]};
        }
    }
    return std::nullopt;
}

std::vector<std::string> FakeVekra::PendingLoads(FakeVekraFormat format) const {
    std::vector<std::string> ids;
    const auto calls = bridge_.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].className == PluginClass(format) && calls[i].method == "load" &&
            !answered_.contains(i)) {
            auto* id = JavaArg<std::string>(calls[i].args, 1);
            // A load without a string id still gets an entry, an empty one, so the list's size
            // equals the number of pending loads.
            ids.push_back(id ? *id : "");
        }
    }
    return ids;
}

bool FakeVekra::SucceedLoad(FakeVekraFormat format, double revenue,
                            const std::string& networkName) {
    auto load = OldestPendingLoad(format);
    if (!load) {
        return false;
    }
    // Marked before the listener runs, so a listener that loads again adds a new pending entry and
    // this one is not picked twice. With loads at positions 2 and 5, the first answer takes 2 and
    // the next takes 5.
    answered_.insert(load->first);
    auto* id = JavaArg<std::string>(load->second.args, 1);
    auto* listener = JavaArg<std::shared_ptr<JavaProxy>>(load->second.args, 2);
    // A load logged without a listener reaches Invoke as null, which does nothing; the load still
    // counts as answered and the result is true.
    bridge_.Invoke(listener ? *listener : nullptr, "onAdLoaded",
                   {id ? *id : std::string(), networkName, revenue});
    return true;
}

bool FakeVekra::FailLoad(FakeVekraFormat format, int errorCode, const std::string& message) {
    auto load = OldestPendingLoad(format);
    if (!load) {
        return false;
    }
    answered_.insert(load->first);
    auto* listener = JavaArg<std::shared_ptr<JavaProxy>>(load->second.args, 2);
    // The error code travels as an int and the message as a string, the types a listener must ask
    // JavaArg for.
    bridge_.Invoke(listener ? *listener : nullptr, "onAdFailedToLoad", {errorCode, message});
    return true;
}

bool FakeVekra::RaiseLateLoad(FakeVekraFormat format, bool ok, double revenue,
                              const std::string& networkName) {
    const auto calls = bridge_.Calls();
    // Counts down with an unsigned index: the test happens before the decrement, so three calls
    // are visited as 2, 1, 0 and an empty log is skipped.
    for (std::size_t i = calls.size(); i-- > 0;) {
        if (calls[i].className != PluginClass(format) || calls[i].method != "load") {
            continue;
        }
        // If the newest load was still pending, this stops SucceedLoad or FailLoad from answering
        // it later; if it was already answered, the set does not change.
        answered_.insert(i);
        auto* id = JavaArg<std::string>(calls[i].args, 1);
        auto* listener = JavaArg<std::shared_ptr<JavaProxy>>(calls[i].args, 2);
        if (ok) {
            bridge_.Invoke(listener ? *listener : nullptr, "onAdLoaded",
                           {id ? *id : std::string(), networkName, revenue});
        } else {
            // The revenue and network name passed in play no part in a failure.
            bridge_.Invoke(listener ? *listener : nullptr, "onAdFailedToLoad",
                           {3, std::string("No fill")});
        }
        return true;
    }
    return false;
}

std::shared_ptr<JavaProxy> FakeVekra::LastShowListener(FakeVekraFormat format) const {
    const auto calls = bridge_.Calls();
    // The interstitial's show takes the activity and then the listener; the banner's has the
    // seconds in between, which moves the listener to index 2.
    const std::size_t listenerIndex = format == FakeVekraFormat::Interstitial ? 1 : 2;
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->className == PluginClass(format) && it->method == "show") {
            auto* listener = JavaArg<std::shared_ptr<JavaProxy>>(it->args, listenerIndex);
            // The newest show decides: if it carried no listener the result is null, with no
            // fallback to an earlier show.
            return listener ? *listener : nullptr;
        }
    }
    return nullptr;
}

bool FakeVekra::InvokeShow(FakeVekraFormat format, const std::string& method,
                           const JavaArgs& args) {
    auto listener = LastShowListener(format);
    // False therefore also covers a last show made without a listener.
    if (!listener) {
        return false;
    }
    bridge_.Invoke(listener, method, args);
    return true;
}

bool FakeVekra::Showed(FakeVekraFormat format) {
    return InvokeShow(format, "onAdShowed", {});
}
bool FakeVekra::Hide(FakeVekraFormat format) {
    return InvokeShow(format, "onHiddenEvent", {});
}
bool FakeVekra::FailDisplay(FakeVekraFormat format) {
    return InvokeShow(format, "onAdFailedToDisplayEvent", {});
}
bool FakeVekra::Click(FakeVekraFormat format) {
    return InvokeShow(format, "onAdClicked", {});
}

bool FakeVekra::Pay(FakeVekraFormat format, double revenue, const std::string& adUnit,
                    const std::string& adId, const std::string& networkName) {
    // The order is the one the listener reads by index: ad unit, ad id, network name, then revenue
    // as a double.
    return InvokeShow(format, "onAdRevenuePaidEvent", {adUnit, adId, networkName, revenue});
}

std::size_t FakeVekra::ShowCount(FakeVekraFormat format) const {
    // Counts the show calls the program made, whatever their listeners were told afterwards.
    return bridge_.CountCalls(PluginClass(format), "show");
}

std::size_t FakeVekra::HideCallCount() const {
    // Counts the program's own hide calls on the banner; events raised through Hide are not in the
    // log.
    return bridge_.CountCalls(vekra::kBannerPluginClass, "hide");
}

}  // namespace platform
