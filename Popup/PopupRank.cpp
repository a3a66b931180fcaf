/*
 * Draws the weekly league table from the leaderboard entries in the shared database record.
 * ShowPopup settles userRank and the tier first, then calls ChangeUIRank, which paints the tier
 * art, the three podium rows and the scrolling list. Podium and list rows share UserRank:
 * ChangeLeague lays down the tier's colours, then ChangeUI fills in one entry and overrides them
 * where needed. List rows reach the same code through the list's binder. A scheduler job owned by
 * the popup updates the time left until the popup closes.
 */
#include "Popup/PopupRank.h"

#include <algorithm>
#include <string>

#include "LeaderBoard/LeaderBoardDataSO.h"
#include "Popup/MetaLayout.h"
#include "Popup/PopupProfile.h"
#include "Popup/PopupSetting.h"
#include "Popup/PopupTutorialRank.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/KeyValueStore.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/ScrollList.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupRank";
constexpr const char* kRowTemplate = "UserRank";
/// The list opens with the player's row this many rows below its top.
constexpr int kRowsAbovePlayer = 5;
/// Rows narrower than this are podium places, laid out upright.
constexpr float kCompactWidth = 500;
// A place of the list, inside the list's 960 units.
constexpr float kRowWidth = 940;

// Takes 0 to 255 channels and returns an opaque colour with channels from 0 to 1, so 51 becomes
// 0.2.
constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            1};
}

// Builds numbered picture names from 0 to N - 1: the prefix "league/cup_" with N = 6 gives
// "league/cup_0" to "league/cup_5". The picture numbers must therefore start at 0, in tier order.
template <std::size_t N>
std::array<std::string, N> PerTier(const char* prefix) {
    std::array<std::string, N> sprites;
    for (std::size_t i = 0; i < N; ++i) {
        sprites[i] = prefix + std::to_string(i);
    }
    return sprites;
}

// Clamps the index to the list instead of failing: with six entries, -1 reads entry 0 and 9 reads
// entry 5. N must be at least 1, or the clamp would have no valid range.
template <typename T, std::size_t N>
const T& At(const std::array<T, N>& list, int index) {
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

}  // namespace

// Bronze, silver, gold, platinum, diamond and master, then an ordinary row and the player's.
const std::array<std::string, 4> UserRank::spritesRank{"league/medal_1", "league/medal_2",
                                                       "league/medal_3", "league/badge"};
// ChangeUI picks entries 6 and 7 by fixed number here and in colorsBarScore, so a colour inserted
// before them would shift both special rows.
const std::array<engine::Color, 8> UserRank::colorsFrame{
    Rgb(205, 127, 50), Rgb(192, 192, 200), Rgb(255, 200, 40),  Rgb(120, 220, 230),
    Rgb(90, 160, 255), Rgb(200, 90, 255),  Rgb(245, 240, 230), Rgb(120, 230, 120)};
const std::array<std::string, 6> UserRank::spritesCup = PerTier<6>("league/cup_");
const std::array<engine::Color, 8> UserRank::colorsBarScore{
    Rgb(160, 95, 35),  Rgb(150, 150, 165), Rgb(220, 160, 20),  Rgb(70, 180, 195),
    Rgb(50, 110, 220), Rgb(150, 50, 210),  Rgb(215, 205, 190), Rgb(60, 180, 70)};
const std::array<engine::Color, 2> UserRank::colorText{Rgb(90, 60, 40), engine::Color::White()};

const std::array<std::string, PopupRank::kTiers> PopupRank::sprTopSelect =
    PerTier<kTiers>("league/tier_on_");
const std::array<std::string, PopupRank::kTiers> PopupRank::sprTopUnSelect =
    PerTier<kTiers>("league/tier_off_");
const std::array<std::string, PopupRank::kTiers> PopupRank::spritesTitle =
    PerTier<kTiers>("league/title_");
const std::array<std::string, PopupRank::kTiers> PopupRank::nameRanks{
    "BRONZE LEAGUE",   "SILVER LEAGUE",  "GOLD LEAGUE",
    "PLATINUM LEAGUE", "DIAMOND LEAGUE", "MASTER LEAGUE"};
const std::array<std::string, PopupRank::kTiers> PopupRank::spritesMid =
    PerTier<kTiers>("league/mid_");
const std::array<std::string, PopupRank::kTiers> PopupRank::spritesMid2 =
    PerTier<kTiers>("league/mid2_");

// ---- one place ----

UserRank::UserRank(UIManager& uiManager, engine::ui::Node& row, engine::Vec2 size)
    : ui(uiManager), root(&row) {
    imageFrame = &meta::Picture(row, "imageFrame", "league/row_frame", {0, 0}, size);
    // The width passed in decides the layout, once, for the life of the row. The podium passes 260
    // and gets the upright form; the list passes 940 and gets the wide one. Both branches set the
    // same pointers, so ChangeLeague and ChangeUI need not know which form they fill.
    if (size.x < kCompactWidth) {
        // A podium place: medal on top, then the flag, the name and the score bar.
        imageRank =
            &meta::Picture(row, "imageRank", spritesRank[0], {0, size.y / 2 - 55}, {100, 100});
        // Offsets count from the row's centre. For a 260 by 280 place the medal sits at y 140 - 55
        // = 85 and the score bar at y -140 + 35 = -105, with the flag and name between them.
        imageFlag = &meta::Picture(row, "imageFlag", "flags/us", {0, 0}, {80, 56});
        textName = &meta::Text(row, "textName", "", {0, -55}, {size.x - 20, 50}, 32);
        imageBarScore = &meta::Picture(row, "imageBarScore", "league/row_bar",
                                       {0, -size.y / 2 + 35}, {size.x - 40, 56});
        imgCup = &meta::Picture(*imageBarScore, "imgCup", spritesCup[0],
                                {-(size.x - 40) / 2 + 28, 0}, {50, 50});
        textScore = &meta::Text(*imageBarScore, "textScore", "", {20, 0}, {size.x - 120, 50}, 32);
    } else {
        imageRank =
            &meta::Picture(row, "imageRank", spritesRank[3], {-size.x / 2 + 70, 0}, {100, 100});
        imageFlag = &meta::Picture(row, "imageFlag", "flags/us", {-size.x / 2 + 180, 0}, {90, 64});
        textName = &meta::Text(row, "textName", "", {-40, 0}, {340, 70}, 40);
        textName->GetLabel()->align = engine::ui::TextAlign::Left;
        imageBarScore = &meta::Picture(row, "imageBarScore", "league/row_bar",
                                       {size.x / 2 - 150, 0}, {240, 70});
        imgCup = &meta::Picture(*imageBarScore, "imgCup", spritesCup[0], {-90, 0}, {60, 60});
        textScore = &meta::Text(*imageBarScore, "textScore", "", {25, 0}, {160, 60}, 38);
    }
    // The number hangs from the rank picture in both layouts, so it stays centred on the badge
    // wherever that is placed.
    textRank = &meta::Text(*imageRank, "textRank", "", {0, 0}, {100, 70}, 40);
}

// The tier colours go on first because ChangeUI may replace them. In tier 2, second place keeps
// the gold frame, sixth place ends with the ordinary colour and the player's row with colour 7.
// The cup is not overridden and shows the tier on each of them.
void UserRank::ChangeLeague(int rank, int index, bool isUser) {
    imageFrame->GetImage()->color = At(colorsFrame, rank);
    imgCup->GetImage()->sprite = At(spritesCup, rank);
    imageBarScore->GetImage()->color = At(colorsBarScore, rank);
    ChangeUI(index, isUser);
}

void UserRank::ChangeUI(int index, bool isUser) {
    const auto& table = ui.database.database.localUserDataLB;
    // A place beyond the end of the table hides its row. With 50 entries, index 49 is the last one
    // shown and index 50 is hidden.
    const bool present = index >= 0 && index < static_cast<int>(table.size());
    // This must run in both directions, since a row hidden for one place can later be bound to a
    // place that has an entry.
    root->SetActive(present);
    if (!present) {
        return;
    }
    const LeaderBoardPersonalUserData& entry = table[static_cast<std::size_t>(index)];
    // The first three places use their own medal without a number. From index 3 on, the shared
    // badge carries the place counted from 1, so index 3 reads "4".
    if (index < 3) {
        imageRank->GetImage()->sprite = spritesRank[static_cast<std::size_t>(index)];
        textRank->SetActive(false);
    } else {
        imageRank->GetImage()->sprite = spritesRank[3];
        textRank->SetActive(true);
        textRank->GetLabel()->text = std::to_string(index + 1);
    }
    // The player's flag comes from the profile record, so a flag just picked in the profile shows
    // here without any change to the table entry. The name and points still come from the entry.
    if (isUser) {
        imageFrame->GetImage()->color = colorsFrame[7];
        imageBarScore->GetImage()->color = colorsBarScore[7];
        imageFlag->GetImage()->sprite = PopupProfile::FlagSprite(ui.database.database.Flag);
    } else {
        // Other players on the podium keep the tier colours from ChangeLeague; only places below
        // it get the ordinary ones.
        if (index >= 3) {
            imageFrame->GetImage()->color = colorsFrame[6];
            imageBarScore->GetImage()->color = colorsBarScore[6];
        }
        imageFlag->GetImage()->sprite = PopupProfile::FlagSprite(entry.flag);
    }
    const engine::Color text = colorText[isUser ? 1 : 0];
    textName->GetLabel()->text = entry.name;
    textName->GetLabel()->color = text;
    textScore->GetLabel()->text = std::to_string(entry.point);
    textScore->GetLabel()->color = text;
}

// ---- the table ----

PopupRank::PopupRank(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {1020, 1760});
    imgTitle = &meta::Picture(*objPopup, "imgTitle", spritesTitle[0], {0, 800}, {700, 180});
    textTtile = &meta::Text(*imgTitle, "textTtile", nameRanks[0], {0, 0}, {600, 100}, 60);
    for (int i = 0; i < kTiers; ++i) {
        imagesTop[i] = &meta::Picture(*objPopup, "imagesTop" + std::to_string(i),
                                      sprTopUnSelect[static_cast<std::size_t>(i)],
                                      {-400.0f + 160.0f * static_cast<float>(i), 640}, {130, 130});
    }
    txtTime = &meta::Text(*objPopup, "txtTime", "", {0, 540}, {600, 60}, 38);
    imageMid = &meta::Picture(*objPopup, "imageMid", spritesMid[0], {0, 330}, {960, 320});
    imageMid2 = &meta::Picture(*objPopup, "imageMid2", spritesMid2[0], {0, 330}, {960, 320});
    // The podium: the first place in the middle and raised, the second left, the third right;
    // each a place row over its podium picture.
    top2 = &meta::Picture(*objPopup, "top2", "league/podium_2", {-300, 330}, {280, 300});
    top1 = &meta::Picture(*objPopup, "top1", "league/podium_1", {0, 360}, {280, 320});
    top3 = &meta::Picture(*objPopup, "top3", "league/podium_3", {300, 330}, {280, 300});
    for (int i = 0; i < 3; ++i) {
        // The array is in place order, unlike the left-to-right order in which the stands were
        // made. ChangeUIRank uses the position in podium as the table index, so podium[0] has to
        // be first place.
        engine::ui::Node& stand = *std::array{top1, top2, top3}[static_cast<std::size_t>(i)];
        engine::ui::Node& row = meta::Place(stand, "UserRank", {0, 0}, {260, 280});
        podium[static_cast<std::size_t>(i)] = std::make_unique<UserRank>(ui, row, row.size);
    }
    m_LoopListView = &meta::Place(*objPopup, "m_LoopListView", {0, -340}, {960, 900});
    m_LoopListView->clipChildren = true;
    m_LoopListView->AddScrollList();
    btnTut = &meta::Press(*objPopup, "btnTut", "ui/btn_info", {-420, 800}, {100, 100},
                          [this] { ShowTut(); });
    btnClose = &meta::CloseButton(*objPopup, [this] { HidePopup(); });
    // The developer's way to end the week at once; shown only with the developer switch on.
    btnEndLeague = &meta::Press(*objPopup, "btnEndLeague", "ui/btn_red", {420, 540}, {140, 70},
                                "END", 32, [this] { EndLeague(); });
    btnEndLeague->SetActive(false);

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtTime", *txtTime);
    directory.Add(kOwner, "textTtile", *textTtile);
    directory.Add(kOwner, "m_LoopListView", *m_LoopListView);
    directory.Add(kOwner, "top1", *top1);
    directory.Add(kOwner, "top2", *top2);
    directory.Add(kOwner, "top3", *top3);
    directory.Add(kOwner, "ShowTut", *btnTut);
    directory.Add(kOwner, "HidePopup", *btnClose);
    directory.Add(kOwner, "EndLeague", *btnEndLeague);
}

// The repeating job captures this, so it must be stopped before the popup's memory goes away.
PopupRank::~PopupRank() {
    ui.services.scheduler.StopAll(this);
}

void PopupRank::ShowPopup() {
    ui.ShowPopup(*this);
    if (ui.uiTop) {
        ui.uiTop->HideaAll();
    }
    GameData& record = ui.database.database;
    // A rank of -1 equals no place, so without leaderboard data no row is painted as the player's,
    // and the rank of an earlier opening is not carried over.
    userRank = -1;
    if (ui.leaderBoardData) {
        // The rank is read after VerifyData, so it refers to the table as that call leaves it.
        ui.leaderBoardData->VerifyData();
        userRank = ui.leaderBoardData->GetRankUser();
    }
    // The floor of 0 is written back to the record because OnGetItemByIndex reads the tier from
    // there, not from the argument given to ChangeUIRank. Podium and list thus use the same tier.
    record.idRank = std::max(record.idRank, 0);
    btnEndLeague->SetActive(ui.services.store.GetInt(PopupSetting::kCheatKey) == 1);
    ChangeUIRank(record.idRank);

    // Stopping the old job first keeps a single ticker running when the popup is shown again
    // without having been closed.
    ui.services.scheduler.StopAll(this);
    ui.services.scheduler.RunEvery(
        1, [this] { TickTime(); }, this);
    // Fills in the time at once, so the label does not depend on when the first tick comes.
    TickTime();
}

void PopupRank::ChangeUIRank(int rank) {
    for (int i = 0; i < kTiers; ++i) {
        imagesTop[static_cast<std::size_t>(i)]->GetImage()->sprite =
            (i == rank ? sprTopSelect : sprTopUnSelect)[static_cast<std::size_t>(i)];
    }
    imgTitle->GetImage()->sprite = At(spritesTitle, rank);
    textTtile->GetLabel()->text = At(nameRanks, rank);
    imageMid->GetImage()->sprite = At(spritesMid, rank);
    imageMid2->GetImage()->sprite = At(spritesMid2, rank);
    for (int place = 0; place < 3; ++place) {
        podium[static_cast<std::size_t>(place)]->ChangeLeague(rank, place, place == userRank);
    }

    engine::ui::ScrollList& list = *m_LoopListView->GetScrollList();
    // The template and the binder are registered once; later openings rebind the existing rows
    // with Refresh. Both are set before the item count, so rows made for that count can be built
    // and filled.
    if (!initListView) {
        initListView = true;
        list.AddTemplate(kRowTemplate, kRowHeight, [] {
            auto row = std::make_unique<engine::ui::Node>(kRowTemplate);
            // With no spacing in the list, the 10 units taken off the height are the gap between
            // rows: 140 units of row in a 150 unit slot.
            row->size = {kRowWidth, kRowHeight - 10};
            return row;
        });
        list.spacing = 0;
        list.SetBinder([this](int index, engine::ui::Node& row) { OnGetItemByIndex(row, index); });
        list.SetItemCount(m_Count);
    } else {
        list.Refresh();
    }
    // A player near the top, or one without a rank, opens the list at item 0; subtracting from a
    // rank of 3 or -1 would otherwise give a negative index.
    MoveScroll(userRank < kRowsAbovePlayer ? 0 : userRank - kRowsAbovePlayer);
}

void PopupRank::MoveScroll(int index) {
    m_LoopListView->GetScrollList()->JumpToItem(index, 0);
}

// Keeps one UserRank per row node, made the first time that node is bound. Binding the node again
// reuses it, since a second UserRank would add another set of pictures and labels to the same
// node.
UserRank& PopupRank::RowView(engine::ui::Node& row) {
    auto& view = rows_[&row];
    if (!view) {
        view = std::make_unique<UserRank>(ui, row, engine::Vec2{kRowWidth, kRowHeight - 10});
    }
    return *view;
}

void PopupRank::OnGetItemByIndex(engine::ui::Node& row, int index) {
    // The podium takes places 0 to 2, so list item 0 is table index 3, shown as number 4.
    const int place = index + 3;
    RowView(row).ChangeLeague(ui.database.database.idRank, place, place == userRank);
}

void PopupRank::TickTime() {
    // A week that is already over gives zero or a negative time; the label then shows zero instead
    // of counting below it.
    const double seconds = ui.database.GetTimeEndLeaderBoard();
    DateTimeUtil::SetTimeText(txtTime->GetLabel()->text, seconds > 0 ? seconds : 0, "", 2);
}

void PopupRank::EndLeague() {
    if (ui.leaderBoardData) {
        ui.leaderBoardData->EndLeague();
    }
    TickTime();
}

void PopupRank::ShowTut() {
    if (ui.popupTutorialRank) {
        ui.popupTutorialRank->ShowPopup();
    }
}

// Undoes ShowPopup: the ticker stops, and the top bar hidden on opening comes back. Closing by
// another route would leave both as they were.
void PopupRank::HidePopup() {
    ui.services.scheduler.StopAll(this);
    ui.HidePoup(*this);
    if (ui.uiTop) {
        ui.uiTop->ShowAll();
    }
}

}  // namespace boltwise
