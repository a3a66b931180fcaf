// Opening a web address in tests: the addresses asked for, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/web/WebBrowser.h"

namespace platform {

class FakeWebBrowser final : public WebBrowser {
public:
    void OpenURL(std::string_view url) override { opened_.emplace_back(url); }
    const std::vector<std::string>& Opened() const { return opened_; }
    void ClearOpened() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace platform
