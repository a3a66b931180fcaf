// Java classes on the desktop, bound to C++ by name.
#include "platform/vekra/DesktopJavaBridge.h"

#include "platform/vekra/VekraSdk.h"

namespace platform {

namespace {

// Exists to be recognised by its class name: it has no methods, so a call to it answers an error.
class DesktopApplication final : public JavaObject {
public:
    DesktopApplication() : JavaObject(vekra::kApplicationClass) {}
    engine::Expected<JavaValue> Call(const std::string& method, const JavaArgs&) override {
        return engine::Error{"java.lang.NoSuchMethodError: Application." + method};
    }
};

// Answers getApplication without arguments and gives an error for the rest.
class DesktopActivity final : public JavaObject {
public:
    DesktopActivity() : JavaObject(vekra::kActivityClass) {}
    engine::Expected<JavaValue> Call(const std::string& method, const JavaArgs& args) override {
        if (method == "getApplication" && args.empty()) {
            return JavaValue{application_};
        }
        return engine::Error{"java.lang.NoSuchMethodError: Activity." + method};
    }

private:
    // Made once with the activity, so repeated getApplication calls return the same object.
    std::shared_ptr<JavaObject> application_ = std::make_shared<DesktopApplication>();
};

}  // namespace

// The activity is there from the start, so GetStatic can answer before SetCurrentActivity is
// called.
DesktopJavaBridge::DesktopJavaBridge() : activity_(std::make_shared<DesktopActivity>()) {}

void DesktopJavaBridge::RegisterClass(const std::string& className, Constructor constructor) {
    // Registering a name again replaces the earlier constructor.
    constructors_[className] = std::move(constructor);
}

void DesktopJavaBridge::RegisterStatic(const std::string& className, const std::string& method,
                                       StaticMethod function) {
    // The key is class and method without the arguments, so Java overloads share one function,
    // which must check its own arguments.
    statics_[{className, method}] = std::move(function);
}

void DesktopJavaBridge::SetCurrentActivity(std::shared_ptr<JavaObject> activity) {
    // Affects later GetStatic calls; an activity handed out earlier lives on with whoever holds
    // it.
    activity_ = std::move(activity);
}

engine::Expected<std::shared_ptr<JavaObject>> DesktopJavaBridge::NewObject(
    const std::string& className, const JavaArgs& args) {
    // An unregistered class is an error value named after the Java exception. A constructor that
    // runs may still return an error of its own, which is passed on unchanged.
    auto it = constructors_.find(className);
    if (it == constructors_.end()) {
        return engine::Error{"java.lang.ClassNotFoundException: " + className};
    }
    return it->second(args);
}

engine::Expected<JavaValue> DesktopJavaBridge::CallStatic(const std::string& className,
                                                          const std::string& method,
                                                          const JavaArgs& args) {
    auto it = statics_.find({className, method});
    if (it == statics_.end()) {
        return engine::Error{"java.lang.NoSuchMethodError: " + className + "." + method};
    }
    return it->second(args);
}

engine::Expected<JavaValue> DesktopJavaBridge::GetStatic(const std::string& className,
                                                         const std::string& field) {
    // This is the one static field known here. A null activity set earlier comes back as a value
    // holding null, not as an error.
    if (className == kEnginePlayerClass && field == kCurrentActivityField) {
        return JavaValue{activity_};
    }
    return engine::Error{"java.lang.NoSuchFieldError: " + className + "." + field};
}

}  // namespace platform
