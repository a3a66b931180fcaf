// The Java bridge on the desktop: Java classes are C++ bindings registered by name, and the
// engine's player class holds a desktop activity.
#pragma once

#include <functional>
#include <map>

#include "platform/vekra/JavaBridge.h"

namespace platform {

class DesktopJavaBridge final : public JavaBridge {
public:
    using Constructor =
        std::function<engine::Expected<std::shared_ptr<JavaObject>>(const JavaArgs&)>;
    using StaticMethod = std::function<engine::Expected<JavaValue>(const JavaArgs&)>;

    /// Starts with a current activity whose getApplication answers an application object.
    DesktopJavaBridge();

    void RegisterClass(const std::string& className, Constructor constructor);
    void RegisterStatic(const std::string& className, const std::string& method,
                        StaticMethod function);
    void SetCurrentActivity(std::shared_ptr<JavaObject> activity);

    engine::Expected<std::shared_ptr<JavaObject>> NewObject(const std::string& className,
                                                            const JavaArgs& args) override;
    engine::Expected<JavaValue> CallStatic(const std::string& className, const std::string& method,
                                           const JavaArgs& args) override;
    engine::Expected<JavaValue> GetStatic(const std::string& className,
                                          const std::string& field) override;

private:
    std::map<std::string, Constructor> constructors_;
    std::map<std::pair<std::string, std::string>, StaticMethod> statics_;
    std::shared_ptr<JavaObject> activity_;
};

}  // namespace platform
