// Opening a web address on the desktop: the request is recorded for the front end, which opens
// it in the machine's browser; nothing leaves the process from here.
#pragma once

#include "platform/web/OpenedLog.h"
#include "platform/web/WebBrowser.h"

namespace platform {

class DesktopWebBrowser final : public WebBrowser {
public:
    explicit DesktopWebBrowser(OpenedLog& log) : log_(log) {}
    void OpenURL(std::string_view url) override { log_.Add("web", std::string(url)); }

private:
    OpenedLog& log_;
};

}  // namespace platform
