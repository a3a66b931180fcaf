// The praise that pops over the board: a random praise picture and its text group.
#pragma once

#include <string>
#include <vector>

#include "Popup/SingletonMonoBehaviour.h"

namespace engine {
class Random;
}

namespace boltwise {

// Calling ShowText again while the praise is shown draws another picture.
class FantasticText final : public SingletonMonoBehaviour<FantasticText> {
public:
    static constexpr const char* kTypeName = "FantasticText";

    FantasticText(engine::ui::Node& node, engine::Random& random);

    // ShowText picks one by index, so entries can be added or removed without touching the code.
    std::vector<std::string> spr{"praise/fantastic", "praise/crazy", "praise/incredible",
                                 "praise/excellent", "praise/great", "praise/awesome",
                                 "praise/wonderful"};
    // Listed in the same order as spr: Crazy is second in both.
    std::vector<std::string> textPools{"Fantastic", "Crazy",   "Incredible", "Excellent",
                                       "Great",     "Awesome", "Wonderful"};
    engine::ui::Node* groupText = nullptr;

    void ShowText();
    void HideText();

private:
    // Borrowed, so it must outlive this object.
    engine::Random& random_;
};

}  // namespace boltwise
