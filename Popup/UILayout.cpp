#include "Popup/UILayout.h"

#include "engine/ui/Node.h"

namespace boltwise {

void UILayout::SetCurrentLayout(std::string_view id) {
    // From the end, so a later entry of the same id overrides an earlier one; its changes
    // run from the end too, so where two touch one element the first listed wins.
    for (auto config = typeLayout.rbegin(); config != typeLayout.rend(); ++config) {
        if (config->id != id) {
            continue;
        }
        m_CurrentLayout = config->id;
        for (auto data = config->rectData.rbegin(); data != config->rectData.rend(); ++data) {
            if (data->transform == nullptr) {
                continue;
            }
            engine::ui::Node& node = *data->transform;
            switch (data->kind) {
                case UILayoutConfig::Kind::AnchorPosition:
                    node.localPosition.x = data->anchorPosition.x;
                    node.localPosition.y = data->anchorPosition.y;
                    break;
                case UILayoutConfig::Kind::SizeDelta:
                    node.size = data->sizeDelta;
                    break;
                case UILayoutConfig::Kind::Active:
                    node.SetActive(data->active);
                    break;
            }
        }
        return;
    }
}

}  // namespace boltwise
