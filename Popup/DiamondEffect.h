// The gem fly: gem icons pop beside the screen's middle and fly one after the other into the
// top bar's gem counter. The gems are the record's before the first icon takes off; each icon
// only moves its share onto the counter's label as it lands.
#pragma once

#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class DiamondEffect {
public:
    /// Icons in one fly; a grant that is not a multiple of their number gives its remainder to
    /// the first icons, one gem each.
    static constexpr int kIcons = 10;

    DiamondEffect(UIManager& ui, engine::ui::Node& parent);
    ~DiamondEffect();
    DiamondEffect(const DiamondEffect&) = delete;
    DiamondEffect& operator=(const DiamondEffect&) = delete;

    UIManager& ui;
    engine::ui::Node* root = nullptr;
    /// Played on the target as each icon lands: the number of times it has played.
    int animDiamond = 0;
    std::vector<engine::ui::Node*> star;
    /// Where icons fly to, in this effect's space; follows the top bar's gem icon when the
    /// bar exists.
    engine::Vec3 end{-300, 880, 0};
    double timeMove = 0.5;
    double timeScale = 0.3;
    engine::Ease easeScale = engine::Ease::OutQuad;
    engine::Ease easeMove = engine::Ease::InBack;
    engine::Vec3 cache;
    engine::Vec2 xRan{-150, 150};
    engine::Vec2 yRan{-150, 150};
    double timeDelay = 0.08;
    float strength = 0.5f;
    int countStart = 0;

    /// Shows `gem` gems already credited flying onto the counter.
    void StartFlyDiamond(int gem);
    /// Every icon of the flights under way lands at once (before their tweens are killed).
    void LandAll();
    /// Icons started and not yet landed.
    int IconsInFlight() const { return inFlight_; }
    /// Gems credited whose icons have not landed yet: the counter shows the record less these.
    int GemsNotShown() const { return notShown_; }
    /// What icon `i` of `icons` carries of a grant of `gem`: the shares add up to the grant.
    static int ShareOf(int gem, int i, int icons = kIcons);

private:
    void StartIcon(int i, int share);
    void Land(int i);
    engine::Vec3 TargetPosition() const;

    int inFlight_ = 0;
    int notShown_ = 0;
    /// What each icon shows when it lands; 0 once it has.
    std::vector<int> pendingShare_;
};

}  // namespace boltwise
