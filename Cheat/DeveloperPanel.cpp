// The developer panel's switches and operations.
#include "Cheat/DeveloperPanel.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "Cheat/DevFiles.h"
#include "engine/Log.h"
#include "engine/Number.h"

namespace boltwise {
namespace {

// Turns the panel's taps into calls on the cheat manager, the game and the key-value store, and
// keeps the outcome in public fields for the interface to read. Start loads the stored settings
// and sets the first visibility. Each operation that returns a status passes it through Report,
// which fills the message and logs failures. Some operations build on others: GetFolderBG fills
// the list SwapTexture picks from, and InitGameSolver sets the answer, its step count and its
// level, which StepSolution and StepBack then share.
bool SameColumns(const Level& a, const Level& b) {
    return std::equal(a.data.begin(), a.data.end(), b.data.begin(), b.data.end(),
                      [](const Data& x, const Data& y) { return x.stick == y.stick; });
}

// The picture kinds the background can show, told by their first bytes.
bool LooksLikePicture(const std::string& head) {
    static const std::string png("\x89PNG\r\n\x1a\n", 8);
    static const std::string jpeg("\xff\xd8\xff", 3);
    // A head shorter than a signature cannot match it, because compare only takes the bytes there
    // are: a 5-byte file never equals the 8-byte PNG mark.
    return head.compare(0, png.size(), png) == 0 || head.compare(0, jpeg.size(), jpeg) == 0 ||
           head.compare(0, 2, "BM") == 0;
}

}  // namespace

DeveloperPanel::DeveloperPanel(CheatManager& cheat, DevGameActions& game,
                               engine::KeyValueStore& store)
    : cheat_(cheat), game_(game), store_(store) {}

void DeveloperPanel::Start() {
    // InitGameSolver builds asset paths from this folder, so without a stored value level 12 is
    // read from "Level/Lv_12".
    cheat_.folderLevel = store_.GetString(kFolderLevelKey, "Level");
    txtDebugAds = store_.GetInt(kDrawDebugAdsKey, 0) != 0 ? "Ad table ON" : "Ad table OFF";
    // Only the value 1 switches the panel on, while the ad table above counts any nonzero value as
    // on.
    enabled_ = store_.GetInt(kCheatKey, 0) == 1;
    if (enabled_) {
        lightOn = true;
        softShadows = true;
        txtShadow = "Shadow ON";
        txtLight = "Light ON";
        SetUILabel();
        CloseCheat();
    } else {
        objCheat = false;
        btnShowCheat = false;
    }
    SetUILabel();
    // The level tab is chosen even while the panel is hidden, so a later ShowCheat has a tab to
    // show.
    ShowLevelCheat();
}

// Sets the flag in memory only and does not write the stored key. Unlike Start, it leaves the
// light and shadow switches as they are.
void DeveloperPanel::Enable() {
    enabled_ = true;
    ShowCheat();
}

void DeveloperPanel::ShowCheat() {
    objCheat = true;
    btnShowCheat = false;
}

// The panel and its show button trade places here and in ShowCheat, so the two are not visible
// together. Both are hidden when Start finds the switch off.
void DeveloperPanel::CloseCheat() {
    objCheat = false;
    btnShowCheat = true;
}

void DeveloperPanel::ClickShowCheat() {
    if (btnShowCheat && btnShowCheatReacts) {
        ShowCheat();
    }
}

// Writes all three slots on each call, which clears the earlier choice and leaves one tab lit. The
// bound must stay in step with Tab and the sizes of both arrays.
void DeveloperPanel::ShowTab(Tab tab) {
    for (int i = 0; i < 3; ++i) {
        tabs[static_cast<std::size_t>(i)] = i == tab;
        imgTabs[static_cast<std::size_t>(i)] = i == tab ? kActiveTab : engine::Color::White();
    }
}

void DeveloperPanel::OnOFFShadow() {
    softShadows = !softShadows;
    txtShadow = softShadows ? "Shadow ON" : "Shadow OFF";
}

void DeveloperPanel::OnOFFLight() {
    lightOn = !lightOn;
    txtLight = lightOn ? "Light ON" : "Light OFF";
}

void DeveloperPanel::OnOFFUI() {
    uiShown = !uiShown;
    game_.SetInterfaceShown(uiShown);
    SetUILabel();
}

void DeveloperPanel::SetUILabel() {
    // This label names what the next tap will do, whereas the light and shadow labels name the
    // present state: a shown interface reads "Hide UI".
    txtUI = uiShown ? "Hide UI" : "Show UI";
}

engine::Status DeveloperPanel::OnOFFDebugAds() {
    // The present state is read from the store, not from the label, so the flip follows whatever
    // was last written there.
    const bool on = store_.GetInt(kDrawDebugAdsKey, 0) == 0;
    // The store is written before the label changes, so a failed write leaves the label at its
    // former text.
    if (auto written = store_.SetInt(kDrawDebugAdsKey, on ? 1 : 0); !written) {
        return Report(written.ToStatus(), "");
    }
    txtDebugAds = on ? "Ad table ON" : "Ad table OFF";
    return Report(engine::Status::Ok(), txtDebugAds);
}

void DeveloperPanel::RotateScreen() {
    wideBackground = !wideBackground;
    game_.ShowWideBackground(wideBackground);
}

engine::Status DeveloperPanel::GetFolderBG() {
    auto names = devfiles::ListFolder(inputFieldBG);
    if (!names) {
        return Report(engine::Error{names.error()}, "");
    }
    dropdownBG = std::move(names).value();
    // The old index could lie past the end of a shorter new list. A failed listing returns earlier
    // and keeps both the old list and the choice.
    dropdownBGValue = 0;
    return Report(engine::Status::Ok(), std::to_string(dropdownBG.size()) + " pictures listed");
}

engine::Status DeveloperPanel::SwapTexture() {
    // The index is a public field that can be set from outside, so it is checked before use. An
    // empty list is refused here too, since 0 >= 0 holds.
    if (dropdownBGValue < 0 || dropdownBGValue >= static_cast<int>(dropdownBG.size())) {
        return Report(engine::Error{"no picture chosen"}, "");
    }
    auto file =
        devfiles::FileInFolder(inputFieldBG, dropdownBG[static_cast<std::size_t>(dropdownBGValue)]);
    if (!file) {
        return Report(engine::Error{file.error()}, "");
    }
    std::ifstream in(file.value(), std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cuts the buffer to the bytes really read. Without this the zero padding would stay and the
    // emptiness test below could never succeed.
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    // A file shorter than 8 bytes also puts the stream in a failed state, so that alone is no
    // error. Only a stream that gave nothing, unopened or empty, is reported as unreadable.
    if (!in && head.empty()) {
        return Report(engine::Error{"cannot read " + file.value().string()}, "");
    }
    if (!LooksLikePicture(head)) {
        return Report(engine::Error{file.value().string() + " is not a PNG, JPEG or BMP picture"},
                      "");
    }
    game_.SetBackgroundPicture(file.value().string());
    return Report(engine::Status::Ok(), "background " + file.value().filename().string());
}

void DeveloperPanel::AddGem() {
    game_.AddGem(kCheatGems, kCheatPlacement);
    message = "+" + std::to_string(kCheatGems) + " gems";
}

engine::Status DeveloperPanel::GotoLevel() {
    if (inputFieldLevel.empty()) {
        return Report(engine::Error{"no level typed"}, "");
    }
    const auto n = engine::ParseWholeNumber<int>(inputFieldLevel);
    if (!n) {
        return Report(engine::Error{"level input is not a number: \"" + inputFieldLevel + "\""},
                      "");
    }
    return Report(game_.GoToLevel(*n), "level " + std::to_string(*n));
}

engine::Status DeveloperPanel::WinLevel() {
    return Report(game_.WinLevel(), "level won");
}

engine::Status DeveloperPanel::InitGameSolver() {
    const auto n = engine::ParseWholeNumber<int>(inputFieldLevel);
    // Reads the level named by the same input the solver gets, so it can be kept beside the
    // answer. Input that does not parse leaves a blank error here; the solver's result is tested
    // first, so its message is the one shown when both fail.
    auto level = n ? cheat_.ReadLevelAsset(cheat_.folderLevel + "/Lv_" + std::to_string(*n))
                   : engine::Expected<Level>(engine::Error{});
    auto result = cheat_.InitGameSolver(inputFieldLevel);
    if (!result) {
        return Report(engine::Error{result.error()}, "");
    }
    if (!level) {
        return Report(engine::Error{level.error()}, "");
    }
    // Nothing is replaced until both results are good, so after a failed run the earlier answer,
    // step count and level still belong together.
    solution = std::move(result).value();
    solutionStep = 0;
    solvedLevel_ = std::move(level).value();
    return Report(engine::Status::Ok(), solution->answer);
}

bool DeveloperPanel::AnswerFitsBoard() const {
    return solution && SameColumns(game_.CurrentLevel(), solvedLevel_);
}

engine::Status DeveloperPanel::StepSolution() {
    if (!solution) {
        return Report(engine::Error{"no answer: run the solver first"}, "");
    }
    if (solution->moves.empty()) {
        return Report(engine::Error{"the answer has no moves to play: " + solution->answer}, "");
    }
    // The count of played moves is also the index of the next one: with 12 moves, 0 to 11 can be
    // played and 12 means the answer is finished.
    if (solutionStep >= static_cast<int>(solution->moves.size())) {
        return Report(engine::Error{"every move of the answer has been played"}, "");
    }
    if (!SameColumns(game_.CurrentLevel(), solvedLevel_)) {
        return Report(engine::Error{"the board shows another level than the answer's"}, "");
    }
    if (!game_.BoardReady()) {
        return Report(engine::Error{"the board is busy: wait for the nuts to settle"}, "");
    }
    const SolverMove move = solution->moves[static_cast<std::size_t>(solutionStep)];
    if (!game_.TapColumn(move.from) || !game_.TapColumn(move.to)) {
        return Report(engine::Error{"the board refused the move " + std::to_string(move.from + 1) +
                                    "->" + std::to_string(move.to + 1)},
                      "");
    }
    // Counted only once both taps were accepted, so after a refusal the same move is still the
    // next one.
    ++solutionStep;
    return Report(engine::Status::Ok(), "move " + std::to_string(solutionStep) + " of " +
                                            std::to_string(solution->moves.size()) + ": " +
                                            std::to_string(move.from + 1) + "->" +
                                            std::to_string(move.to + 1));
}

engine::Status DeveloperPanel::StepBack() {
    // Stopping at step 0 keeps the count from going negative, which StepSolution would otherwise
    // use as an index.
    if (!solution || solutionStep == 0) {
        return Report(engine::Error{"no move of the answer to take back"}, "");
    }
    if (!game_.BoardReady()) {
        return Report(engine::Error{"the board is busy: wait for the nuts to settle"}, "");
    }
    if (auto undone = game_.UndoMove(); !undone) {
        return Report(undone, "");
    }
    // Lowered only after the undo succeeded, so the next StepSolution plays the move just taken
    // back.
    --solutionStep;
    return Report(engine::Status::Ok(), "back to move " + std::to_string(solutionStep));
}

const std::vector<std::string>& DeveloperPanel::BatchNames() {
    static const std::vector<std::string> names{
        "CheckLevel",      "AddSolution", "PrintNewDesign", "SwapToRandomLevel", "SwapSpecialLevel",
        "SwapNormalLevel", "LocLevel",    "FixIndexLevel",  "SwapSTTLevel",      "SwapLevel7Color"};
    return names;
}

engine::Status DeveloperPanel::RunBatch(const std::string& name) {
    using Operation = engine::Status (CheatManager::*)();
    static const std::array<Operation, 10> operations{
        &CheatManager::CheckLevel,       &CheatManager::AddSolution,
        &CheatManager::PrintNewDesign,   &CheatManager::SwapToRandomLevel,
        &CheatManager::SwapSpecialLevel, &CheatManager::SwapNormalLevel,
        &CheatManager::LocLevel,         &CheatManager::FixIndexLevel,
        &CheatManager::SwapSTTLevel,     &CheatManager::SwapLevel7Color};
    const auto& names = BatchNames();
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) {
        return Report(engine::Error{"no batch operation " + name}, "");
    }
    // Names and operations are paired by position alone: "PrintNewDesign" at index 2 runs the
    // third pointer. Add, remove or reorder entries in both lists together, and adjust the array
    // size.
    const Operation operation = operations[static_cast<std::size_t>(at - names.begin())];
    return Report((cheat_.*operation)(), name + " done");
}

void DeveloperPanel::KeyM() {
    btnShowCheatReacts = !btnShowCheatReacts;
}

// Callers pass the success text up front; on failure it is dropped for the status's own error. The
// status is returned unchanged, so callers can report and return in one step.
engine::Status DeveloperPanel::Report(engine::Status status, const std::string& done) {
    if (status) {
        message = done;
    } else {
        message = status.error();
        engine::Log::Error("DeveloperPanel: " + status.error());
    }
    return status;
}

}  // namespace boltwise
