/*
 * Draws the house ads and the toast over the game and decides which presses belong to them. A
 * frame goes from back to front: banners, toast, then the full-screen ad, which hides the rest.
 * Drawing, Press and Controls work out their rectangles afresh with the same layout functions, so
 * what is pressed matches what is seen as long as they get the same viewport. Pointer asks
 * Controls whether a point is taken and on release lets Press act on it. Where there are no
 * desktop SDKs there are no house ads, and only the toast remains.
 */
#include "app/core/AdOverlays.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "InAppAdvertising/AdsToast.h"
#include "app/art/SpriteAtlas.h"
#include "app/core/TextCache.h"
#include "game/Launch.h"
#include "game/Sdks.h"
#include "game/World.h"
#include "platform/admob/HouseAds.h"

namespace app {

namespace {

// The interface is authored 1080 wide; the overlays keep its proportions.
constexpr float kReferenceWidth = 1080;

struct Ink {
    Uint8 r, g, b, a;
};
constexpr Ink kBackdrop{14, 18, 32, 255};
constexpr Ink kPill{0, 0, 0, 170};
constexpr Ink kWhite{255, 255, 255, 255};
constexpr Ink kMuted{190, 198, 220, 255};
constexpr Ink kEarned{120, 230, 140, 255};
constexpr Ink kButton{255, 190, 40, 255};
constexpr Ink kButtonText{60, 36, 0, 255};
constexpr Ink kBannerBack{24, 30, 52, 255};

// Pixels per authored unit, from the width alone: a viewport 540 wide gives 0.5. Heights use the
// same factor, so nothing is stretched on a taller screen.
float Unit(SDL_Rect viewport) {
    return static_cast<float>(viewport.w) / kReferenceWidth;
}

// Takes authored units from the viewport's top left corner and returns window pixels. At 540 wide,
// x = 930 and w = 110 become 465 and 55. Position and size are rounded separately, so touching
// rectangles can end up a pixel apart.
SDL_Rect Scaled(SDL_Rect viewport, float x, float y, float w, float h) {
    const float u = Unit(viewport);
    return {viewport.x + static_cast<int>(std::lround(x * u)),
            viewport.y + static_cast<int>(std::lround(y * u)), static_cast<int>(std::lround(w * u)),
            static_cast<int>(std::lround(h * u))};
}

// SDL counts the left and top edges as inside and the right and bottom edges as outside, so a
// point on a shared edge belongs to one rectangle only.
bool Inside(SDL_Rect rect, SDL_Point p) {
    return SDL_PointInRect(&p, &rect) == SDL_TRUE;
}

/// Where the parts of the full-screen ad sit: the creative fills the upper two thirds, its
/// words and the call to action below it, the countdown or close control in the top corner.
struct AdLayout {
    SDL_Rect creative;
    SDL_Rect title;
    SDL_Rect subtitle;
    SDL_Rect action;
    SDL_Rect footer;
    SDL_Rect corner;
    SDL_Rect label;
};

AdLayout LayoutAd(SDL_Rect viewport) {
    // The viewport's height in authored units. For 1080 by 1920 it is 1920: the creative is 1056
    // high, the words start at 1296, the action spans 1546 to 1696 and the footer 1750 to 1830.
    const float heightUnits = static_cast<float>(viewport.h) / Unit(viewport);
    AdLayout layout;
    layout.corner = Scaled(viewport, 1080 - 40 - 110, 40, 110, 110);
    layout.label = Scaled(viewport, 40, 60, 420, 70);
    const float creativeTop = 190;
    const float creativeHeight = std::max(heightUnits * 0.55f, 500.0f);
    layout.creative = Scaled(viewport, 60, creativeTop, 960, creativeHeight);
    const float below = creativeTop + creativeHeight + 50;
    layout.title = Scaled(viewport, 60, below, 960, 90);
    layout.subtitle = Scaled(viewport, 60, below + 100, 960, 120);
    layout.action = Scaled(viewport, 240, below + 250, 600, 150);
    // Measured up from the bottom edge, unlike the parts above it, which follow the creative.
    layout.footer = Scaled(viewport, 60, heightUnits - 170, 960, 80);
    return layout;
}

/// A banner strip and, for a collapsible one, its handle.
struct BannerPlace {
    // Handed back to HouseAds when the strip or its handle is pressed.
    int id;
    SDL_Rect strip;
    std::optional<SDL_Rect> handle;
};

// Stacks the banners upwards from the bottom edge in the order HouseAds lists them. One that is
// hidden or not loaded takes no room, so the others close up.
std::vector<BannerPlace> LayoutBanners(SDL_Rect viewport, const platform::HouseAds& ads) {
    std::vector<BannerPlace> places;
    // Banner sizes are in density-independent points of a phone screen this many wide.
    const float perPoint = static_cast<float>(viewport.w) /
                           static_cast<float>(std::max(ads.Settings().screenWidth, 1));
    int bottom = viewport.y + viewport.h;
    for (const platform::HouseBannerView& banner : ads.Banners()) {
        if (!banner.loaded || !banner.visible) {
            continue;
        }
        // With a screen 360 points wide shown 1080 pixels wide, a 50-point banner becomes 150
        // pixels. At least one pixel is kept so that the strip cannot vanish by rounding.
        const int height = std::max(1, static_cast<int>(std::lround(banner.height * perPoint)));
        BannerPlace place{banner.id, {viewport.x, bottom - height, viewport.w, height}, {}};
        if (banner.collapsible) {
            const int side =
                std::max(height / 4, static_cast<int>(std::lround(90 * Unit(viewport))));
            // Straddles the strip's top edge, half above and half on it. For the 150-pixel strip
            // at 1080 wide the side is 90, so 45 pixels stick out. Press has to allow for that
            // overlap.
            place.handle = SDL_Rect{viewport.x + viewport.w - side - side / 4,
                                    bottom - height - side / 2, side, side};
        }
        places.push_back(place);
        bottom -= height;
    }
    return places;
}

void Fill(SDL_Renderer* renderer, SDL_Rect rect, Ink ink) {
    // Without blending the translucent pill would be drawn solid. The mode stays set on the
    // renderer afterwards.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, ink.r, ink.g, ink.b, ink.a);
    SDL_RenderFillRect(renderer, &rect);
}

void Picture(const FrameView& view, const char* sprite, SDL_Rect rect) {
    // When the atlas has no texture the picture is left out and the rest of the overlay is still
    // drawn.
    if (SDL_Texture* texture = view.atlas.Get(sprite, rect.w, rect.h)) {
        // Colour and alpha mods stay on a texture between draws, so a tint left by another user is
        // cleared first.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderCopy(view.renderer, texture, nullptr, &rect);
    }
}

/// `text` centred in `rect` (left-aligned with `align` -1), at a size of `units` of the
/// reference width, wrapped to the rectangle's width.
void Words(const FrameView& view, const std::string& text, SDL_Rect rect, float units, Ink ink,
           bool bold, int align = 0) {
    // Text never goes below 8 pixels, however small the window is; DrawToast measures with the
    // same floor.
    const int pixels = std::max(8, static_cast<int>(std::lround(units * Unit(view.viewport))));
    const TextPicture picture = view.text.Get(text, pixels, bold, rect.w, align);
    if (picture.texture == nullptr) {
        return;
    }
    // The ink is not part of the request to the text cache; it is applied here as a tint on each
    // draw, so a tint from an earlier draw cannot show through.
    SDL_SetTextureColorMod(picture.texture, ink.r, ink.g, ink.b);
    SDL_SetTextureAlphaMod(picture.texture, ink.a);
    int x = rect.x + (rect.w - picture.width) / 2;
    if (align < 0) {
        x = rect.x;
    }
    // Nothing is clipped: a picture taller than its rectangle spills evenly, so 160 pixels in a
    // rectangle of 120 start 20 above it.
    const SDL_Rect at{x, rect.y + (rect.h - picture.height) / 2, picture.width, picture.height};
    SDL_RenderCopy(view.renderer, picture.texture, nullptr, &at);
}

/// The words of a house ad: each format promotes a part of this game itself.
struct Pitch {
    const char* sprite;
    const char* title;
    const char* subtitle;
    const char* action;
};

Pitch PitchFor(platform::HouseAdFormat format) {
    switch (format) {
        case platform::HouseAdFormat::Rewarded:
            return {"house/rewarded", "Themes & Nut Skins",
                    "Fresh boards and shiny nuts are waiting in the Boltwise shop.", "Open shop"};
        case platform::HouseAdFormat::AppOpen:
            return {"house/interstitial", "Welcome back to Boltwise",
                    "Your bolts kept their places. The next level is ready.", "Play now"};
        // Shares its case with default, so any format without words of its own gets this pitch.
        case platform::HouseAdFormat::Interstitial:
        default:
            return {"house/interstitial", "Hard Levels, Bigger Chests",
                    "Hidden nuts, timers and move limits: try a Boltwise challenge level.",
                    "Play now"};
    }
}

// Rounds up, so 0.2 seconds still reads 1 and 0 appears only once the time is up. Negative time
// also reads 0.
std::string Seconds(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0))));
}

}  // namespace

// The cast gives null when the world runs on another set of SDKs, so each caller has to test the
// result. The pointer leads into the SDK object and is not owned.
platform::HouseAds* HouseAdsOf(boltwise::Launch& launch) {
    auto* desktop = dynamic_cast<boltwise::DesktopSdks*>(&launch.GetWorld().AllSdks());
    return desktop != nullptr ? &desktop->houseAds : nullptr;
}

void AdOverlays::Draw(const FrameView& view) {
    platform::HouseAds* ads = HouseAdsOf(view.launch);
    if (ads != nullptr) {
        DrawBanners(view, *ads);
    }
    DrawToast(view);
    if (ads != nullptr && ads->OnScreen()) {
        DrawFullScreenAd(view, *ads);
    }
}

void AdOverlays::DrawFullScreenAd(const FrameView& view, platform::HouseAds& ads) {
    // Dereferenced without a test, so the caller must have checked OnScreen first, as Draw does.
    const platform::HouseAdView ad = *ads.OnScreen();
    const AdLayout layout = LayoutAd(view.viewport);
    const Pitch pitch = PitchFor(ad.format);
    Fill(view.renderer, view.viewport, kBackdrop);
    Picture(view, pitch.sprite, layout.creative);

    Fill(view.renderer, layout.label, kPill);
    // The two escaped bytes are a middle dot in UTF-8.
    Words(view, "Ad \xC2\xB7 " + ad.network, layout.label, 34, kMuted, false);
    Words(view, pitch.title, layout.title, 64, kWhite, true);
    Words(view, pitch.subtitle, layout.subtitle, 40, kMuted, false);
    Fill(view.renderer, layout.action, kButton);
    Words(view, pitch.action, layout.action, 56, kButtonText, true);

    // The cross and the countdown share one corner, and Press looks at the same canClose, so the
    // corner closes the ad only while the cross shows.
    if (ad.canClose) {
        Picture(view, "ui/btn_close", layout.corner);
    } else {
        Fill(view.renderer, layout.corner, kPill);
        Words(view, Seconds(ad.secondsLeft), layout.corner, 52, kWhite, true);
    }

    std::string footer;
    Ink footerInk = kMuted;
    // A rewarded ad always has a footer, even once it can be closed. Other formats lose theirs at
    // that moment, and the empty string then draws nothing.
    if (ad.format == platform::HouseAdFormat::Rewarded) {
        if (ad.rewardEarned) {
            footer = "Reward earned! Close the ad to collect it.";
            footerInk = kEarned;
        } else {
            footer = "Reward in " + Seconds(ad.secondsLeft) + " s";
        }
    } else if (!ad.canClose) {
        footer = "You can close this ad in " + Seconds(ad.secondsLeft) + " s";
    }
    if (!footer.empty()) {
        Words(view, footer, layout.footer, 40, footerInk, true);
    }
}

void AdOverlays::DrawBanners(const FrameView& view, platform::HouseAds& ads) {
    for (const BannerPlace& place : LayoutBanners(view.viewport, ads)) {
        Fill(view.renderer, place.strip, kBannerBack);
        Picture(view, "house/banner", place.strip);
        SDL_Rect tag{place.strip.x + place.strip.w / 100, place.strip.y + place.strip.h / 12,
                     std::max(place.strip.h, 40), std::max(place.strip.h / 3, 16)};
        // The cap comes last, so on a narrow strip it wins over the 40-pixel minimum. A strip of
        // 1080 by 150 gets a tag of 150 by 50, under its cap of 180.
        tag.w = std::min(tag.w, place.strip.w / 6);
        Fill(view.renderer, tag, kPill);
        Words(view, "Ad", tag, 26, kMuted, true);
        if (place.handle) {
            Fill(view.renderer, *place.handle, kPill);
            // A chevron pointing down: the strip folds away.
            const SDL_Rect& h = *place.handle;
            SDL_SetRenderDrawColor(view.renderer, 255, 255, 255, 255);
            // Three copies one pixel apart make the lines thicker. In a handle of 90 the chevron
            // runs from (22, 36) down to (45, 54) and up to (67, 36).
            for (int t = -1; t <= 1; ++t) {
                SDL_RenderDrawLine(view.renderer, h.x + h.w / 4, h.y + h.h * 2 / 5 + t,
                                   h.x + h.w / 2, h.y + h.h * 3 / 5 + t);
                SDL_RenderDrawLine(view.renderer, h.x + h.w / 2, h.y + h.h * 3 / 5 + t,
                                   h.x + h.w * 3 / 4, h.y + h.h * 2 / 5 + t);
            }
        }
    }
}

void AdOverlays::DrawToast(const FrameView& view) {
    const boltwise::AdsToast& toast = view.launch.GetWorld().Toast();
    if (!toast.IsVisible()) {
        return;
    }
    const std::string text = toast.CurrentText();
    const float u = Unit(view.viewport);
    // Has to match the size Words works out from the 40 units passed below, or the pill would not
    // fit its text.
    const int pixels = std::max(8, static_cast<int>(std::lround(40 * u)));
    const int maxWidth = static_cast<int>(std::lround(860 * u));
    const SDL_Point size = view.text.Measure(text, pixels, false, maxWidth);
    const int padX = static_cast<int>(std::lround(36 * u));
    const int padY = static_cast<int>(std::lround(20 * u));
    // The padding is added around the measured text, and the pill is centred across the viewport
    // and on the line three quarters down, so longer text grows it evenly both ways.
    const SDL_Rect pill{view.viewport.x + (view.viewport.w - size.x) / 2 - padX,
                        view.viewport.y + view.viewport.h * 3 / 4 - size.y / 2 - padY,
                        size.x + 2 * padX, size.y + 2 * padY};
    Fill(view.renderer, pill, kPill);
    Words(view, text, pill, 40, kWhite, false);
}

// Returns whether the press was used up. It acts at once, so Pointer calls it on release only.
bool AdOverlays::Press(boltwise::Launch& launch, SDL_Rect viewport, SDL_Point pixel) {
    platform::HouseAds* ads = HouseAdsOf(launch);
    if (ads == nullptr) {
        return false;
    }
    if (const auto ad = ads->OnScreen()) {
        const AdLayout layout = LayoutAd(viewport);
        // While the ad cannot be closed, a press on the corner does nothing: the corner ends at
        // 150 units and the creative starts at 190, so it does not count as a click.
        if (Inside(layout.corner, pixel) && ad->canClose) {
            ads->Close();
        } else if (Inside(layout.creative, pixel) || Inside(layout.action, pixel)) {
            ads->Click();
        }
        // Used up even when no control was hit, so nothing underneath the ad reacts.
        return true;
    }
    for (const BannerPlace& place : LayoutBanners(viewport, *ads)) {
        // Tested before the strip, because the handle's lower half lies on it and folding the
        // banner away would otherwise count as a click on the ad.
        if (place.handle && Inside(*place.handle, pixel)) {
            ads->CollapseBanner(place.id);
            return true;
        }
        if (Inside(place.strip, pixel)) {
            ads->ClickBanner(place.id);
            return true;
        }
    }
    return false;
}

std::vector<OverlayControl> AdOverlays::Controls(boltwise::Launch& launch,
                                                 SDL_Rect viewport) const {
    // The toast is not listed, so a press on it goes through to the game.
    std::vector<OverlayControl> controls;
    platform::HouseAds* ads = HouseAdsOf(launch);
    if (ads == nullptr) {
        return controls;
    }
    if (const auto ad = ads->OnScreen()) {
        const AdLayout layout = LayoutAd(viewport);
        // Listed only while closing works, in step with the test in Press.
        if (ad->canClose) {
            controls.push_back({"ad/close", layout.corner});
        }
        // Stands for the whole clickable ad but gives the button's rectangle; Press accepts the
        // creative as well.
        controls.push_back({"ad/creative", layout.action});
        return controls;
    }
    for (const BannerPlace& place : LayoutBanners(viewport, *ads)) {
        // Banner 3 becomes banner/3, and its handle banner/3/collapse.
        const std::string name = "banner/" + std::to_string(place.id);
        if (place.handle) {
            controls.push_back({name + "/collapse", *place.handle});
        }
        controls.push_back({name, place.strip});
    }
    return controls;
}

bool AdOverlays::Pointer(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport, bool down) {
    const SDL_Point at{static_cast<int>(pixel.x), static_cast<int>(pixel.y)};
    bool over = false;
    for (const OverlayControl& control : Controls(launch, viewport)) {
        over = over || Inside(control.rect, at);
    }
    platform::HouseAds* ads = HouseAdsOf(launch);
    // A full-screen ad covers the game: no press reaches it, on a control or not.
    const bool covering = ads != nullptr && ads->OnScreen().has_value();
    // False leaves the event to the game.
    if (!over && !covering) {
        return false;
    }
    // The action waits for the release, but the press down is reported as taken too, so the game
    // does not get half of the gesture.
    if (!down) {
        Press(launch, viewport, at);
    }
    return true;
}

Overlays AdOverlays::Seam() {
    Overlays seam;
    // Both callbacks hold a bare pointer to this object, so it must stay alive and in place as
    // long as the returned seam is used.
    seam.draw = [this](const FrameView& view) { Draw(view); };
    seam.pointer = [this](boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport,
                          bool down) { return Pointer(launch, pixel, viewport, down); };
    return seam;
}

}  // namespace app
