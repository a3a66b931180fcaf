// Flying reward icons: boosters, hearts, a league cup or a weekly-run screw shake where they
// were won and fly to where they are kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class ItemEffect {
public:
    ItemEffect(UIManager& ui, engine::ui::Node& parent);
    ~ItemEffect();
    ItemEffect(const ItemEffect&) = delete;
    ItemEffect& operator=(const ItemEffect&) = delete;

    UIManager& ui;
    /// Covers the canvas; every position the flights take is in its space, centred.
    engine::ui::Node* root = nullptr;
    engine::ui::Node* itemRollBack = nullptr;
    engine::ui::Node* itemAddStick = nullptr;
    engine::ui::Node* itemShuffer = nullptr;
    engine::ui::Node* itemHeart = nullptr;
    engine::ui::Node* txtRollBack = nullptr;
    engine::ui::Node* txtAddStick = nullptr;
    engine::ui::Node* txtShuffer = nullptr;
    engine::ui::Node* txtHeart = nullptr;
    engine::ui::Node* iconCup = nullptr;
    std::vector<std::string> spriteCups{"league/cup_1", "league/cup_2", "league/cup_3",
                                        "league/cup_4", "league/cup_5"};
    engine::ui::Node* objScrew = nullptr;
    engine::ui::Node* particleEnd = nullptr;
    /// How many times the landing effect has played.
    int particleEndPlays = 0;
    double timeMove = 0.6;
    engine::Ease easeMove = engine::Ease::InBack;
    double timeScale = 0.4;
    float strength = 0.4f;
    engine::Ease easeScale = engine::Ease::OutQuad;
    std::vector<RewardData> rewards;

    void StartFlyItem(const std::vector<RewardData>& rewardDatas, engine::Vec3 startPos,
                      engine::Vec3 endPos);
    void StartFlyItem(const RewardData& rewardData, engine::Vec3 startPos, engine::Vec3 endPos);
    void StartFlyCup(engine::Vec3 startPos, engine::ui::Node& endObj);
    void FlyScrew(engine::Vec3 startPos, engine::ui::Node& endObj,
                  std::function<void()> action = {});

    /// `node`'s place in this effect's space.
    engine::Vec3 PositionOf(const engine::ui::Node& node) const;

private:
    void FlyAll(engine::Vec3 startPos, engine::Vec3 endPos);
    void Fly(engine::ui::Node& icon, engine::Vec3 startPos, engine::Vec3 endPos,
             std::function<void()> onArrive);
    void LandItem(RewardType type, engine::ui::Node& icon, engine::Vec3 endPos);
    void Bump(engine::ui::Node& endObj, std::function<void()> then);
    engine::ui::Node* IconFor(RewardType type, engine::ui::Node** label) const;
};

}  // namespace boltwise
