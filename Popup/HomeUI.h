// The home screen between levels: the level road, Play or Next with the level-kind flag, the
// side buttons that slide in, the weekly widget and the native advertisement panel, in normal
// mode or in the mode that follows a win.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Popup/Earnings.h"
#include "data/LvState.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class MapControl;
class NativeController;
class UIManager;
class UIWeekly;

class HomeUI {
public:
    /// Gems every won level gives (credited at the win), shown flying into the counter.
    static constexpr int kWinGems = Earnings::kWinGems;
    /// The rating prompt comes back this many levels after it was last asked for.
    static constexpr int kLevelsBetweenRating = 7;
    /// The Next step after the extra-gems reward waits for the gems to be on their way.
    static constexpr double kDelayAfterWinReward = 2;
    /// The side buttons' slide.
    static constexpr double kSlideTime = 0.5;

    HomeUI(UIManager& ui, engine::ui::Node& parent);
    ~HomeUI();
    HomeUI(const HomeUI&) = delete;
    HomeUI& operator=(const HomeUI&) = delete;

    UIManager& ui;
    /// The screen's object.
    engine::ui::Node* root = nullptr;

    engine::ui::Node* BGHome = nullptr;
    engine::ui::Node* btnShop = nullptr;
    engine::ui::Node* btnOnlineReward = nullptr;
    engine::ui::Node* notiOnlineReward = nullptr;
    engine::ui::Node* btnDailybonus = nullptr;
    engine::ui::Node* notiDailybonus = nullptr;
    engine::ui::Node* btnRank = nullptr;
    /// Opens the list of every level number.
    engine::ui::Node* btnListLevel = nullptr;
    /// The profile button (the player's name and flag).
    engine::ui::Node* btnSetting = nullptr;
    /// The native advertisement panel and the advertisement it shows.
    engine::ui::Node* nativeController = nullptr;
    engine::ui::Node* nativeAd = nullptr;
    /// The panel's controller, set by the scene; the package hides and unhides the ad.
    NativeController* native = nullptr;
    engine::ui::Node* ImgFlag = nullptr;
    engine::ui::Node* txtFlag = nullptr;
    engine::ui::Node* ImgFlagNext = nullptr;
    engine::ui::Node* txtFlagNext = nullptr;
    engine::ui::Node* objBtnPlay = nullptr;
    engine::ui::Node* objBtnNext = nullptr;
    engine::ui::Node* objBtnAds = nullptr;
    engine::ui::Node* txtBtnAds = nullptr;
    /// The adventure's button and its countdown (shown from the adventure's unlock level).
    engine::ui::Node* btnAdventure = nullptr;
    engine::ui::Node* txtAdventure = nullptr;
    /// Where the weekly widget hangs.
    engine::ui::Node* weeklyParent = nullptr;

    /// Indexed by LvState.
    std::vector<std::string> sprFlags;
    std::vector<engine::Color> colorFlags;

    int levelPassedReward = 30;
    /// Each frame: the native panel keeps off the road's current node and the avatar on it.
    void KeepNativeOffTheAvatar();
    std::unique_ptr<MapControl> mapControl;
    std::unique_ptr<UIWeekly> uiWeekly;
    /// The mode the screen was last shown in.
    bool isWin = false;

    void ShowUI(bool isWin);
    void HideUI();
    bool IsShown() const;

    void ChangeSizeBG();
    void ChangeFlag();
    void ChangeFlagWin();
    void AnimShowButton(bool isWin);

    /// Whether the daily bonus of today is still to be taken.
    bool CheckDailyBonus() const;
    /// The online reward button's badge, read again from the record.
    void ChangeUIOnlineReward();
    void HideNative();
    void ShowNative();

    /// The look of a level's node and flag from its number alone.
    static LvState GetLvStats(int level);
    /// "time", "special", ... as the flag's label shows it.
    static std::string LvStateName(LvState state);

    // Buttons.
    void ClickClassic();
    void ButtonNextLevel();
    void OnClickWatchAdsWinReward();
    void ClickShop();
    void ClickSetting();
    void ClickWeekly();
    void ClickOnlineReward();
    void ClickDailybonus();
    void ShowLeaderBoard();
    void ClickListLevel();
    void ClickAdventure();

private:
    void BuildNodes(engine::ui::Node& parent);
    engine::ui::Node& AddSideButton(engine::ui::Node& parent, const char* field, const char* sprite,
                                    float y, void (HomeUI::*handler)());
    void SetFlag(engine::ui::Node& image, engine::ui::Node& label);
    void LeaveForNextLevel();
    bool DecideRating();
    void SlideIn(engine::ui::Node& node, engine::Vec3 start, float endX);
    void OnWeeklySlideEnd(bool isWin);
};

}  // namespace boltwise
