/*
 * Shows one column of the board: its bolt segments, tap area, cap, markers and effects. Capacity
 * and completion are read from the manager's board through `indexStick`, while `hops` lists the
 * nut objects standing on the column. Initialize must run before the column is used, and taps go
 * straight to the manager, which decides what they mean. The cap's fall and the delayed colour
 * swap run later, so they are cancelled whenever the column is set up, put away or destroyed.
 */
#include "board/StickManager.h"

#include "board/GameManager.h"
#include "board/HopManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "board/Vibration.h"
#include "engine/Clock.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "platform/haptics/Haptics.h"

namespace boltwise {

namespace {
// The tap area grows with the column's slots and starts a little above its foot.
constexpr float kTapHeightPerSlot = 0.45f;
constexpr float kTapFootOffset = 0.2f;
// The cap comes to rest just below the top nut's upper face.
constexpr float kLidRestBelowTop = 0.23f;
// The shuffle's puff covers the column before the colours change under it.
constexpr double kShuffleSwapDelay = 0.5;
}  // namespace

StickManager::StickManager(SceneServices& services, const StickSceneValues& sceneValues,
                           SoundManager& soundManager, Vibration& vibration,
                           GameManager& gameManager)
    : doneEffect(sceneValues.doneEffectSeconds, true),
      victoryEffect(sceneValues.victoryEffectSeconds, false),
      shuffleEffect(sceneValues.shuffleEffectSeconds, false),
      scene(sceneValues),
      manager(gameManager),
      services_(services),
      soundManager_(soundManager),
      vibration_(vibration) {}

StickManager::~StickManager() {
    CancelPending();
}

void StickManager::CancelPending() {
    // The cap's tween is tagged with `&lid` and the timers with the column, so both calls are
    // needed.
    services_.tweens.Kill(&lid);
    services_.scheduler.StopAll(this);
}

void StickManager::Initialize(int capacity, int index) {
    active = true;
    isShowFinish = false;
    // A capacity of 4 gives Loop in segments 0 to 2, Top in segment 3 and Hidden above.
    for (int i = 0; i < kMaxStickCapacity; ++i) {
        if (i >= capacity) {
            sticks[i] = Segment::Hidden;
        } else {
            sticks[i] = i == capacity - 1 ? Segment::Top : Segment::Loop;
        }
    }
    // Cancelled before the cap is put back up, or a fall still running from the last use would
    // move it again.
    CancelPending();
    lid = {{0, scene.lidHeightFall, 0}, false};
    indexStick = index;
    const float height = static_cast<float>(capacity) * kTapHeightPerSlot;
    // Size, then centre. For 4 slots the height is 1.8 and the centre 1.1, so the area reaches
    // from 0.2 to 2.0.
    boxCollider = {{1, height, 1}, {0, height * 0.5f + kTapFootOffset, 0}};
    doneEffect.Hide();
    victoryEffect.Hide();
    shuffleEffect.Hide();
    HideFull();
}

void StickManager::ResetForNextLevel() {
    DisableAllHop();
}

int StickManager::CountHop() const {
    const auto& columns = manager.Board().sticks;
    // An index outside the board counts as a column without slots instead of reading past the
    // list.
    return indexStick >= 0 && indexStick < static_cast<int>(columns.size())
               ? columns[static_cast<std::size_t>(indexStick)].countHop
               : 0;
}

bool StickManager::IsDone() const {
    const auto& columns = manager.Board().sticks;
    return indexStick >= 0 && indexStick < static_cast<int>(columns.size()) &&
           columns[static_cast<std::size_t>(indexStick)].isDone;
}

void StickManager::DisableAllHop() {
    for (HopManager* hop : hops) {
        // The nuts go back to the manager; the list holds plain pointers and is emptied so that
        // none is used after its release.
        manager.ReleaseHop(hop);
    }
    hops.clear();
}

void StickManager::Deactivate() {
    // The nuts are not released here; `DisableAllHop` does that separately.
    CancelPending();
    doneEffect.Hide();
    victoryEffect.Hide();
    shuffleEffect.Hide();
    lid.shown = false;
    HideFull();
    active = false;
}

void StickManager::CheckShowFull(TypeHop typeHop) {
    // Exactly one marker results, and full comes first. With 2 nuts in 4 slots, a top nut of
    // another type gives `objX` and one of the same type `objV`; an empty column gives `objV` too.
    const bool full = static_cast<int>(hops.size()) >= CountHop();
    objFull = full;
    objX = !full && !hops.empty() && hops.back()->typeHop != typeHop;
    objV = !objFull && !objX;
}

void StickManager::HideFull() {
    objFull = false;
    objX = false;
    objV = false;
}

void StickManager::ActionWhenDoneShow() {
    soundManager_.PlayStickFinish();
    isShowFinish = true;
    manager.PlayBurst(victoryEffect);
    lid.shown = true;
    vibration_.Vibrate(platform::HapticPreset::MediumImpact);
    manager.PlayDone1Row();
    // The rest height follows the nuts standing here when the cap starts to fall; later changes to
    // the column do not move its target.
    const float restY =
        manager.config.distanceHop * static_cast<float>(hops.size()) - kLidRestBelowTop;
    services_.tweens.Move(&lid, &lid.localPosition, {0, restY, 0}, scene.lidTimeFall)
        .SetEase(scene.lidEaseFall)
        .OnComplete([this] {
            // An undo may have taken nuts off while the cap was falling: the glow is for a
            // column that is still complete.
            if (!IsDone()) {
                return;
            }
            const int countHop = CountHop();
            // Both divisions are whole-number ones: 4 slots give scale 2 and height 1, and 5 slots
            // give the same.
            doneEffect.scale = {1, 1, static_cast<float>(countHop / 2)};
            doneEffect.localPosition = {0, static_cast<float>(countHop / 4), 0};
            manager.PlayBurst(doneEffect);
        });
}

void StickManager::HideEffectDone() {
    doneEffect.Hide();
}

void StickManager::ShuffleColor() {
    manager.PlayBurst(shuffleEffect);
    std::vector<HopManager*> nuts = manager.ShuffleStickColors(indexStick);
    std::vector<TypeHop> drawn;
    for (const HopManager* hop : nuts) {
        // The drawn types are copied now, so the swap shows this draw even if a nut's `typeHop`
        // changes during the half second of the puff.
        drawn.push_back(hop->typeHop);
    }
    services_.scheduler.RunAfter(
        kShuffleSwapDelay,
        [this, nuts = std::move(nuts), drawn = std::move(drawn)] {
            // Tagged with the column, so `CancelPending` drops the swap along with its nut
            // pointers.
            manager.ShowShuffledColors(nuts, drawn);
        },
        this);
}

bool StickManager::AddCountScrew() {
    // Still the old capacity: with 4, segment 4 becomes Top and segment 3 turns from Top to Loop.
    // Only the picture changes here, not the board's `countHop`.
    const int countHop = CountHop();
    if (countHop >= kMaxStickCapacity) {
        // False means the column is already at its greatest capacity and nothing was changed.
        return false;
    }
    sticks[countHop] = Segment::Top;
    if (countHop > 0) {
        sticks[countHop - 1] = Segment::Loop;
    }
    return true;
}

void StickManager::OnPointerDown() {
    manager.TapStick(indexStick);
}

}  // namespace boltwise
