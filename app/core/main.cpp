// boltwise: the game in a window, or without one (--headless) for scripts and screenshots.
#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/core/AdOverlays.h"
#include "app/core/HeadlessSession.h"
#include "app/core/WindowApp.h"
#include "engine/Json.h"
#include "engine/Utf8.h"

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

/// The picture and text caches free pixel buffers and make new ones as a session moves on.
/// glibc raises its mmap threshold each time a large buffer is freed, after which such buffers
/// come from the heap and a freed one stays resident there, so memory would climb with the
/// levels seen whatever the caches hold. A fixed threshold keeps every buffer of 128 KiB and
/// more in its own mapping, given back to the system when the cache lets it go.
void ReturnFreedPixelsToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    ReturnFreedPixelsToTheSystem();
    // Messages quote file names, file contents and script words as given: the terminal gets
    // them as UTF-8.
    const engine::Utf8Output out(std::cout);
    const engine::Utf8Output err(std::cerr);
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program = argc > 0 ? argv[0] : "boltwise";
    // What lies over the game (the house ads, banner strips and toasts) is handed to both
    // modes here: its drawing runs last in every frame and it hears the pointer first.
    app::AdOverlays houseAds;
    app::Overlays overlays = houseAds.Seam();
    overlays.controls = [&houseAds](boltwise::Launch& launch, SDL_Rect viewport) {
        engine::Json controls = engine::Json::array();
        for (const app::OverlayControl& control : houseAds.Controls(launch, viewport)) {
            const SDL_Rect& r = control.rect;
            controls.push_back({{"name", control.name}, {"rect", {r.x, r.y, r.w, r.h}}});
        }
        return controls;
    };
    bool headless = false;
    for (auto it = args.begin(); it != args.end();) {
        if (*it == "--headless") {
            headless = true;
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    if (headless) {
        // Without a display SDL would look for one; the headless run needs none, nor sound.
        if (!HasDisplay()) {
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const int status = app::RunHeadless(args, program, std::cout, std::cerr, overlays);
        SDL_Quit();
        return status;
    }
    return app::RunWindow(args, program, std::cout, std::cerr, overlays);
}
