// Opening a web address in the device's browser or the app that handles it (the store's app
// for a store address).
#pragma once

#include <string_view>

namespace platform {

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    virtual void OpenURL(std::string_view url) = 0;
};

}  // namespace platform
