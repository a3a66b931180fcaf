/*
 * Builds the settings panel and ties its switches to where each setting is kept. Sound, music,
 * vibration and less motion live in the saved record, the colour-blind choice in the key-value
 * store. ShowPopup opens the view and calls Refresh, which redraws the switches from those two
 * sources, and each switch handler changes its setting and redraws its own pair. The lower buttons
 * leave for home, replay or shop, each closing this view on the way.
 */
#include "Popup/PopupSetting.h"

#include "Popup/PlayLayout.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupReplay.h"
#include "Popup/PopupShop.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupSetting";

// The base class needs the root before the constructor body runs, so the frame is built in a
// function called from the initialiser list.
engine::ui::Node& MakeRoot(engine::ui::Node& parent) {
    return *layout::Frame(parent, "PopupSetting", {920, 1300}).root;
}

}  // namespace

PopupSetting::PopupSetting(UIManager& ui_, engine::ui::Node& parent)
    : PopupView("PopupSetting", MakeRoot(parent)), ui(ui_) {
    using namespace layout;
    auto& directory = ui.services.directory;
    // The frame supplies this panel. Everything below is attached to it, so the name must match
    // the one layout::Frame gives.
    objPopup = Root().Find("objPopup");
    directory.Add(kOwner, "objPopup", *objPopup);
    Text(*objPopup, "txtTitle", "Settings", {0.5f, 1}, {0, -90}, {700, 110}, 72);
    engine::ui::Node& close = Press(*objPopup, "btnClose", "ui/btn_close", {1, 1}, {-60, -60},
                                    {110, 110}, [this] { ClosePopup(); });
    directory.Add(kOwner, "ClosePopup", close);

    // The hidden spot: the title's corner, where nobody taps by chance five times.
    engine::ui::Node& cheat = Place(*objPopup, "btnCheat", {0, 1}, {80, -80}, {140, 140});
    cheat.raycastTarget = true;
    cheat.AddButton([this] { ClickCheat(); });
    directory.Add(kOwner, "ClickCheat", cheat);

    // Rows are 120 high and their y values go down by 120, from 420 to -60, so they meet without
    // overlapping. A new row needs the same step, and the name field at -190 leaves no room for
    // one below.
    AddToggle(*objPopup, "Sound", 420, "ButtonSoundOnOff", &PopupSetting::ButtonSoundOnOff,
              &soundON, &soundOFF, "soundON", "soundOFF");
    AddToggle(*objPopup, "Music", 300, "ButtonMusicOnOff", &PopupSetting::ButtonMusicOnOff,
              &musicON, &musicOFF, "musicON", "musicOFF");
    AddToggle(*objPopup, "Vibration", 180, "ButtonHapticOnOff", &PopupSetting::ButtonHapticOnOff,
              &happticON, &happticOFF, "happticON", "happticOFF");
    AddToggle(*objPopup, "Colour-blind", 60, "ButtonColorBlindOnOff",
              &PopupSetting::ButtonColorBlindOnOff, &colorBlindON, &colorBlindOFF, "colorBlindON",
              "colorBlindOFF");
    AddToggle(*objPopup, "Less motion", -60, "ButtonReducedMotionOnOff",
              &PopupSetting::ButtonReducedMotionOnOff, &reducedMotionON, &reducedMotionOFF,
              "reducedMotionON", "reducedMotionOFF");

    engine::ui::Node& name =
        Picture(*objPopup, "nameField", "ui/input_field", {0.5f, 0.5f}, {60, -190}, {560, 100});
    // Lets the picture stretch to the full 560 by 100 of the field instead of keeping its own
    // proportions.
    name.GetImage()->preserveAspect = false;
    inputField = &Text(name, "inputField", "", {0.5f, 0.5f}, {0, 0}, {520, 90}, 40);
    inputField->raycastTarget = true;
    inputField->AddButton([this] { ChangeName(); });
    // A placeholder flag. Refresh replaces it once the record has a user name.
    imgFlag = &Picture(*objPopup, "imgFlag", spriteAtlasFlag + "/us", {0.5f, 0.5f}, {-300, -190},
                       {110, 80});
    directory.Add(kOwner, "inputField", *inputField);
    directory.Add(kOwner, "imgFlag", *imgFlag);

    engine::ui::Node& home = Press(*objPopup, "btnHome", "ui/btn_blue", {0.5f, 0}, {-210, 330},
                                   {380, 130}, [this] { Continue(); });
    Text(home, "txtHome", "Home", {0.5f, 0.5f}, {0, 0}, {300, 90}, 50);
    notiHome = &Picture(home, "notiHome", "ui/noti_dot", {1, 1}, {-15, -15}, {44, 44});
    // Off until ShowPopup has checked whether a reward is waiting.
    notiHome->SetActive(false);
    engine::ui::Node& retry = Press(*objPopup, "btnRetry", "ui/btn_orange", {0.5f, 0}, {210, 330},
                                    {380, 130}, [this] { Retry(); });
    Text(retry, "txtRetry", "Retry", {0.5f, 0.5f}, {0, 0}, {300, 90}, 50);
    engine::ui::Node& shop = Press(*objPopup, "btnShop", "ui/btn_purple", {0.5f, 0}, {0, 170},
                                   {600, 120}, [this] { ClickShop(); });
    Text(shop, "txtShop", "Shop", {0.5f, 0.5f}, {0, 0}, {400, 90}, 50);
    txtVersion = &Text(*objPopup, "txtVersion", "", {0.5f, 0}, {0, 60}, {700, 60}, 30,
                       engine::Color{1, 1, 1, 0.6f});
    directory.Add(kOwner, "Continue", home);
    directory.Add(kOwner, "notiHome", *notiHome);
    directory.Add(kOwner, "Retry", retry);
    directory.Add(kOwner, "ClickShop", shop);
    directory.Add(kOwner, "txtVersion", *txtVersion);
}

// Builds one labelled row with a switch. The two state pictures lie on top of each other, and
// their addresses are written through on and off into the members that ShowToggle later uses. The
// handler name serves both as the switch's node name and as its directory key, so it must be
// unique in this popup.
engine::ui::Node& PopupSetting::AddToggle(engine::ui::Node& panel, const char* label, float y,
                                          const char* handler, void (PopupSetting::*click)(),
                                          engine::ui::Node** on, engine::ui::Node** off,
                                          const char* onName, const char* offName) {
    using namespace layout;
    engine::ui::Node& row =
        Place(panel, std::string(label) + "Row", {0.5f, 0.5f}, {0, y}, {760, 120});
    Text(row, "txtLabel", label, {0, 0.5f}, {190, 0}, {360, 90}, 50).GetLabel()->align =
        engine::ui::TextAlign::Left;
    // The member pointer is captured by value, because the tap comes long after this function has
    // returned.
    engine::ui::Node& toggle = Press(row, handler, "ui/toggle_frame", {1, 0.5f}, {-110, 0},
                                     {200, 100}, [this, click] { (this->*click)(); });
    *on = &Picture(toggle, onName, "ui/toggle_on", {0.5f, 0.5f}, {0, 0}, {200, 100});
    *off = &Picture(toggle, offName, "ui/toggle_off", {0.5f, 0.5f}, {0, 0}, {200, 100});
    ui.services.directory.Add(kOwner, handler, toggle);
    // These entries read the pictures back through on and off, so they must follow the two
    // assignments above.
    ui.services.directory.Add(kOwner, onName, **on);
    ui.services.directory.Add(kOwner, offName, **off);
    return toggle;
}

// One value drives both pictures, so exactly one of them is active after each call.
void PopupSetting::ShowToggle(engine::ui::Node& on, engine::ui::Node& off, bool value) {
    on.SetActive(value);
    off.SetActive(!value);
}

// Copies settings to the screen and changes none of them, so it can be called at any time after
// construction.
void PopupSetting::Refresh() {
    const GameData& record = ui.database.database;
    ShowToggle(*soundON, *soundOFF, record.sound);
    ShowToggle(*happticON, *happticOFF, record.haptic);
    ShowToggle(*musicON, *musicOFF, record.music);
    ShowToggle(*colorBlindON, *colorBlindOFF, ColorBlind(ui.services.store));
    ShowToggle(*reducedMotionON, *reducedMotionOFF, record.reducedMotion);
    txtVersion->GetLabel()->text = "VERSION - " + ui.services.device.AppVersion();
    // With no name in the record, the field and flag keep what they showed before.
    if (!record.userName.empty()) {
        inputField->GetLabel()->text = record.userName;
        imgFlag->GetImage()->sprite = spriteAtlasFlag + "/" + record.Flag;
    }
}

void PopupSetting::ShowPopup() {
    ui.ShowPopup(*this);
    Refresh();
    // The dot on Home tells that an online reward or the daily bonus can be collected there. It is
    // worked out at opening and is not updated while the popup stays open.
    notiHome->SetActive(ui.database.CheckCanGetRewardOnline() || ui.database.CheckNotiDailyBonus());
}

void PopupSetting::ClosePopup() {
    ui.uiPlaying->HideNoMove();
    ui.HidePoup(*this);
}

// Leaves the level for the home screen.
void PopupSetting::Continue() {
    ui.ShowUIHome();
    ui.uiPlaying->HideNoMove();
    if (ui.manager != nullptr) {
        // The level is saved before it is reset, since the reset would otherwise discard the state
        // to be saved. With no manager there is no level to handle, and the popup just closes.
        ui.manager->SaveDataLevel();
        ui.manager->ResetLevel();
    }
    ui.HidePoup(*this);
}

// The replay popup takes over from this one, which is closed by SetOpen and not through
// ui.HidePoup. ClickShop closes itself the same way.
void PopupSetting::Retry() {
    ui.popupReplay->ShowPopup();
    SetOpen(false);
}

void PopupSetting::ClickShop() {
    SetOpen(false);
    ui.popupShop->ShowPopup();
}

// The sound manager gets the opposite of the recorded value, and the switch is then drawn from the
// record again. It thus shows what SoundOnOff left there, not what was asked for. Vibration and
// music work alike.
void PopupSetting::ButtonSoundOnOff() {
    ui.soundManager.SoundOnOff(!ui.database.database.sound);
    ShowToggle(*soundON, *soundOFF, ui.database.database.sound);
}

void PopupSetting::ButtonHapticOnOff() {
    ui.soundManager.HapticOnOff(!ui.database.database.haptic);
    ShowToggle(*happticON, *happticOFF, ui.database.database.haptic);
}

void PopupSetting::ButtonMusicOnOff() {
    ui.soundManager.MusicOnOff(!ui.database.database.music);
    ShowToggle(*musicON, *musicOFF, ui.database.database.music);
}

// A key that was never written reads as 0, so the colour-blind setting starts off. A value other
// than 0 counts as on.
bool PopupSetting::ColorBlind(const engine::KeyValueStore& store) {
    return store.GetInt(kColorBlindKey, 0) != 0;
}

void PopupSetting::ButtonColorBlindOnOff() {
    // Taken from the store and not from the switch. If it holds 0, wanted is true and 1 is
    // written; should that write fail, the store still gives 0 and the switch stays off.
    const bool wanted = !ColorBlind(ui.services.store);
    const auto written = ui.services.store.SetInt(kColorBlindKey, wanted ? 1 : 0);
    if (!written) {
        engine::Log::Error("PopupSetting: could not store " + std::string(kColorBlindKey) + ": " +
                           written.error());
    }
    // The switch shows what the store holds, so a failed write does not pretend.
    ShowToggle(*colorBlindON, *colorBlindOFF, ColorBlind(ui.services.store));
}

// Flips the record itself and passes the new value to the tweens at once, so the setting works
// without a restart. Nothing is committed here, so the change reaches storage with a later save.
void PopupSetting::ButtonReducedMotionOnOff() {
    GameData& record = ui.database.database;
    record.reducedMotion = !record.reducedMotion;
    ui.services.tweens.SetReducedMotion(record.reducedMotion);
    ShowToggle(*reducedMotionON, *reducedMotionOFF, record.reducedMotion);
}

void PopupSetting::ChangeName() {
    // Takes the label's text as it stands, with no trimming or length check. It goes into the
    // record in memory and is not committed here.
    ui.database.database.userName = inputField->GetLabel()->text;
}

// Counts taps on the hidden spot. Those before the kCheatTaps-th just add to the count, and the
// one that reaches it goes on.
void PopupSetting::ClickCheat() {
    ++countClick;
    if (countClick < kCheatTaps) {
        return;
    }
    // Starting again from zero means the next request needs a full run of taps.
    countClick = 0;
    const auto written = ui.services.store.SetInt(kCheatKey, 1);
    if (!written) {
        engine::Log::Error("PopupSetting: could not store " + std::string(kCheatKey) + ": " +
                           written.error());
    }
    // Set even when the write above failed, so the request still holds for this session. The
    // stored key is what can outlast it.
    cheatPanelRequested = true;
    engine::Log::Info("PopupSetting: the developer panel was asked for");
}

}  // namespace boltwise
