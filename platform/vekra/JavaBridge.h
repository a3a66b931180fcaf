// The engine's bridge to Android classes, as the Vekra SDK is reached: static calls on Java
// classes, new Java objects and calls on them, and Java interfaces implemented on our side
// (proxies) that the SDK calls back by method name, from its own threads.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Expected.h"

namespace platform {

class JavaObject;
class JavaProxy;

using JavaValue = std::variant<std::monostate, bool, int, double, std::string,
                               std::shared_ptr<JavaObject>, std::shared_ptr<JavaProxy>>;
using JavaArgs = std::vector<JavaValue>;

class JavaObject {
public:
    explicit JavaObject(std::string className) : className_(std::move(className)) {}
    virtual ~JavaObject() = default;

    const std::string& ClassName() const { return className_; }
    /// An error stands for a Java exception or a method that does not exist.
    virtual engine::Expected<JavaValue> Call(const std::string& method, const JavaArgs& args) = 0;

private:
    std::string className_;
};

class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;

    const std::string& InterfaceName() const { return interfaceName_; }
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) = 0;

private:
    std::string interfaceName_;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    virtual engine::Expected<std::shared_ptr<JavaObject>> NewObject(const std::string& className,
                                                                    const JavaArgs& args) = 0;
    virtual engine::Expected<JavaValue> CallStatic(const std::string& className,
                                                   const std::string& method,
                                                   const JavaArgs& args) = 0;
    virtual engine::Expected<JavaValue> GetStatic(const std::string& className,
                                                  const std::string& field) = 0;
};

/// The engine's player class and its field holding the current Android activity.
inline constexpr const char* kEnginePlayerClass = "com.boltwise.engine.BoltwisePlayer";
inline constexpr const char* kCurrentActivityField = "currentActivity";

/// The current activity, or none when the engine has none.
std::shared_ptr<JavaObject> CurrentActivity(JavaBridge& bridge);

/// Reads an argument of the expected type; none when it is missing or of another type.
template <typename T>
const T* JavaArg(const JavaArgs& args, std::size_t index) {
    return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

/// "VekraInterstitialPluginAd.load(Activity, \"id\", VekraAdLoadListener)": a call as a log
/// of the bridge shows it, with class and interface names shortened to their last part.
std::string DescribeJavaCall(const std::string& className, const std::string& method,
                             const JavaArgs& args);

}  // namespace platform
