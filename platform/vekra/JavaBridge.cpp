// Helpers every Java bridge shares.
#include "platform/vekra/JavaBridge.h"

#include <sstream>

namespace platform {

namespace {

// Renders a Java call as one line of text, visiting whichever alternative each argument holds, and
// looks up the current activity through the bridge it is given, with no state kept between calls.
std::string ShortName(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// A double goes through the stream's default format, so 1.0 prints as 1, just like the int.
struct Describe {
    std::ostringstream& out;
    void operator()(std::monostate) const { out << "null"; }
    void operator()(bool b) const { out << (b ? "true" : "false"); }
    void operator()(int i) const { out << i; }
    void operator()(double d) const { out << d; }
    void operator()(const std::string& s) const { out << '"' << s << '"'; }
    void operator()(const std::shared_ptr<JavaObject>& o) const {
        out << (o ? ShortName(o->ClassName()) : "null");
    }
    void operator()(const std::shared_ptr<JavaProxy>& p) const {
        out << (p ? ShortName(p->InterfaceName()) : "null");
    }
};

}  // namespace

std::shared_ptr<JavaObject> CurrentActivity(JavaBridge& bridge) {
    auto value = bridge.GetStatic(kEnginePlayerClass, kCurrentActivityField);
    if (!value) {
        return nullptr;
    }
    // A field holding anything but an object gives null too, so callers have one check for a
    // failed read, a wrong type and no activity.
    auto* activity = std::get_if<std::shared_ptr<JavaObject>>(&value.value());
    return activity ? *activity : nullptr;
}

std::string DescribeJavaCall(const std::string& className, const std::string& method,
                             const JavaArgs& args) {
    std::ostringstream out;
    out << ShortName(className) << '.' << method << '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            out << ", ";
        }
        std::visit(Describe{out}, args[i]);
    }
    out << ')';
    return out.str();
}

}  // namespace platform
