// Named arrangements of a popup's elements: applying one moves, sizes, shows or hides the
// elements its entry lists, so one popup can switch between pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

struct UILayoutConfig {
    enum class Kind { AnchorPosition, SizeDelta, Active };

    /// One change to one element.
    struct RectData {
        Kind kind = Kind::Active;
        engine::ui::Node* transform = nullptr;
        engine::Vec2 anchorPosition;
        engine::Vec2 sizeDelta;
        bool active = true;
    };

    std::string id;
    std::vector<RectData> rectData;
};

class UILayout {
public:
    std::vector<UILayoutConfig> typeLayout;

    const std::string& CurrentLayout() const { return m_CurrentLayout; }
    /// Applies the last entry named `id`; an id no entry has changes nothing.
    void SetCurrentLayout(std::string_view id);

private:
    std::string m_CurrentLayout;
};

}  // namespace boltwise
