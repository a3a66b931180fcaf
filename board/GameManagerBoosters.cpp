// The play controller's undo and boosters: roll back, the extra column, the shuffles and the
// skip.
#include "board/GameManager.h"
#include "board/GameManagerRules.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "InAppAdvertising/AdsToast.h"
#include "PerformanceTracker/GameEvents.h"
#include "PerformanceTracker/Milestones.h"
#include "board/HopManager.h"
#include "board/PlayScreens.h"
#include "board/SoundManager.h"
#include "board/StickManager.h"
#include "board/Vibration.h"
#include "data/Database.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "platform/haptics/Haptics.h"

namespace boltwise {

using namespace game_manager;

void GameManager::UndoHop() {
    if (!session_.CanUndo() || isUndo) {
        ShowMessage(kUndoOverText);
        screens_.ShowText(kUndoOverText, kFloatingTextDelay);
        engine::Log::Info("No undo");
        return;
    }
    isUndo = true;
    services_.database.SetItemRollBack(-1, kUseBooster);
    if (cacheIndexTap1 >= 0) {
        ResetTapWithMove();
    }
    HopUndoAToB(session_.UndoList().back());
    screens_.HideNoMove();
    screens_.UpdateUIBtnRollback();
    CommitBoosterUse();
}

void GameManager::CommitBoosterUse() {
    // The booster spent and the board it changed are stored together: a kill keeps both or
    // neither, so no booster comes back with its effect kept, and none is lost without it.
    services_.database.Commit([this] { SaveDataLevel(); });
}

void GameManager::HopUndoAToB(const HopUndo& hopUndo) {
    const int E = hopUndo.end;
    const int S = hopUndo.start;
    const int count = static_cast<int>(sticks.size());
    if (E < 0 || E >= count || S < 0 || S >= count || E == S) {
        engine::Log::Error("undo names columns " + std::to_string(S) + " and " + std::to_string(E) +
                           " of " + std::to_string(count));
        session_.Undo();
        isUndo = false;
        return;
    }
    StickManager* end = sticks[E];
    StickManager* start = sticks[S];
    const int nE = static_cast<int>(end->hops.size());
    const int nS = static_cast<int>(start->hops.size());
    // The session takes the move back and gives back the move it counted at the tap.
    const int k = session_.Undo().value_or(HopUndo{}).count;
    if (session_.HasCounter()) {
        screens_.ShowCounter();
    }
    if (k <= 0) {
        isUndo = false;
        return;
    }
    std::vector<HopManager*> moving;
    for (int i = 0; i < k; ++i) {
        moving.push_back(end->hops.back());
        start->hops.push_back(end->hops.back());
        end->hops.pop_back();
    }
    const double timeDelay = RemainingLift();
    for (int i = 0; i < k; ++i) {
        MoveHopUndo(moving[i], S, E, nE - i - 1, nS + i, timeDelay + config.timeMove2Hop * i,
                    i == k - 1);
    }
}

void GameManager::MoveHopUndo(HopManager* hop, int indexTarget, int indexStart, int indexStartHop,
                              int indexEndHop, double timeDelayMove, bool doneUndo) {
    hop->StopMotion();
    // The column lost nuts, so it is no longer complete, whether or not its cap has landed.
    if (sticks[indexStart]->doneEffect.shown) {
        sticks[indexStart]->HideEffectDone();
    }
    FlyHop(hop, indexStart, indexTarget, indexStartHop, indexEndHop, timeDelayMove)
        .AppendCallback([this, doneUndo] {
            if (doneUndo) {
                isUndo = false;
            }
            vibration_.Vibrate(platform::HapticPreset::SoftImpact);
        });
}

void GameManager::RewardStick() {
    if (!BoardTakesBoosters()) {
        return;
    }
    if (static_cast<int>(sticks.size()) >= config.maxStick) {
        ShowMessage(kContainerLimitedText);
        screens_.ShowText(kContainerLimitedText, kFloatingTextDelay);
        return;
    }
    services_.database.SetItemAddStick(-1, kUseBooster);
    isUseHelp = true;
    if (sticks.empty() || sticks.back()->CountHop() == countMaxHop) {
        InitStick(1, static_cast<int>(sticks.size()));
        SortSticks();
        SortHops();
    } else {
        if (sticks.back()->AddCountScrew()) {
            board_.sticks.back().countHop += 1;
        }
    }
    session_.BoardChanged();
    screens_.UpdateUIBtnAddStick();
    screens_.HideNoMove();
    CommitBoosterUse();
}

void GameManager::ShufferAll() {
    std::vector<int> mixed;
    for (int i = 0; i < static_cast<int>(sticks.size()); ++i) {
        const StickState& state = board_.sticks[i];
        if (!state.isDone && !state.IsEmpty() && !state.CheckSameColor()) {
            mixed.push_back(i);
        }
    }
    // A won level, or a board with nothing left to mix, would take the booster for nothing.
    if (!BoardTakesBoosters() || mixed.empty()) {
        return;
    }
    services_.database.SetItemShufferColor(-1, kUseBooster);
    screens_.HideNoMove();
    session_.ClearUndo();
    screens_.UpdateUIBtnShufferColor();
    for (const int i : mixed) {
        sticks[i]->ShuffleColor();
    }
}

bool GameManager::BoardTakesBoosters() const {
    return session_.InProgress() && !session_.Won() && gameState != GameState::WIN;
}

std::vector<HopManager*> GameManager::ShuffleStickColors(int indexStick) {
    if (indexStick < 0 || indexStick >= static_cast<int>(sticks.size())) {
        return {};
    }
    auto& hops = sticks[indexStick]->hops;
    const int n = static_cast<int>(hops.size());
    // A concealed nut has never moved, so its real colour is the level record's.
    auto reveal = [this, indexStick](HopManager* hop, int slot) {
        if (hop->typeHop == TypeHop::HIDDEN) {
            hop->typeHop = ColorCodeToTypeHop(currentLevel.data[indexStick].stick[slot]);
        }
    };
    for (int index = 0; index < n; ++index) {
        const int j = services_.random.Range(0, n);
        reveal(hops[index], index);
        reveal(hops[j], j);
        std::swap(hops[index]->typeHop, hops[j]->typeHop);
    }
    auto& state = board_.sticks[indexStick];
    for (int index = 0; index < n && index < static_cast<int>(state.hops.size()); ++index) {
        state.hops[index] = hops[index]->typeHop;
    }
    session_.BoardChanged();
    // The colours are drawn at the tap and stored with the booster spent for them; the nuts
    // only take their new looks once the shuffle's effect has played.
    CommitBoosterUse();
    return hops;
}

void GameManager::ShowShuffledColors(const std::vector<HopManager*>& nuts,
                                     const std::vector<TypeHop>& drawn) {
    for (std::size_t i = 0; i < nuts.size() && i < drawn.size(); ++i) {
        HopManager* hop = nuts[i];
        // A nut taken back into the pool meanwhile (a restart, a new level) has a colour of
        // its own by now.
        if (hop->typeHop != drawn[i]) {
            continue;
        }
        hop->material = hop->materialHidden;
        hop->ChangeColorHidden(colorConfig.LookOf(hop->typeHop));
    }
}

void GameManager::SkipLevel() {
    // A second skip while the first one's victory is showing would raise the level twice.
    if (gameState == GameState::WIN || session_.Won()) {
        return;
    }
    isUseHelp = true;
    screens_.HideNoMove();
    EndGameLogic();
    EndGameShow();
}

}  // namespace boltwise
