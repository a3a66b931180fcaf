// The Vekra SDK for tests, on top of the recording Java bridge: answers the program's loads
// and shows through the listeners it passed, when the test says.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/vekra/fake/FakeJavaBridge.h"

namespace platform {

enum class FakeVekraFormat { Interstitial, Banner };

class FakeVekra {
public:
    explicit FakeVekra(FakeJavaBridge& bridge) : bridge_(bridge) {}

    int InitCount() const;
    /// Ad unit ids of the loads not yet answered, oldest first.
    std::vector<std::string> PendingLoads(FakeVekraFormat format) const;
    /// Answers the oldest pending load; false when none is pending.
    bool SucceedLoad(FakeVekraFormat format, double revenue,
                     const std::string& networkName = "Vekra");
    bool FailLoad(FakeVekraFormat format, int errorCode = 3,
                  const std::string& message = "No fill");
    /// Answers the newest load of the format through its listener, answered already or not:
    /// a late or repeated answer. False when the format never loaded.
    bool RaiseLateLoad(FakeVekraFormat format, bool ok, double revenue = 0,
                       const std::string& networkName = "Vekra");

    /// Show-listener methods of the last show of the format; false when it was never shown.
    bool Showed(FakeVekraFormat format);
    bool Hide(FakeVekraFormat format);
    bool FailDisplay(FakeVekraFormat format);
    bool Click(FakeVekraFormat format);
    bool Pay(FakeVekraFormat format, double revenue, const std::string& adUnit = "",
             const std::string& adId = "ad-1", const std::string& networkName = "Vekra");

    std::size_t ShowCount(FakeVekraFormat format) const;
    std::size_t HideCallCount() const;

private:
    std::optional<std::pair<std::size_t, FakeJavaCall>> OldestPendingLoad(
        FakeVekraFormat format) const;
    std::shared_ptr<JavaProxy> LastShowListener(FakeVekraFormat format) const;
    bool InvokeShow(FakeVekraFormat format, const std::string& method, const JavaArgs& args);

    FakeJavaBridge& bridge_;
    std::set<std::size_t> answered_;
};

}  // namespace platform
