/*
 * Lets the player type a name and pick a country flag, writing both straight into the shared game
 * record as they change. The constructor builds the name field and the flag cells, keeping the
 * cells in flagItems in the order of flagNames. ShowPopup copies the record into the controls;
 * after that ChangeName and SelectFlag carry edits the other way. There is no confirm step, so
 * closing has nothing to commit or undo.
 */
#include "Popup/PopupProfile.h"

#include <cstddef>
#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupProfile";
constexpr int kPerRow = 4;
}  // namespace

PopupProfile::PopupProfile(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {920, 1400});
    meta::Text(*objPopup, "txtTitle", "PROFILE", {0, 610}, {700, 110}, 68);
    iconFlag = &meta::Picture(*objPopup, "iconFlag", FlagSprite("us"), {-300, 430}, {150, 100});
    inputField = &meta::Picture(*objPopup, "inputField", "ui/input", {90, 430}, {560, 110});
    inputField->AddLabel("").fontSize = 44;
    inputField->AddTextInput([this](const std::string& text) { ChangeName(text); }).placeholder =
        "Your name";
    objFlags = &meta::Place(*objPopup, "objFlags", {0, -120}, {840, 900});
    objFlags->clipChildren = true;
    // Cells run left to right, kPerRow to a row, around the grid's centre. Index 5 gives row 1 and
    // column 1, so x is -315 + 210 = -105 and y is 375 - 150 = 225. The 24 codes fill six rows,
    // down to y -375; a seventh row would land at -525, outside the grid's 900 units of height.
    for (std::size_t i = 0; i < flagNames.size(); ++i) {
        const int row = static_cast<int>(i) / kPerRow;
        const int column = static_cast<int>(i) % kPerRow;
        FlagItem item;
        item.index = static_cast<int>(i);
        item.root = &meta::Press(*objFlags, "flagItem" + std::to_string(i), "ui/flag_cell",
                                 {-315.0f + 210.0f * static_cast<float>(column),
                                  375.0f - 150.0f * static_cast<float>(row)},
                                 {190, 130}, [this, i] { SelectFlag(static_cast<int>(i)); });
        item.iconFlag =
            &meta::Picture(*item.root, "iconFlag", FlagSprite(flagNames[i]), {0, 0}, {150, 100});
        item.iconSlected =
            &meta::Picture(*item.root, "iconSlected", "ui/flag_selected", {0, 0}, {190, 130});
        item.iconSlected->SetActive(false);
        flagItems.push_back(item);
    }
    btnClose = &meta::CloseButton(*objPopup, [this] { HidePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "inputField", *inputField);
    directory.Add(kOwner, "iconFlag", *iconFlag);
    for (const FlagItem& item : flagItems) {
        // Pressable nodes are registered under the name of the method they run, here SelectFlag0
        // to SelectFlag23, so the key follows the cell's index.
        directory.Add(kOwner, "SelectFlag" + std::to_string(item.index), *item.root);
    }
    directory.Add(kOwner, "HidePopup", *btnClose);
}

PopupProfile::~PopupProfile() = default;

void PopupProfile::ShowPopup() {
    ui.ShowPopup(*this);
    const GameData& record = ui.database.database;
    // Without a stored name, the field and the large flag keep what they already show: after
    // construction, an empty label and the us flag.
    if (!record.userName.empty()) {
        inputField->GetLabel()->text = record.userName;
        iconFlag->GetImage()->sprite = FlagSprite(record.Flag);
    }
    for (const FlagItem& item : flagItems) {
        const std::string& code = flagNames[static_cast<std::size_t>(item.index)];
        item.iconFlag->GetImage()->sprite = FlagSprite(code);
        // The codes are distinct, so at most one cell is marked; a stored code that is not in
        // flagNames leaves them all unmarked.
        item.iconSlected->SetActive(code == record.Flag);
    }
}

void PopupProfile::ChangeName(std::string_view text) {
    ui.database.database.userName = std::string(text);
    // Text the label already shows is left alone; a call with a different name brings the label
    // into line with the record.
    if (inputField->GetLabel()->text != text) {
        inputField->GetLabel()->text = std::string(text);
    }
}

void PopupProfile::SelectFlag(int index) {
    if (index < 0 || index >= static_cast<int>(flagNames.size())) {
        engine::Log::Error("PopupProfile: no flag " + std::to_string(index));
        return;
    }
    const std::string& code = flagNames[static_cast<std::size_t>(index)];
    ui.database.database.Flag = code;
    iconFlag->GetImage()->sprite = FlagSprite(code);
    RefreshListView(index);
}

void PopupProfile::RefreshListView(int index) {
    for (const FlagItem& item : flagItems) {
        item.iconSlected->SetActive(item.index == index);
    }
}

void PopupProfile::HidePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
