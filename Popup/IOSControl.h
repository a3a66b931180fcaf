// A short notice line that shows a message for a second; one for the whole run of the app.
#pragma once

#include <string_view>

#include "engine/Scheduler.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class IOSControl {
public:
    static constexpr double kShowSeconds = 1;

    IOSControl(engine::ui::Node& node, engine::Scheduler& scheduler);
    ~IOSControl();
    IOSControl(const IOSControl&) = delete;
    IOSControl& operator=(const IOSControl&) = delete;

    engine::ui::Node* textNoti = nullptr;

    /// A second copy takes itself out at creation; its messages show on the first.
    bool IsRemoved() const { return removed_; }
    void ShowMessage(std::string_view msg);

private:
    /// The first one made, kept across scene loads; cleared when it goes. Only the copies
    /// read it, to hand their messages on.
    static IOSControl* kept_;

    engine::ui::Node& node_;
    engine::Scheduler& scheduler_;
    engine::TaskHandle hide_;
    bool removed_ = false;
};

}  // namespace boltwise
