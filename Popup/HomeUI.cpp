/*
 * Builds the home screen once and then shows it in one of two forms: the plain one with Play, or
 * the one after a win with Next and an advertisement for extra gems. ShowUI sets the form,
 * AnimShowButton slides in the side buttons the player's level allows, and the button handlers
 * open popups or move on to a level. The gems, level and hearts come from the shared database
 * record, so the methods here mostly display state. Both ways on from a win meet in
 * LeaveForNextLevel.
 */
#include "Popup/HomeUI.h"
#include "Popup/MetaLayout.h"

#include <algorithm>
#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "LeaderBoard/LeaderBoardDataSO.h"
#include "Popup/DiamondEffect.h"
#include "Popup/Earnings.h"
#include "Popup/ItemEffect.h"
#include "Popup/MapControl.h"
#include "Popup/PopupAdventure.h"
#include "Popup/PopupDailyBonus.h"
#include "Popup/PopupDailyReward.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/PopupListLevel.h"
#include "Popup/PopupProfile.h"
#include "Popup/PopupRank.h"
#include "Popup/PopupRating.h"
#include "Popup/PopupRewardLeague.h"
#include "Popup/PopupShop.h"
#include "Popup/PopupWeeklyRun.h"
#include "Popup/UIManager.h"
#include "Popup/UIWeekly.h"
#include "board/GameManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/NodeTweens.h"
#include "game_ads/NativeController.h"

namespace boltwise {

namespace {

// Names the root node and is also the owner under which BuildNodes registers the nodes in the
// directory.
constexpr const char* kOwner = "HomeUI";

// Where the side buttons rest, as distances down from the top of the screen.
constexpr float kShopY = -220;
constexpr float kDailyBonusY = -420;
constexpr float kOnlineRewardY = -620;
constexpr float kRankY = -820;
constexpr float kListLevelY = -1020;
// A side button is 170 wide and placed by its left edge, so at -200 it ends at -30, wholly off the
// screen.
constexpr float kSideStartX = -200;
constexpr float kSideEndX = 60;
// The panels on the right come in from beyond the right edge.
constexpr float kRightStartX = 200;
constexpr float kNativeY = 560;

// The levels from which the side buttons appear.
constexpr int kRewardsLevel = 10;
constexpr int kLeagueLevel = 20;

// Sits on the button's top right corner and starts hidden; the code that knows whether something
// is waiting turns it on.
engine::ui::Node& AddBadge(engine::ui::Node& button, const char* name) {
    engine::ui::Node& badge = button.AddChild(name);
    badge.anchorMin = badge.anchorMax = {1, 1};
    badge.localPosition = {-20, -20, 0};
    badge.size = {50, 50};
    badge.AddImage("ui/badge_red");
    badge.SetActive(false);
    return badge;
}

// Here image is the name of the new node, not a sprite. SetFlag replaces the sprite set below and
// fills in the empty label, and BuildNodes finds that label again by the name passed in.
engine::ui::Node& AddFlag(engine::ui::Node& button, const char* image, const char* label) {
    engine::ui::Node& flag = button.AddChild(image);
    flag.anchorMin = flag.anchorMax = {1, 1};
    flag.localPosition = {-40, 0, 0};
    flag.size = {200, 80};
    flag.AddImage("ui/flag_hard");
    flag.SetActive(false);
    meta::Text(flag, label, "", {0, 0}, {180, 70}, 36);
    return flag;
}

}  // namespace

HomeUI::HomeUI(UIManager& uiManager, engine::ui::Node& parent) : ui(uiManager) {
    // This table and colorFlags are indexed by LvState's number in SetFlag, so a change in the
    // enum's order or length must be made in both. Empty names fill the slots that have no flag
    // picture.
    sprFlags = {"",
                "ui/flag_time",
                "ui/flag_special",
                "ui/flag_hidden",
                "ui/flag_step",
                "ui/flag_hard",
                "",
                "",
                ""};
    colorFlags = {
        engine::Color::White(),   {0.20f, 0.55f, 1.00f, 1}, {1.00f, 0.55f, 0.10f, 1},
        {0.60f, 0.35f, 0.95f, 1}, {0.20f, 0.75f, 0.30f, 1}, {0.95f, 0.20f, 0.20f, 1},
        engine::Color::White(),   engine::Color::White(),   engine::Color::White(),
    };
    BuildNodes(parent);
    ui.services.scheduler.AddUpdate([this](double) { KeepNativeOffTheAvatar(); }, this);
}

// Decides the side by testing the right-hand place, whichever side the panel is on now. That way
// the answer depends on the avatar alone, and the panel does not jump to and fro. Nothing is moved
// while either of the two is hidden.
void HomeUI::KeepNativeOffTheAvatar() {
    if (mapControl == nullptr || mapControl->Player == nullptr ||
        !nativeController->ActiveInHierarchy() || !mapControl->Player->ActiveInHierarchy()) {
        return;
    }
    // The avatar's pin and, under it, the node it stands on with its level.
    engine::ui::Rect avatar = mapControl->Player->CanvasRect();
    // Doubles the box downwards: a pin from 500 to 700 becomes a box from 300 to 700.
    avatar.y -= avatar.height;
    avatar.height *= 2;
    // The panel keeps to the right edge unless the road's current node is there; then it
    // moves to the left edge, where the road's zigzag has no node at that height.
    const bool onRight = nativeController->anchorMin.x > 0.5f;
    const engine::ui::Rect here = nativeController->CanvasRect();
    const engine::ui::Rect screen = root->CanvasRect();
    engine::ui::Rect mirrored = here;
    // Mirrors the panel across the screen's middle. On a screen from 0 to 1080, a 340 wide panel
    // at 740 gives 1080 - 740 - 340 = 0, the left edge.
    mirrored.x = 2 * screen.x + screen.width - here.x - here.width;
    const bool rightIsFree = !avatar.Overlaps(onRight ? here : mirrored);
    if (rightIsFree != onRight) {
        const float side = rightIsFree ? 1.0f : 0.0f;
        // Anchor and pivot change together, so the panel's resting x of 0 means flush with the
        // edge on either side.
        nativeController->anchorMin = nativeController->anchorMax = {side, 0};
        nativeController->pivot = {side, 0};
    }
}

// Callbacks registered under this object capture it and must be gone before its members are.
HomeUI::~HomeUI() {
    ui.services.scheduler.StopAll(this);
}

// Creates the nodes with their places and handlers. What is visible is mostly settled later by
// ShowUI and AnimShowButton, so the positions of the side buttons here are only their resting
// places until a slide sets them anew.
void HomeUI::BuildNodes(engine::ui::Node& parent) {
    root = &parent.AddChild(kOwner);
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};

    BGHome = &root->AddChild("BGHome");
    BGHome->size = {1080, 1920};
    BGHome->AddImage("bg/home");
    BGHome->raycastTarget = false;

    mapControl = std::make_unique<MapControl>(ui, *root);

    btnShop = &AddSideButton(*root, "btnShop", "ui/btn_shop", kShopY, &HomeUI::ClickShop);
    btnDailybonus = &AddSideButton(*root, "btnDailybonus", "ui/btn_daily_bonus", kDailyBonusY,
                                   &HomeUI::ClickDailybonus);
    notiDailybonus = &AddBadge(*btnDailybonus, "notiDailybonus");
    btnOnlineReward = &AddSideButton(*root, "btnOnlineReward", "ui/btn_online_reward",
                                     kOnlineRewardY, &HomeUI::ClickOnlineReward);
    notiOnlineReward = &AddBadge(*btnOnlineReward, "notiOnlineReward");
    btnRank = &AddSideButton(*root, "btnRank", "ui/btn_rank", kRankY, &HomeUI::ShowLeaderBoard);
    btnListLevel = &AddSideButton(*root, "btnListLevel", "ui/btn_list_level", kListLevelY,
                                  &HomeUI::ClickListLevel);

    btnSetting = &root->AddChild("btnSetting");
    btnSetting->anchorMin = btnSetting->anchorMax = {1, 1};
    btnSetting->localPosition = {-100, -220, 0};
    btnSetting->size = {150, 150};
    btnSetting->AddImage("ui/btn_profile");
    btnSetting->raycastTarget = true;
    btnSetting->AddButton([this] { ClickSetting(); });

    // The widget places itself around this point, near the right edge below the top bar.
    weeklyParent = &root->AddChild("weeklyParent");
    weeklyParent->anchorMin = weeklyParent->anchorMax = {1, 1};
    weeklyParent->localPosition = {-200, 0, 0};
    uiWeekly = std::make_unique<UIWeekly>(ui, *weeklyParent);
    engine::ui::Node& weeklyTap = *uiWeekly->root;
    weeklyTap.raycastTarget = true;
    // The widget may have brought a button of its own; a handler is added only if it has none.
    if (weeklyTap.GetButton() == nullptr) {
        weeklyTap.AddButton([this] { ClickWeekly(); });
    }

    nativeController = &root->AddChild("nativeController");
    nativeController->anchorMin = nativeController->anchorMax = {1, 0};
    nativeController->pivot = {1, 0};
    nativeController->localPosition = {0, kNativeY, 0};
    nativeController->size = {340, 340};
    nativeController->AddImage("ui/native_frame");
    nativeAd = &nativeController->AddChild("nativeAd");
    nativeAd->anchorMin = {0, 0};
    nativeAd->anchorMax = {1, 1};
    // The anchors stretch this node over the frame, so a negative size is an inset: 320 of the
    // frame's 340, which leaves a border of 10 on each side.
    nativeAd->size = {-20, -20};
    nativeAd->AddImage("ads/native_ad");

    objBtnPlay = &root->AddChild("objBtnPlay");
    objBtnPlay->anchorMin = objBtnPlay->anchorMax = {0.5f, 0};
    objBtnPlay->localPosition = {0, 220, 0};
    objBtnPlay->size = {560, 190};
    objBtnPlay->AddImage("ui/btn_green");
    objBtnPlay->raycastTarget = true;
    meta::Text(*objBtnPlay, "txtPlay", "Play", {0, 0}, {500, 150}, 80);
    objBtnPlay->AddButton([this] { ClickClassic(); });
    ImgFlag = &AddFlag(*objBtnPlay, "ImgFlag", "txtFlag");
    txtFlag = ImgFlag->Find("txtFlag");

    // Takes the same place and size as Play, so the two must not be active together; ShowUI
    // switches between them.
    objBtnNext = &root->AddChild("objBtnNext");
    objBtnNext->anchorMin = objBtnNext->anchorMax = {0.5f, 0};
    objBtnNext->localPosition = {0, 220, 0};
    objBtnNext->size = {560, 190};
    objBtnNext->AddImage("ui/btn_green");
    objBtnNext->raycastTarget = true;
    meta::Text(*objBtnNext, "txtNext", "Next", {0, 0}, {500, 150}, 80);
    objBtnNext->AddButton([this] { ButtonNextLevel(); });
    ImgFlagNext = &AddFlag(*objBtnNext, "ImgFlagNext", "txtFlagNext");
    txtFlagNext = ImgFlagNext->Find("txtFlagNext");
    objBtnNext->SetActive(false);

    objBtnAds = &root->AddChild("objBtnAds");
    objBtnAds->anchorMin = objBtnAds->anchorMax = {0.5f, 0};
    objBtnAds->localPosition = {0, 430, 0};
    objBtnAds->size = {440, 150};
    objBtnAds->AddImage("ui/btn_yellow");
    objBtnAds->raycastTarget = true;
    engine::ui::Node& adIcon = objBtnAds->AddChild("iconAds");
    adIcon.localPosition = {-150, 0, 0};
    adIcon.size = {90, 90};
    adIcon.AddImage("icons/ads");
    txtBtnAds = &meta::Text(*objBtnAds, "txtBtnAds", "", {10, 0}, {200, 100}, 60);
    engine::ui::Node& gemIcon = objBtnAds->AddChild("iconGem");
    gemIcon.localPosition = {150, 0, 0};
    gemIcon.size = {90, 90};
    gemIcon.AddImage("icons/gem");
    objBtnAds->AddButton([this] { OnClickWatchAdsWinReward(); });
    objBtnAds->SetActive(false);

    // The adventure: bottom left, clear of Play and of the extra-gems button.
    btnAdventure = &root->AddChild("btnAdventure");
    btnAdventure->anchorMin = btnAdventure->anchorMax = {0, 0};
    btnAdventure->localPosition = {140, 420, 0};
    btnAdventure->size = {190, 190};
    btnAdventure->AddImage("ui/btn_adventure");
    btnAdventure->raycastTarget = true;
    btnAdventure->AddButton([this] { ClickAdventure(); });
    txtAdventure = &meta::Text(*btnAdventure, "txtAdventure", "", {0, -115}, {300, 60}, 38);
    // Hidden until the adventure popup, if there is one, refreshes it from ShowUI.
    btnAdventure->SetActive(false);

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "btnAdventure", *btnAdventure);
    directory.Add(kOwner, "txtAdventure", *txtAdventure);
    directory.Add(kOwner, "root", *root);
    directory.Add(kOwner, "BGHome", *BGHome);
    directory.Add(kOwner, "btnShop", *btnShop);
    directory.Add(kOwner, "btnOnlineReward", *btnOnlineReward);
    directory.Add(kOwner, "notiOnlineReward", *notiOnlineReward);
    directory.Add(kOwner, "btnDailybonus", *btnDailybonus);
    directory.Add(kOwner, "notiDailybonus", *notiDailybonus);
    directory.Add(kOwner, "btnRank", *btnRank);
    directory.Add(kOwner, "btnListLevel", *btnListLevel);
    // This button and the weekly widget are registered under their handlers' names, not their
    // fields' names, so a lookup must ask for ClickSetting and ClickWeekly.
    directory.Add(kOwner, "ClickSetting", *btnSetting);
    directory.Add(kOwner, "ClickWeekly", weeklyTap);
    directory.Add(kOwner, "nativeController", *nativeController);
    directory.Add(kOwner, "nativeAd", *nativeAd);
    directory.Add(kOwner, "objBtnPlay", *objBtnPlay);
    directory.Add(kOwner, "ImgFlag", *ImgFlag);
    directory.Add(kOwner, "txtFlag", *txtFlag);
    directory.Add(kOwner, "objBtnNext", *objBtnNext);
    directory.Add(kOwner, "ImgFlagNext", *ImgFlagNext);
    directory.Add(kOwner, "txtFlagNext", *txtFlagNext);
    directory.Add(kOwner, "objBtnAds", *objBtnAds);
    directory.Add(kOwner, "txtBtnAds", *txtBtnAds);
}

// The pivot lies on the button's left edge, which lets kSideStartX and kSideEndX be read as edge
// positions. The member pointer lets one helper serve all side buttons; each stays hidden until
// SlideIn activates it.
engine::ui::Node& HomeUI::AddSideButton(engine::ui::Node& parent, const char* field,
                                        const char* sprite, float y, void (HomeUI::*handler)()) {
    engine::ui::Node& button = parent.AddChild(field);
    button.anchorMin = button.anchorMax = {0, 1};
    button.pivot = {0, 0.5f};
    button.localPosition = {kSideEndX, y, 0};
    button.size = {170, 170};
    button.AddImage(sprite);
    button.raycastTarget = true;
    button.AddButton([this, handler] { (this->*handler)(); });
    button.SetActive(false);
    return button;
}

// Sets up what both forms share first, then splits. The plain form plays its slides at once and
// may open a stored offer. The win form starts the gem flight and the map's win run, and leaves
// the side buttons for a later AnimShowButton call.
void HomeUI::ShowUI(bool win) {
    isWin = win;
    root->SetActive(true);
    // These come back through AnimShowButton, which chooses them by level.
    for (engine::ui::Node* side : {btnShop, btnOnlineReward, btnDailybonus, btnRank}) {
        side->SetActive(false);
    }
    ChangeSizeBG();
    ChangeFlag();
    if (!win) {
        // A weekly point the home screen after its win had no time to show is simply there.
        ui.database.database.pending.weeklyPoint = false;
    }
    uiWeekly->LoadUIStart();
    if (ui.popupAdventure) {
        ui.popupAdventure->RefreshHomeButton();
    }
    nativeController->SetActive(true);

    if (!win) {
        objBtnPlay->SetActive(true);
        objBtnNext->SetActive(false);
        objBtnAds->SetActive(false);
        AnimShowButton(false);
        mapControl->LoadMap(false);
        // A chest or theme offer earned before a quit, or left for the player who went on
        // before the avatar landed, is offered once the player is back home.
        if (ui.earnings) {
            ui.earnings->OfferNext();
        }
        return;
    }
    objBtnPlay->SetActive(false);
    objBtnNext->SetActive(true);
    objBtnAds->SetActive(true);
    // The Next flag waits for the avatar to land on the new level.
    ImgFlagNext->SetActive(false);
    // Drawn once per win and kept, so the amount on the button is the amount
    // OnClickWatchAdsWinReward pays out.
    levelPassedReward = 10 * ui.services.random.Range(3, 6);
    txtBtnAds->GetLabel()->text = "+" + std::to_string(levelPassedReward);
    // The win's gems were credited when the level was won; the home screen only shows them.
    if (ui.diamondEffect) {
        ui.diamondEffect->StartFlyDiamond(kWinGems);
    }
    mapControl->LoadMap(true);
}

void HomeUI::HideUI() {
    ui.services.scheduler.StopAll(this);
    mapControl->Stop();
    root->SetActive(false);
}

bool HomeUI::IsShown() const {
    return root->ActiveInHierarchy();
}

// Scales the 1080 x 1920 picture evenly by the larger of two ratios, so it covers screens both
// wider and taller than its own shape. A 1080 x 2400 screen gives 0.8 and 1.25, so the picture
// becomes 1350 x 2400: the sides are cropped and no gap is left.
void HomeUI::ChangeSizeBG() {
    const engine::Vec2 screen = ui.services.canvas.ScreenSize();
    // Both sizes are used as divisors below; without a real screen size the picture keeps its last
    // size.
    if (screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const float w = screen.x;
    const float h = screen.y;
    const float s = std::max((w / h) * 1920.0f / 1080.0f, (h / w) * 1080.0f / 1920.0f);
    BGHome->size = {s * 1080.0f, s * 1920.0f};
}

void HomeUI::ChangeFlag() {
    SetFlag(*ImgFlag, *txtFlag);
}

// The same flag on the Next button. It is separate from ChangeFlag because ShowUI keeps this one
// hidden until the avatar has landed.
void HomeUI::ChangeFlagWin() {
    SetFlag(*ImgFlagNext, *txtFlagNext);
}

void HomeUI::SetFlag(engine::ui::Node& image, engine::ui::Node& label) {
    // Reads the level in the record, which after a win is the one about to be played.
    const LvState state = GetLvStats(ui.database.database.level);
    if (state == LvState::normal || state == LvState::chest || state == LvState::backgroud) {
        image.SetActive(false);
        return;
    }
    // The enum's value is the index into both tables, so they need an entry for any state that
    // gets past the test above.
    const auto slot = static_cast<std::size_t>(state);
    image.SetActive(true);
    image.GetImage()->sprite = sprFlags[slot];
    label.GetLabel()->text = LvStateName(state);
    label.GetLabel()->color = colorFlags[slot];
}

// Slides in whatever the current level has unlocked and hides the rest, refreshing the badges on
// the way. The flag win is not used for the buttons; it only travels to OnWeeklySlideEnd, which
// runs when the weekly widget has arrived.
void HomeUI::AnimShowButton(bool win) {
    const int level = ui.database.database.level;
    SlideIn(*btnShop, {kSideStartX, kShopY, 0}, kSideEndX);
    // The level list closes up under the side buttons the player has so far.
    const float listY =
        level >= kLeagueLevel ? kListLevelY : (level >= kRewardsLevel ? kRankY : kDailyBonusY);
    SlideIn(*btnListLevel, {kSideStartX, listY, 0}, kSideEndX);
    if (level >= kRewardsLevel) {
        SlideIn(*btnOnlineReward, {kSideStartX, kOnlineRewardY, 0}, kSideEndX);
        notiOnlineReward->SetActive(ui.database.CheckCanGetRewardOnline());
        SlideIn(*btnDailybonus, {kSideStartX, kDailyBonusY, 0}, kSideEndX);
        notiDailybonus->SetActive(ui.database.CheckNotiDailyBonus());
    } else {
        btnOnlineReward->SetActive(false);
        btnDailybonus->SetActive(false);
    }
    if (level >= kLeagueLevel) {
        SlideIn(*btnRank, {kSideStartX, kRankY, 0}, kSideEndX);
        if (LeaderBoardDataSO* league = ui.leaderBoardData.get()) {
            // The league's data is verified before CanReward is asked. The popup then needs three
            // things: a time left below 0, a reward to give, and the popup itself.
            league->VerifyData();
            if (ui.database.GetTimeEndLeaderBoard() < 0 && league->CanReward() &&
                ui.popupRewardLeague) {
                ui.popupRewardLeague->ShowPopup();
            }
        }
    } else {
        btnRank->SetActive(false);
    }
    // ShowUI has switched the panel on by now, so it must be hidden again here when no banner may
    // be shown.
    if (ui.services.ads.CanShowBanner()) {
        SlideIn(*nativeController, {kRightStartX, nativeController->localPosition.y, 0}, 0);
    } else {
        nativeController->SetActive(false);
    }
    // The widget decides for itself whether it shows (from level 11); the slide only moves
    // it, and its end is when the after-win step comes.
    engine::ui::Node& weekly = *uiWeekly->root;
    auto& tweens = ui.services.tweens;
    // An earlier slide is dropped before the new start is set, or it could go on moving the
    // widget. Only x changes; the height stays as the widget chose it.
    tweens.Kill(&weekly);
    weekly.localPosition.x = kRightStartX;
    engine::ui::MoveLocal(tweens, weekly, {0, weekly.localPosition.y, weekly.localPosition.z},
                          kSlideTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, win] { OnWeeklySlideEnd(win); });
}

// Moves the node along x only, from start to endX at start's height. Killing the old tween first
// lets the method be called again in the middle of a slide.
void HomeUI::SlideIn(engine::ui::Node& node, engine::Vec3 start, float endX) {
    auto& tweens = ui.services.tweens;
    tweens.Kill(&node);
    node.SetActive(true);
    node.localPosition = start;
    engine::ui::MoveLocal(tweens, node, {endX, start.y, start.z}, kSlideTime)
        .SetEase(engine::Ease::Linear);
}

// After a win the weekly widget takes its step first, then the cups fly to the rank button. They
// need the same level as that button, so AnimShowButton has already made their target active.
void HomeUI::OnWeeklySlideEnd(bool win) {
    if (!win) {
        return;
    }
    uiWeekly->LoadUIAfterWin();
    if (ui.database.database.level >= kLeagueLevel && ui.particleImage) {
        // The flying icons' space is centred on the screen.
        ui.particleImage->StartFlyCup({0, 0, 0}, *btnRank);
    }
}

// The bonus is ready from the stored moment on, that moment included. The badge does not use this
// test; it asks the database's CheckNotiDailyBonus.
bool HomeUI::CheckDailyBonus() const {
    const std::int64_t now = DateTimeUtil::ToLong(ui.services.clock.UtcNow());
    return now >= ui.database.database.nextDayGetBonus;
}

// Brings the badge up to date without playing the slides again.
void HomeUI::ChangeUIOnlineReward() {
    notiOnlineReward->SetActive(ui.database.CheckCanGetRewardOnline());
}

// Hides the advertisement but leaves its frame in place. ShowNative undoes it, and both do nothing
// while banners may not be shown, so neither changes a panel that AnimShowButton has hidden.
void HomeUI::HideNative() {
    if (ui.services.ads.CanShowBanner()) {
        nativeAd->SetActive(false);
        // The controller is optional; without one only the node is switched.
        if (native != nullptr) {
            native->Hide();
        }
    }
}

void HomeUI::ShowNative() {
    if (ui.services.ads.CanShowBanner()) {
        nativeAd->SetActive(true);
        if (native != nullptr) {
            native->Unhide();
        }
    }
}

LvState HomeUI::GetLvStats(int level) {
    return LvStateOfLevel(level);
}

// The returned word is shown to the player as the flag's text by SetFlag, so a change here changes
// the screen.
std::string HomeUI::LvStateName(LvState state) {
    switch (state) {
        case LvState::normal:
            return "normal";
        case LvState::time:
            return "time";
        case LvState::special:
            return "special";
        case LvState::hidden:
            return "hidden";
        case LvState::step:
            return "step";
        case LvState::hard:
            return "hard";
        case LvState::win:
            return "win";
        case LvState::chest:
            return "chest";
        case LvState::backgroud:
            return "backgroud";
    }
    // Reached only by a value outside the listed states, as the switch has no default.
    return {};
}

void HomeUI::ClickClassic() {
    ui.soundManager.PlayButton();
    // Without a heart the player gets the heart popup instead of a level, and the home screen
    // stays as it is.
    if (ui.database.database.countHeart <= 0) {
        ui.popupGetMoreHeart->ShowPopup();
        return;
    }
    if (ui.manager) {
        ui.manager->Startlevel();
    }
}

void HomeUI::ButtonNextLevel() {
    ui.soundManager.PlayButton();
    // The heart test is made here because LeaveForNextLevel has none of its own.
    if (ui.database.database.countHeart <= 0) {
        ui.popupGetMoreHeart->ShowPopup();
        return;
    }
    LeaveForNextLevel();
}

// The shared way on to the next level, used by the Next button and by the wait after a win
// advertisement. The mask goes up before the screen is hidden, so it covers the change. The rating
// is decided before ActionNextLevel because DecideRating looks at the manager's current level.
void HomeUI::LeaveForNextLevel() {
    if (ui.goMask) {
        ui.goMask->SetActive(true);
    }
    ui.HidePoup(*this);
    const bool canShowRate = DecideRating();
    ui.ActionNextLevel(canShowRate);
}

// More than a question: a true answer also moves the next rating on by kLevelsBetweenRating, so
// call it once per move to a new level. It takes a player who has not rated, a level that is due
// and a plain level; having no manager counts as plain.
bool HomeUI::DecideRating() {
    const bool plainLevel =
        ui.manager == nullptr || ui.manager->currentLevel.typeLevel == TypeLevel::None;
    if (ui.services.store.GetInt(PopupRating::RATED) != 0 || !ui.database.CheckLevelRate() ||
        !plainLevel) {
        return false;
    }
    ui.database.AddLevelRate(kLevelsBetweenRating);
    return true;
}

void HomeUI::OnClickWatchAdsWinReward() {
    ui.soundManager.PlayButton();
    ui.services.ads.ShowRewarded(
        {},
        [this] {
            // One reward per win: a second ad started in the wait before the next level, or a
            // reward reported after the player went on, finds the offer gone.
            if (!IsShown() || !objBtnAds->IsActiveSelf()) {
                return;
            }
            // Hiding the button is what marks the offer as taken: a second callback then fails the
            // test above. It must therefore come before the gems are given.
            objBtnAds->SetActive(false);
            ui.SetMaskShown(true);
            ui.GetGem("reward_win", levelPassedReward);
            // The wait belongs to this object, so HideUI cancels it along with the other work
            // scheduled here.
            ui.services.scheduler.RunAfter(
                kDelayAfterWinReward, [this] { LeaveForNextLevel(); }, this);
        },
        "ra_end_game");
}

void HomeUI::ClickAdventure() {
    ui.soundManager.PlayButton();
    ui.popupAdventure->OpenFromHome();
}

void HomeUI::ClickShop() {
    ui.soundManager.PlayButton();
    ui.popupShop->ShowPopup();
    // Asked for after the popup has been opened. The profile, weekly and online reward buttons
    // follow the same order.
    ui.services.ads.ShowCollapsibleBanner();
}

void HomeUI::ClickListLevel() {
    ui.soundManager.PlayButton();
    ui.popupListLevel->ButtonListLevel();
}

void HomeUI::ClickSetting() {
    ui.soundManager.PlayButton();
    ui.popupProfile->ShowPopup();
    ui.services.ads.ShowCollapsibleBanner();
}

void HomeUI::ClickWeekly() {
    ui.popupWeeklyRun->ShowPopup();
    ui.services.ads.ShowCollapsibleBanner();
}

void HomeUI::ClickOnlineReward() {
    ui.soundManager.PlayButton();
    ui.popupDailyReward->OpenPopup();
    ui.services.ads.ShowCollapsibleBanner();
}

void HomeUI::ClickDailybonus() {
    ui.soundManager.PlayButton();
    // Cleared as soon as the popup is opened, whether or not a bonus is taken; the next
    // AnimShowButton sets it again from the database.
    notiDailybonus->SetActive(false);
    ui.popupDailyBonus->ShowPopup();
}

// The rank popup opens only for a player with a name. Without one the profile popup opens instead,
// and this method does not go on to the ranks afterwards, so the button has to be pressed again.
void HomeUI::ShowLeaderBoard() {
    if (ui.database.database.userName.empty()) {
        ui.popupProfile->ShowPopup();
    } else {
        ui.popupRank->ShowPopup();
    }
}

}  // namespace boltwise
