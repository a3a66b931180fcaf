// What the desktop draws over the whole game, as a phone's ad SDKs and system would: the
// house full-screen ad with its countdown and close control, the banner strips along the
// bottom, and the toast. They take a pointer press before the game does.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "app/core/FrameRenderer.h"

namespace boltwise {
class Launch;
}

namespace platform {
class HouseAds;
}

namespace app {

/// One control of the overlays, in window pixels, for scripts and tests.
struct OverlayControl {
    /// "ad/close", "ad/creative", "banner/<id>", "banner/<id>/collapse".
    std::string name;
    SDL_Rect rect;
};

class AdOverlays {
public:
    /// Draws over the interface; the frame renderer calls it last.
    void Draw(const FrameView& view);
    /// A press at `pixel`: the close control closes the ad, the creative or a banner is
    /// clicked, a collapsible banner's handle collapses it. True when an overlay took the
    /// press (a full-screen ad takes every press), so the game beneath must not see it.
    bool Press(boltwise::Launch& launch, SDL_Rect viewport, SDL_Point pixel);
    /// The pointer as the frame renderer offers it: a press going down on an overlay is
    /// taken and waits; coming up on it, it acts as Press.
    bool Pointer(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport, bool down);
    /// This object as the frame renderer's overlays; it must outlive them.
    Overlays Seam();
    /// The controls a press can reach now, topmost first.
    std::vector<OverlayControl> Controls(boltwise::Launch& launch, SDL_Rect viewport) const;

private:
    void DrawFullScreenAd(const FrameView& view, platform::HouseAds& ads);
    void DrawBanners(const FrameView& view, platform::HouseAds& ads);
    void DrawToast(const FrameView& view);
};

/// The house ads of a launch's desktop stand-ins, or null when it runs on other SDKs.
platform::HouseAds* HouseAdsOf(boltwise::Launch& launch);

}  // namespace app
