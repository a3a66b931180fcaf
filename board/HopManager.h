// One nut of the board: where it is, how it is turned and scaled, which look it shows, its
// reveal and its landing puffs. The rules never read any of this but `typeHop`; a renderer
// draws the rest as it stands.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "puzzle/StructManager.h"

namespace boltwise {

struct SceneServices;
class SoundManager;
class Vibration;

class HopManager {
public:
    /// One material copy of the reveal: the look it shows and its "_Fill" shader value.
    struct FillMaterial {
        int colorHop = 0;
        float fill = 0;
    };
    /// A landing puff, detached from the nut so that it stays where the nut landed.
    struct LandingEffect {
        engine::Vec3 position;
        double startedAt = 0;
    };

    /// How long a landing puff stays before it is removed.
    static constexpr double kLandingEffectSeconds = 2.0;
    /// "_Fill" of both copies at the end of a reveal, and how long it takes to get there.
    static constexpr float kRevealFill = 0.5f;
    static constexpr double kRevealSeconds = 1.0;

    HopManager(SceneServices& services, SoundManager& soundManager, Vibration& vibration);
    ~HopManager();
    HopManager(const HopManager&) = delete;
    HopManager& operator=(const HopManager&) = delete;

    /// Taken out of the pool: shown, at `position`, with the template of the current skin.
    void Activate(engine::Vec3 at, float startScale, const std::string& prefab);
    /// Back to the pool: stops everything it plays and hides it.
    void Deactivate();

    /// `countAround` turns about y, to `rotateUp` or `rotateDown`, with the spinning sound;
    /// a spin down ends with the landing puff, a soft vibration and the drop sound.
    /// Spins the nut up or down its thread. Coming down it lands with the sparkle and the drop,
    /// unless `sparkle` is false (a refused move lands without the landing's reward).
    engine::TweenHandle RotateHop(bool isRotetaUp, double timeMove, double timeDelay,
                                  bool sparkle = true);
    /// The renderer shows `hop`; the nut takes its look and colour.
    void ChangeColor(const Hop& hop);
    /// The rules see `hop`'s colour at once; the look cross-fades from the current one.
    void ChangeColorHidden(const Hop& hop);
    /// A landing puff where the nut stands.
    void ShowEffectEnd();
    /// Stops the nut's motion (not its reveal, which goes on whatever moves it).
    void StopMotion();
    /// Neither moving nor revealing.
    bool IsAnimating() const;
    /// The reveal's copies are on the renderer.
    bool IsRevealing() const { return !revealMaterials.empty(); }

    // Scene state.
    bool active = false;
    engine::Vec3 position;
    /// Degrees; spins add whole turns, so the angle grows beyond 360.
    engine::Vec3 euler;
    engine::Vec3 scale{1, 1, 1};
    /// The template the nut was made from, "hops/" + skin number.
    std::string prefab;

    // Look.
    TypeHop typeHop = TypeHop::BLUE2;
    Hop hop;
    /// The renderer's material handle when no reveal is running.
    int material = 0;
    /// The concealed look, used by the colour shuffle.
    int materialHidden = static_cast<int>(TypeHop::HIDDEN);
    /// During a reveal: the concealed copy first, then the colour copy.
    std::vector<FillMaterial> revealMaterials;
    std::vector<LandingEffect> landingEffects;

    // Spin.
    int countAround = 3;
    engine::Vec3 rotateUp{0, 360, 0};
    engine::Vec3 rotateDown{0, -360, 0};

private:
    void RemoveLandingEffects(double olderThan);

    SceneServices& services_;
    SoundManager& soundManager_;
    Vibration& vibration_;
    // Tag of the reveal's tweens, apart from the motion's so that stopping a nut's flight
    // does not leave it half revealed.
    char revealTag_ = 0;
};

}  // namespace boltwise
