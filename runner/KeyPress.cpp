/*
 * Turns a key's name into an action on the scene now showing and reports what came of it. PressKey
 * tries its cases in a fixed order, the full-screen ad first, then columns, focus steps, the
 * focused button, Escape and the shortcuts, and the first match returns. Its helpers fill one
 * KeyOutcome, which KeyAnswer then writes as JSON. KeyAnswer reads the focus when it is called, so
 * it belongs right after the key, before anything else can move the focus.
 */
#include "runner/KeyPress.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/NodeDirectory.h"
#include "game/Launch.h"
#include "game/MainScene.h"
#include "game/SplashScene.h"
#include "game/World.h"

namespace runner {

namespace {

using engine::Json;
using engine::ui::FocusStep;

/// The play screen's shortcuts: the same buttons a finger taps.
struct Shortcut {
    const char* key;
    const char* button;
};
constexpr Shortcut kShortcuts[] = {
    {"U", "PlayUI/btnRollBack"},
    {"A", "PlayUI/btnAddStick"},
    {"S", "PlayUI/btnShufferColor"},
    {"H", "PlayUI/ClickHome"},
};

struct StepKey {
    const char* key;
    FocusStep step;
};
constexpr StepKey kStepKeys[] = {
    {"Tab", FocusStep::Next},  {"Shift+Tab", FocusStep::Previous},
    {"Left", FocusStep::Left}, {"Right", FocusStep::Right},
    {"Up", FocusStep::Up},     {"Down", FocusStep::Down},
};

// The splash scene is used without a null check, so one of the two scenes must exist when a key
// arrives. KeyDirectory makes the same choice, which keeps names and canvas on one scene.
engine::ui::Canvas& KeyCanvas(boltwise::Launch& launch) {
    return launch.Main() != nullptr ? launch.Main()->Canvas() : launch.Splash()->Canvas();
}

engine::ui::NodeDirectory& KeyDirectory(boltwise::Launch& launch) {
    return launch.Main() != nullptr ? launch.Main()->Directory() : launch.Splash()->Directory();
}

/// The desktop's house ads, which draw the full-screen ad over the whole game; null over other
/// SDKs (a test's fakes), where nothing is drawn over it.
platform::HouseAds* HouseAdsOfLaunch(boltwise::Launch& launch) {
    auto* desktop = dynamic_cast<boltwise::DesktopSdks*>(&launch.GetWorld().AllSdks());
    // The pointer reaches into the launch's own SDK object: it is not owned here and must not be
    // kept beyond the launch.
    return desktop != nullptr ? &desktop->houseAds : nullptr;
}

std::string NameOfNode(boltwise::Launch& launch, const engine::ui::Node& node) {
    const std::string name = KeyDirectory(launch).NameOf(node);
    return name.empty() ? node.Path() : name;
}

/// 1-9 are columns 1-9 and 0 the tenth, as on the keyboard's row of digits.
std::optional<int> ColumnOfKey(std::string_view name) {
    // The length test comes first, so an empty name is never indexed and "10" is no column.
    if (name.size() != 1 || name[0] < '0' || name[0] > '9') {
        return std::nullopt;
    }
    // Columns count from 0: '1' gives 0, '9' gives 8, and '0' gives 9.
    return name[0] == '0' ? 9 : name[0] - '1';
}

void PressButton(boltwise::Launch& launch, const engine::ui::TapResult& result,
                 KeyOutcome& outcome) {
    // Only a node that carries a button is named; taken and why are copied either way, so an
    // outcome can name a button that did not take the press.
    if (result.node != nullptr && result.node->GetButton() != nullptr) {
        outcome.pressed = NameOfNode(launch, *result.node);
    }
    outcome.taken = result.taken;
    outcome.why = result.why;
}

void PressColumn(boltwise::Launch& launch, int column, KeyOutcome& outcome) {
    // Set before any check, so a refused tap still tells which column was meant.
    outcome.column = column;
    boltwise::MainScene* main = launch.Main();
    if (main == nullptr) {
        // The order matters: TapColumn is tried only after ProbeColumn reports the column as
        // reachable, and otherwise the probe's reason is passed on.
        outcome.why = "no board";
    } else if (const engine::ui::TapResult reach = main->ProbeColumn(column); !reach.taken) {
        outcome.why = reach.why;
    } else if (!main->TapColumn(column)) {
        outcome.why = "the board takes no tap now";
    } else {
        outcome.taken = true;
    }
}

}  // namespace

const std::vector<std::string>& GameKeyNames() {
    // Built once, on the first call, and shared by reference from then on. The step keys and
    // shortcuts come from the tables PressKey searches, so a new row there is known to both;
    // Enter, Space and Escape are written out here and again in PressKey, and must be kept in step
    // by hand.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const StepKey& key : kStepKeys) {
            all.emplace_back(key.key);
        }
        for (const char* key : {"Enter", "Space", "Escape"}) {
            all.emplace_back(key);
        }
        for (char digit = '0'; digit <= '9'; ++digit) {
            // This is the count-and-character constructor: a string of one digit.
            all.emplace_back(1, digit);
        }
        for (const Shortcut& shortcut : kShortcuts) {
            all.emplace_back(shortcut.key);
        }
        return all;
    }();
    return names;
}

bool IsGameKey(std::string_view name) {
    const auto& names = GameKeyNames();
    // The match is exact and minds case: "U" is a key, "u" is not.
    return std::find(names.begin(), names.end(), name) != names.end();
}

KeyOutcome PressKey(boltwise::Launch& launch, std::string_view name) {
    KeyOutcome outcome;
    outcome.key = std::string(name);
    engine::ui::Canvas& canvas = KeyCanvas(launch);
    engine::ui::KeyFocus& focus = canvas.Focus();
    // Done before the first early return, so a key that is refused shows the ring as well.
    focus.ShowRing(true);
    // A full-screen ad lies over every control and the board; only its own close control,
    // once it shows, answers, as it would to a finger.
    platform::HouseAds* ads = HouseAdsOfLaunch(launch);
    // No house ads and no ad on screen both end as an empty optional. This block must stay ahead
    // of the others, since a digit or shortcut handled earlier would act on the game beneath the
    // ad.
    if (const auto ad = ads != nullptr ? ads->OnScreen() : std::nullopt) {
        if (name == "Escape" && ad->canClose) {
            outcome.pressed = "ad/close";
            outcome.taken = ads->Close();
        } else {
            outcome.why = name == "Escape" ? "the ad's close control is not shown yet"
                                           : "under the full-screen ad";
        }
        return outcome;
    }
    if (const auto column = ColumnOfKey(name)) {
        PressColumn(launch, *column, outcome);
        return outcome;
    }
    for (const StepKey& key : kStepKeys) {
        if (name == key.key) {
            outcome.moved = focus.Step(key.step);
            outcome.taken = outcome.moved;
            if (!outcome.moved) {
                // A failed step has two reasons: with nothing focused afterwards there was no
                // button to go to, otherwise the focus stayed where it was.
                outcome.why = focus.Focused() == nullptr ? "no button can take the focus"
                                                         : "nothing further that way";
            }
            return outcome;
        }
    }
    if (name == "Enter" || name == "Space") {
        PressButton(launch, focus.Press(), outcome);
        return outcome;
    }
    if (name == "Escape") {
        PressButton(launch, focus.PressEscape(), outcome);
        return outcome;
    }
    for (const Shortcut& shortcut : kShortcuts) {
        if (name == shortcut.key) {
            // The lookup runs on whichever scene takes the keys, so a shortcut whose button that
            // scene's directory lacks ends in a reason, not a null dereference.
            engine::ui::Node* button = KeyDirectory(launch).Find(shortcut.button);
            if (button == nullptr) {
                outcome.why = "no such button on this screen";
                return outcome;
            }
            PressButton(launch, canvas.Tap(*button), outcome);
            // Must follow PressButton, which may have named another node the tap reached. The
            // answer names the shortcut's own button even when the tap was not taken.
            outcome.pressed = shortcut.button;
            return outcome;
        }
    }
    // With no ad showing, only a name outside GameKeyNames gets this far.
    outcome.why = "the game has no use for this key";
    return outcome;
}

Json FocusName(boltwise::Launch& launch) {
    const engine::ui::Node* focused = KeyCanvas(launch).Focus().Focused();
    return focused != nullptr ? Json(NameOfNode(launch, *focused)) : Json(nullptr);
}

Json KeyAnswer(boltwise::Launch& launch, const KeyOutcome& outcome) {
    Json answer{{"key", outcome.key}};
    // Column 0 is a real column, so the test is against -1, the value for none. A column takes
    // precedence over a button name.
    if (outcome.column >= 0) {
        answer["tapStick"] = outcome.column;
    } else if (!outcome.pressed.empty()) {
        answer["pressed"] = outcome.pressed;
    }
    answer["taken"] = outcome.taken;
    // An empty reason is left out, so a reader of the answer cannot count on "why" whenever
    // "taken" is false.
    if (!outcome.taken && !outcome.why.empty()) {
        answer["why"] = outcome.why;
    }
    answer["focus"] = FocusName(launch);
    return answer;
}

}  // namespace runner
