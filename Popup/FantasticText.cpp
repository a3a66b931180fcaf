/*
 * Shows a randomly drawn praise picture until HideText is called, with the node and its text group
 * switched together.
 */
#include "Popup/FantasticText.h"

#include "engine/Random.h"

namespace boltwise {

FantasticText::FantasticText(engine::ui::Node& node, engine::Random& random)
    : SingletonMonoBehaviour(node), random_(random) {
    // A node that already has an image keeps it.
    if (node_.GetImage() == nullptr) {
        node_.AddImage().preserveAspect = true;
    }
    node_.size = {600, 200};
    groupText = &node_.AddChild("groupText");
    groupText->anchorMin = {0, 0};
    groupText->anchorMax = {1, 1};
    groupText->SetActive(false);
    if (!IsRemoved()) {
        node_.SetActive(false);
    }
}

void FantasticText::ShowText() {
    node_.SetActive(true);
    // With no pictures listed, the image keeps what it had; Range(0, 0) would offer no valid
    // index.
    if (!spr.empty()) {
        node_.GetImage()->sprite =
            spr[static_cast<std::size_t>(random_.Range(0, static_cast<int>(spr.size())))];
    }
    groupText->SetActive(true);
}

void FantasticText::HideText() {
    groupText->SetActive(false);
    node_.SetActive(false);
}

}  // namespace boltwise
