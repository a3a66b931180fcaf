// The play controller's taps and moves: lifting, putting back, moving runs, reveals, done
// columns, the win and a board without moves.
#include "board/GameManager.h"
#include "board/GameManagerRules.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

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

bool GameManager::TakesTaps() const {
    return screens_.CanClickHop() && !isIntro && canClickHop;
}

bool GameManager::TapStick(int index) {
    if (index < 0 || index >= static_cast<int>(sticks.size()) || !TakesTaps()) {
        return false;
    }
    if (services_.database.database.level == 1) {
        screens_.ButtonGuide();
    }
    if (screens_.IsItemShuffleSelecting()) {
        sticks[index]->ShuffleColor();
        return true;
    }
    // Won, or out of moves or time: the verdict came at a tap, and the board waits for what
    // the player chooses next.
    if (!session_.TakesMoves() || board_.sticks[index].isDone) {
        return true;
    }
    if (cacheIndexTap1 >= 0) {
        if (board_.CanMove(cacheIndexTap1, index)) {
            MoveStickAToStickB(index);
        } else {
            // A tap on another column that cannot take the nut is a refused move, told apart
            // from simply putting the nut back.
            ResetTapWithMove(index != cacheIndexTap1);
        }
        return true;
    }
    if (!board_.sticks[index].IsEmpty()) {
        cacheIndexTap1 = index;
        StickHopMoveFirst();
    }
    return true;
}

// Seconds left of the current lift, never below 0. A second tap 0.1 s into a 0.3 s lift gives 0.2;
// any later tap than its end gives 0. Moves and undos add it to their start delay.
double GameManager::RemainingLift() const {
    return std::max(0.0, liftEndsAt_ - services_.clock.Time());
}

void GameManager::StickHopMoveFirst() {
    StickManager* source = sticks[cacheIndexTap1];
    const int n = static_cast<int>(source->hops.size());
    const int c = source->CountHop();
    vibration_.Vibrate(platform::HapticPreset::LightImpact);
    currentFirstHop_ = source->hops.back();
    cacheYFirst_ = config.distanceHop * static_cast<float>(n - 1);
    liftEndsAt_ = services_.clock.Time() + config.timeMoveUp;
    HopManager* hop = currentFirstHop_;
    hop->StopMotion();
    if (hop->scale != engine::Vec3{1, 1, 1}) {
        services_.tweens.Scale(hop, &hop->scale, 1.0f, kLiftGrowSeconds);
    }
    const double t = config.timeMoveUp * (c - n + 1);
    hop->RotateHop(true, t, 0);
    const engine::Vec3 top{source->position.x, LiftHeight(c), source->position.z};
    services_.tweens.Move(hop, &hop->position, top, t);
    if (currentLevel.no <= kLastMarkerLevel) {
        ShowMarkers(hop->typeHop);
    }
}

void GameManager::ShowMarkers(TypeHop typeHop) {
    for (int i = 0; i < static_cast<int>(sticks.size()); ++i) {
        if (i != cacheIndexTap1) {
            sticks[i]->CheckShowFull(typeHop);
        }
    }
}

void GameManager::HideMarkers() {
    for (StickManager* stick : sticks) {
        stick->HideFull();
    }
}

void GameManager::ResetTapWithMove(bool refused) {
    StickManager* source = sticks[cacheIndexTap1];
    cacheIndexTap1 = -1;
    HopManager* hop = currentFirstHop_;
    currentFirstHop_ = nullptr;
    hop->StopMotion();
    if (currentLevel.no <= kLastMarkerLevel) {
        HideMarkers();
    }
    const int n = static_cast<int>(source->hops.size());
    const double t = config.timeMoveDown * (source->CountHop() - n + 1);
    const engine::Vec3 rest{source->position.x, cacheYFirst_, source->position.z};
    const auto putBack = [this, hop, rest, t, refused] {
        hop->RotateHop(false, t, 0, !refused);
        services_.tweens.Move(hop, &hop->position, rest, t).SetEase(engine::Ease::InQuad);
    };
    vibration_.Vibrate(platform::HapticPreset::LightImpact);
    if (refused) {
        // The nut shakes its head where it hangs, then goes home. The rules are already back
        // where they were: a tap meanwhile lifts it again and stops the shake.
        soundManager_.PlayHopRefuse();
        const float x = hop->position.x;
        auto phase = std::make_shared<float>(0.0f);
        services_.tweens
            .Float(
                hop, [phase] { return *phase; },
                [hop, phase, x](float value) {
                    *phase = value;
                    const float swing =
                        kRefuseShakeWidth * (1.0f - value) *
                        std::sin(value * kRefuseShakeSwings * 2.0f * std::numbers::pi_v<float>);
                    hop->position.x = x + swing;
                },
                1.0f, kRefuseShakeSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete(putBack);
    } else {
        putBack();
    }
    CheckNoMoveAfterPutBack();
}

void GameManager::MoveStickAToStickB(int indexTarget) {
    const int indexStart = cacheIndexTap1;
    StickManager* source = sticks[indexStart];
    StickManager* target = sticks[indexTarget];
    const int nS = static_cast<int>(source->hops.size());
    const int nT = static_cast<int>(target->hops.size());
    // Everything the move decides is decided now; the nuts only fly to where it put them.
    const PlaySession::MoveOutcome outcome = session_.Move(indexStart, indexTarget);
    const int k = outcome.undo.count;
    std::vector<HopManager*> moving;
    for (int i = 0; i < k; ++i) {
        moving.push_back(source->hops.back());
        target->hops.push_back(source->hops.back());
        source->hops.pop_back();
    }
    const double timeDelay = RemainingLift();
    const double firstLands = FirstNutFlight(indexTarget, nT);
    if (session_.Won() && gameState != GameState::WIN) {
        EndGameLogic();
    }
    if (session_.HasCounter()) {
        screens_.ShowCounter();
    }
    MoveHop(moving[0], indexTarget, nT, k == 1);
    for (int i = 1; i < k; ++i) {
        MoveHopWithFirst(moving[i], indexTarget, indexStart, nS - 1 - i, nT + i,
                         timeDelay + config.timeMove2Hop * i, i == k - 1);
    }
    if (outcome.revealed != -1) {
        ChangeColorHiddenHop(outcome.revealed, indexStart);
    }
    cacheIndexTap1 = -1;
    currentFirstHop_ = nullptr;
    if (session_.GetVerdict() == PlaySession::Verdict::OutOfMoves) {
        // Shown as the move's first nut lands, on the board's own clock rather than on the
        // nut's flight, which a later tap may cut short.
        services_.scheduler.RunAfter(
            firstLands,
            [this] {
                // An undo on the way gave the move back.
                if (session_.GetVerdict() == PlaySession::Verdict::OutOfMoves) {
                    screens_.ShowOutOfCounter(TypeLevel::Move);
                }
            },
            &levelTag_);
    }
    CheckNoMoveAfterMove(timeDelay, k);
}

double GameManager::FirstNutFlight(int indexTarget, int indexEndHop) const {
    const int cT = sticks[indexTarget]->CountHop();
    return RemainingLift() + config.timeMoveTarget + config.timeMoveDown * (cT - indexEndHop);
}

void GameManager::MoveHop(HopManager* hop, int indexTarget, int indexEndHop, bool isCheckEnd) {
    if (currentLevel.no <= kLastMarkerLevel) {
        HideMarkers();
    }
    hop->StopMotion();
    const StickManager* target = sticks[indexTarget];
    const int cT = target->CountHop();
    const double t = config.timeMoveDown * (cT - indexEndHop);
    const engine::Vec3 over{target->position.x, LiftHeight(cT), target->position.z};
    auto sequence = services_.tweens.Sequence(hop);
    sequence.AppendInterval(RemainingLift())
        .Append(services_.tweens.Move(hop, &hop->position, over, config.timeMoveTarget))
        .Append(
            services_.tweens.Move(hop, &hop->position, SlotPosition(indexTarget, indexEndHop), t)
                .SetEase(engine::Ease::InQuad))
        .Join(hop->RotateHop(false, t, 0))
        .AppendCallback([this, indexTarget, isCheckEnd] {
            vibration_.Vibrate(platform::HapticPreset::SoftImpact);
            if (isCheckEnd) {
                LandLastNut(indexTarget);
            }
        });
}

engine::SequenceHandle GameManager::FlyHop(HopManager* hop, int indexStart, int indexTarget,
                                           int indexStartHop, int indexEndHop,
                                           double timeDelayMove) {
    const StickManager* source = sticks[indexStart];
    const StickManager* target = sticks[indexTarget];
    const int cS = source->CountHop();
    const int cT = target->CountHop();
    // Up the source's thread from its slot, across above the target, down the target's
    // thread to its slot, spinning on both threads as a nut does.
    const double up = config.timeMoveUp * (cS - indexStartHop);
    const double down = config.timeMoveDown * (cT - indexEndHop);
    const engine::Vec3 overSource{source->position.x, LiftHeight(cS), source->position.z};
    const engine::Vec3 overTarget{target->position.x, LiftHeight(cT), target->position.z};
    auto sequence = services_.tweens.Sequence(hop);
    sequence.AppendInterval(timeDelayMove)
        .Append(services_.tweens.Move(hop, &hop->position, overSource, up))
        .Join(hop->RotateHop(true, up, 0))
        .Append(services_.tweens.Move(hop, &hop->position, overTarget, config.timeMoveTarget))
        .Append(
            services_.tweens.Move(hop, &hop->position, SlotPosition(indexTarget, indexEndHop), down)
                .SetEase(engine::Ease::InQuad))
        .Join(hop->RotateHop(false, down, 0));
    return sequence;
}

void GameManager::MoveHopWithFirst(HopManager* hop, int indexTarget, int indexStart,
                                   int indexStartHop, int indexEndHop, double timeDelayMove,
                                   bool checkEnd) {
    hop->StopMotion();
    FlyHop(hop, indexStart, indexTarget, indexStartHop, indexEndHop, timeDelayMove)
        .AppendCallback([this, indexTarget, checkEnd] {
            vibration_.Vibrate(platform::HapticPreset::SoftImpact);
            if (checkEnd) {
                LandLastNut(indexTarget);
            }
        });
}

void GameManager::LandLastNut(int indexTarget) {
    StickManager* target = sticks[indexTarget];
    if (!board_.sticks[indexTarget].isDone || target->isShowFinish) {
        return;
    }
    target->ActionWhenDoneShow();
    if (gameState == GameState::WIN && !isShowEndGame) {
        isShowEndGame = true;
        services_.scheduler.RunAfter(
            kWinSequenceDelay, [this] { EndGameShow(); }, &levelTag_);
    }
}

// board_ is changed first, because the nut object's look is then taken from the colour found
// there.
void GameManager::ChangeColorHiddenHop(int index, int indexStick) {
    board_.ChangeColorHiddenHop(index, indexStick, currentLevel);
    const TypeHop real = board_.sticks[indexStick].hops[index];
    sticks[indexStick]->hops[index]->ChangeColorHidden(colorConfig.LookOf(real));
}

void GameManager::RaiseMask() {
    maskRaised_ = true;
    screens_.SetMaskShown(true);
}

void GameManager::LowerMask() {
    // Only a mask raised by RaiseMask is taken down, so one shown by other code stays. Raises are
    // not counted: one LowerMask ends several.
    if (maskRaised_) {
        maskRaised_ = false;
        screens_.SetMaskShown(false);
    }
}

void GameManager::CheckNoMoveAfterPutBack() {
    if (!session_.NoMovesLeft()) {
        return;
    }
    RaiseMask();
    screens_.ShowText(kNoMoveText, kFloatingTextDelay);
    if (currentLevel.no >= kFirstNoMovePanelLevel) {
        services_.scheduler.RunAfter(
            kNoMovePanelDelay, [this] { ShowNoMovePanel(); }, &levelTag_);
    }
    LowerMask();
}

void GameManager::CheckNoMoveAfterMove(double timeDelay, int count) {
    if (!session_.NoMovesLeft()) {
        return;
    }
    RaiseMask();
    const double wait = timeDelay + kNoMoveMessageAfterLanding + config.timeMove2Hop * (count - 1);
    services_.scheduler.RunAfter(
        wait,
        [this] {
            screens_.ShowText(kNoMoveText, kFloatingTextDelay);
            LowerMask();
            if (currentLevel.no >= kFirstNoMovePanelLevel) {
                services_.scheduler.RunAfter(
                    kNoMovePanelDelay, [this] { ShowNoMovePanel(); }, &levelTag_);
            }
        },
        &levelTag_);
}

void GameManager::ShowNoMovePanel() {
    screens_.ShowNoMove(NoMovePanelIndex());
    LowerMask();
}

int GameManager::NoMovePanelIndex() {
    if (currentLevel.no < kFirstOtherPanelLevel) {
        return 0;
    }
    const bool growing = !sticks.empty() && sticks.back()->CountHop() != countMaxHop;
    if (!growing || currentLevel.no < kFirstAddedColumnPanelLevel) {
        return 1;
    }
    if (currentLevel.typeLevel == TypeLevel::Hiden) {
        return 2;
    }
    return services_.random.Range(0, 1000) % 3;
}

// ---- The end of a level ----

void GameManager::EndGameLogic() {
    session_.Win();
    gameState = GameState::WIN;
    GameData& record = services_.database.database;
    record.countReplayLevel = 0;
    GameEvents::LevelWin(services_.tracker, currentLevel.no, isUseHelp);
    isUseHelp = false;
    if (adventure) {
        if (adventure->onWon) {
            adventure->onWon();
        }
        return;
    }
    // Only a win of the level the player is on moves them on, and by one: a board of another
    // number (a level in progress kept from before the record moved on, a developer's board)
    // is won without touching the record's level, and a second win of the same board finds
    // the level already past it.
    if (currentLevel.no == record.level) {
        services_.database.AddLevel(record.level + 1);
    } else {
        engine::Log::Error("level " + std::to_string(currentLevel.no) +
                           " was won while the record is on level " + std::to_string(record.level) +
                           "; the level stays");
    }
    // The milestones count the level reached, not the one just won: winning 29 reaches 30.
    Milestones::OnLevelWon(services_.tracker, record.level);
    // The win is kept from this moment: its rewards, the raised level and the end of the level
    // in progress reach storage together, before the victory panel or the home screen shows.
    screens_.EarnWin(currentLevel.no);
    services_.database.Commit([this] { SaveLevelText(""); });
}

void GameManager::EndGameShow() {
    vibration_.Vibrate(platform::HapticPreset::Success);
    soundManager_.PlayWin();
    PlayBurst(leftVictory);
    services_.scheduler.RunAfter(
        kShowWinDelay, [this] { ShowWinGame(); }, &levelTag_);
}

void GameManager::ShowWinGame() {
    screens_.ShowNextStep();
}

void GameManager::PlayDone1Row() {
    PlayBurst(done1Row);
}

void GameManager::PlayBurst(TimedEffect& effect) {
    if (services_.database.database.reducedMotion) {
        return;
    }
    effect.Play(services_.scheduler, services_.clock.Time());
}

}  // namespace boltwise
