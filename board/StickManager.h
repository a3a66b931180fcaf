// One column of the board: its thread segments, its cap, its tap area, its effects and hint
// markers, and the nut objects it carries. What the rules know of it (nut colours, capacity,
// done) it reads from the level's session; it keeps no copy of its own.
#pragma once

#include <array>
#include <vector>

#include "board/GameConfig.h"
#include "board/TimedEffect.h"
#include "engine/Math.h"
#include "puzzle/StructManager.h"

namespace boltwise {

struct SceneServices;
class GameManager;
class HopManager;
class SoundManager;
class Vibration;

class StickManager {
public:
    /// The mesh a thread segment shows.
    enum class Segment { Hidden, Top, Loop };

    struct Lid {
        /// Relative to the column, as the cap is part of it.
        engine::Vec3 localPosition;
        bool shown = false;
    };

    struct BoxCollider {
        engine::Vec3 size;
        engine::Vec3 center;
    };

    StickManager(SceneServices& services, const StickSceneValues& scene, SoundManager& soundManager,
                 Vibration& vibration, GameManager& manager);
    ~StickManager();
    StickManager(const StickManager&) = delete;
    StickManager& operator=(const StickManager&) = delete;

    /// Set up as column `index` with `countHop` slots: segments, cap waiting above, tap area.
    void Initialize(int countHop, int index);
    /// Its nuts back to the pool and its state cleared, ready to go back to its own pool.
    void ResetForNextLevel();
    /// Every nut back to the pool; the list is emptied.
    void DisableAllHop();
    /// Shows the one marker that says what a nut of `typeHop` would meet here.
    void CheckShowFull(TypeHop typeHop);
    void HideFull();
    /// The column is complete: sound, effects, the cap falls, then the done glow.
    void ActionWhenDoneShow();
    void HideEffectDone();
    /// The colours of its nuts are mixed half a second after the effect starts.
    void ShuffleColor();
    /// One more slot shown at the top; false at the largest capacity. The caller gives the
    /// column its slot in the rules.
    bool AddCountScrew();
    /// A pointer down on the tap area.
    void OnPointerDown();
    /// Back in the pool: hidden, nothing pending.
    void Deactivate();

    bool active = false;
    engine::Vec3 position;
    /// One segment per possible slot, bottom first.
    std::array<Segment, kMaxStickCapacity> sticks{};
    Lid lid;
    BoxCollider boxCollider;
    TimedEffect doneEffect;
    TimedEffect victoryEffect;
    TimedEffect shuffleEffect;
    bool objFull = false;
    bool objX = false;
    bool objV = false;

    std::vector<HopManager*> hops;
    int indexStick = 0;
    bool isShowFinish = false;

    /// Its capacity, as the rules see it.
    int CountHop() const;
    /// Complete, as the rules decided at the move that filled it.
    bool IsDone() const;

    /// The column's values as authored.
    const StickSceneValues& scene;
    GameManager& manager;

private:
    void CancelPending();

    SceneServices& services_;
    SoundManager& soundManager_;
    Vibration& vibration_;
};

}  // namespace boltwise
