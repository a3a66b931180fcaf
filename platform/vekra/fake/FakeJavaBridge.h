// The Java bridge for tests: every object created and every call made is recorded with its
// arguments, and proxies passed to Java can be called back, on another thread if asked.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vekra/JavaBridge.h"

namespace platform {

struct FakeJavaCall {
    std::string className;
    /// "<init>" for a new object, "<static>.name" for a static call.
    std::string method;
    JavaArgs args;
    /// The call as DescribeJavaCall writes it.
    std::string text;
};

class FakeJavaBridge final : public JavaBridge {
public:
    /// Starts with a current activity whose getApplication answers an application object.
    FakeJavaBridge();

    engine::Expected<std::shared_ptr<JavaObject>> NewObject(const std::string& className,
                                                            const JavaArgs& args) override;
    engine::Expected<JavaValue> CallStatic(const std::string& className, const std::string& method,
                                           const JavaArgs& args) override;
    engine::Expected<JavaValue> GetStatic(const std::string& className,
                                          const std::string& field) override;

    // --- scripting -------------------------------------------------------------------------
    /// No activity: the engine has none (e.g. before the first one is created).
    void SetCurrentActivity(std::shared_ptr<JavaObject> activity);
    std::shared_ptr<JavaObject> Activity() const;
    /// The static call fails as with a Java exception.
    void SetStaticError(const std::string& className, const std::string& method,
                        const std::string& message);
    void SetDeliverOnOtherThread(bool otherThread);
    /// Calls a Java-side method of one of our proxies, as the SDK would.
    JavaValue Invoke(const std::shared_ptr<JavaProxy>& proxy, const std::string& method,
                     const JavaArgs& args);

    std::vector<FakeJavaCall> Calls() const;
    std::vector<std::string> CallTexts() const;
    std::size_t CountCalls(const std::string& className, const std::string& method) const;

    /// Used by the objects the fake creates.
    void RecordCall(const std::string& className, const std::string& method, const JavaArgs& args);

private:
    mutable std::mutex mutex_;
    std::vector<FakeJavaCall> calls_;
    std::shared_ptr<JavaObject> activity_;
    std::map<std::pair<std::string, std::string>, std::string> staticErrors_;
    bool otherThread_ = false;
};

}  // namespace platform
