// The Java bridge, recorded for tests.
#include "platform/vekra/fake/FakeJavaBridge.h"

#include <algorithm>
#include <thread>

#include "platform/vekra/VekraSdk.h"

namespace platform {

namespace {

// Stands in for the Java side by appending calls to one log, which tests read back as copies.
// NewObject hands out objects that hold a reference to the bridge and write their own calls into
// the same log, so entries from different objects keep their overall order. Static field reads and
// calls on the built-in activity and application are not logged. One mutex guards the log, the
// scripted errors, the activity and the delivery flag, and it is released before a proxy runs.
class RecordingObject final : public JavaObject {
public:
    RecordingObject(FakeJavaBridge& owner, std::string className)
        : JavaObject(std::move(className)), owner_(owner) {}

    engine::Expected<JavaValue> Call(const std::string& method, const JavaArgs& args) override {
        owner_.RecordCall(ClassName(), method, args);
        // Any method name succeeds with an empty value; the log is where a test sees a wrong name.
        return JavaValue{};
    }

private:
    // Not owned: the bridge must outlive the objects it creates.
    FakeJavaBridge& owner_;
};

class FakeApplication final : public JavaObject {
public:
    FakeApplication() : JavaObject(vekra::kApplicationClass) {}
    engine::Expected<JavaValue> Call(const std::string& method, const JavaArgs&) override {
        return engine::Error{"java.lang.NoSuchMethodError: Application." + method};
    }
};

class FakeActivity final : public JavaObject {
public:
    FakeActivity() : JavaObject(vekra::kActivityClass) {}
    engine::Expected<JavaValue> Call(const std::string& method, const JavaArgs& args) override {
        // The arguments must be empty as well; a call with any argument gets the missing-method
        // error.
        if (method == "getApplication" && args.empty()) {
            return JavaValue{application_};
        }
        return engine::Error{"java.lang.NoSuchMethodError: Activity." + method};
    }

private:
    std::shared_ptr<JavaObject> application_ = std::make_shared<FakeApplication>();
};

}  // namespace

FakeJavaBridge::FakeJavaBridge() : activity_(std::make_shared<FakeActivity>()) {}

void FakeJavaBridge::RecordCall(const std::string& className, const std::string& method,
                                const JavaArgs& args) {
    std::lock_guard lock(mutex_);
    // Entries are only ever appended, so a call's position in the log is a lasting identity that
    // FakeVekra uses to mark loads as answered. The copied arguments also share ownership of the
    // proxies passed in, keeping listeners alive as long as the log.
    calls_.push_back({className, method, args, DescribeJavaCall(className, method, args)});
}

engine::Expected<std::shared_ptr<JavaObject>> FakeJavaBridge::NewObject(
    const std::string& className, const JavaArgs& args) {
    RecordCall(className, "<init>", args);
    return std::shared_ptr<JavaObject>(std::make_shared<RecordingObject>(*this, className));
}

engine::Expected<JavaValue> FakeJavaBridge::CallStatic(const std::string& className,
                                                       const std::string& method,
                                                       const JavaArgs& args) {
    // Must come before the lock below, since RecordCall takes the same non-recursive mutex. It
    // also means a call scripted to fail is still logged.
    RecordCall(className, "<static>." + method, args);
    std::lock_guard lock(mutex_);
    if (auto it = staticErrors_.find({className, method}); it != staticErrors_.end()) {
        return engine::Error{it->second};
    }
    return JavaValue{};
}

engine::Expected<JavaValue> FakeJavaBridge::GetStatic(const std::string& className,
                                                      const std::string& field) {
    std::lock_guard lock(mutex_);
    if (className == kEnginePlayerClass && field == kCurrentActivityField) {
        // With no activity set this is still a success, holding a null object pointer;
        // CurrentActivity passes that null on.
        return JavaValue{activity_};
    }
    return engine::Error{"java.lang.NoSuchFieldError: " + className + "." + field};
}

void FakeJavaBridge::SetCurrentActivity(std::shared_ptr<JavaObject> activity) {
    std::lock_guard lock(mutex_);
    activity_ = std::move(activity);
}

std::shared_ptr<JavaObject> FakeJavaBridge::Activity() const {
    std::lock_guard lock(mutex_);
    return activity_;
}

void FakeJavaBridge::SetStaticError(const std::string& className, const std::string& method,
                                    const std::string& message) {
    std::lock_guard lock(mutex_);
    // The key is the bare method name, such as "init", whereas the log and CountCalls use
    // "<static>.init". Setting the same pair again replaces the message.
    staticErrors_[{className, method}] = message;
}

void FakeJavaBridge::SetDeliverOnOtherThread(bool otherThread) {
    std::lock_guard lock(mutex_);
    otherThread_ = otherThread;
}

JavaValue FakeJavaBridge::Invoke(const std::shared_ptr<JavaProxy>& proxy, const std::string& method,
                                 const JavaArgs& args) {
    if (!proxy) {
        return {};
    }
    bool otherThread;
    {
        // The flag is copied and the lock dropped before the proxy is called, because a listener
        // may call back into this bridge and would otherwise block on the mutex.
        std::lock_guard lock(mutex_);
        otherThread = otherThread_;
    }
    if (!otherThread) {
        return proxy->Invoke(method, args);
    }
    JavaValue result;
    // Joining at once keeps the by-reference captures valid and lets the result be read without a
    // lock. The caller therefore sees a synchronous call in both modes; only the thread the
    // listener runs on differs.
    std::thread([&] { result = proxy->Invoke(method, args); }).join();
    return result;
}

std::vector<FakeJavaCall> FakeJavaBridge::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> FakeJavaBridge::CallTexts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const auto& call : calls_) {
        texts.push_back(call.text);
    }
    return texts;
}

std::size_t FakeJavaBridge::CountCalls(const std::string& className,
                                       const std::string& method) const {
    std::lock_guard lock(mutex_);
    // Both names must match exactly: the full class name, not the shortened one in the text, and
    // the method with its "<init>" or "<static>." form.
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(),
        [&](const FakeJavaCall& c) { return c.className == className && c.method == method; }));
}

}  // namespace platform
