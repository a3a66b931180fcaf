// The desktop game's frame as SDL's software renderer draws it at 540 x 1170: a 14-column
// board of six slots with twelve colours, a run of nuts in flight, and the play screen over
// it, also under the developer's key light and its shadows. Also the frame of the home screen,
// and the cost of the first frame of a launch; and the text cache's hit against the miss it
// saves (read the two as a ratio), with a size not yet open made from the font read once.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "Popup/UIManager.h"
#include "app/board/BoardRenderer.h"
#include "app/core/HeadlessSession.h"
#include "app/core/TextCache.h"
#include "board/GameManager.h"
#include "game/Launch.h"
#include "game/MainScene.h"
#include "runner/Options.h"

namespace {

using namespace boltwise;

constexpr double kFrame = 1.0 / 60;

/// Twelve full columns of six, each a run of four of one colour over two of the next, and two
/// empty ones: a move to an empty column carries four nuts.
Level FourteenColumnsOfSix() {
    Level level;
    level.no = 1;
    for (int i = 0; i < 12; ++i) {
        const int run = i + 1;
        const int under = (i + 1) % 12 + 1;
        level.data.push_back(Data{{under, under, run, run, run, run}});
    }
    level.data.push_back(Data{{0, 0, 0, 0, 0, 0}});
    level.data.push_back(Data{{0, 0, 0, 0, 0, 0}});
    return level;
}

bool BoardReady(MainScene& scene) {
    GameManager& game = scene.Game();
    return scene.UI().CanClickHop() && !game.isIntro && game.canClickHop &&
           game.Board().sticks.size() == 14;
}

/// A headless session on a scratch data folder, past the splash and its first seconds.
struct Session {
    std::filesystem::path dataDir;
    std::ostringstream out;
    std::unique_ptr<app::HeadlessSession> session;

    Session() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dataDir = std::filesystem::temp_directory_path() /
                  ("boltwise-render-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        app::HeadlessOptions options;
        options.setup.dataDir = dataDir;
        options.setup.resources = BOLTWISE_RESOURCES_DIR;
        options.setup.now = runner::ParsePlayTime("20261228090000").value();
        options.setup.screenSize = engine::Vec2{540, 1170};
        auto opened = app::HeadlessSession::Open(std::move(options), out);
        if (opened) {
            session = std::move(opened).value();
        } else {
            error = opened.error();
        }
    }
    ~Session() {
        session.reset();
        std::filesystem::remove_all(dataDir);
    }

    bool Wait(double seconds) {
        std::ostringstream line;
        line << "wait " << seconds;
        return session->Line(line.str(), 1);
    }

    std::string error;
};

/// A play frame of fourteen columns with nuts caught in flight; with `keyLight`, under the
/// developer panel's key light and its soft shadows, switched on as the panel does.
void PlayFrameWithNutsInFlight(benchmark::State& state, bool keyLight) {
    Session run;
    if (!run.session) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.Wait(6);
    MainScene* main = run.session->CurrentLaunch()->Main();
    if (main == nullptr) {
        state.SkipWithError("no main scene");
        return;
    }
    main->Game().LoadLevelFromFolder(FourteenColumnsOfSix());
    main->UI().ShowUIPlay();
    for (int i = 0; i < 60 && !BoardReady(*main); ++i) {
        run.Wait(0.1);
    }
    // Four nuts from column 0 to the empty column 12, caught half way.
    if (!main->TapColumn(0) || !main->TapColumn(12)) {
        state.SkipWithError("the board did not take the move");
        return;
    }
    run.Wait(0.3);
    if (keyLight) {
        run.session->Line("dev OnOFFLight", 1);
        run.session->Line("dev OnOFFShadow", 1);
        run.session->DrawFrame();
        if (!run.session->Frame().Board().Look().ShadowsShown()) {
            state.SkipWithError("the key light and its shadows did not come on");
            return;
        }
    }
    for (auto _ : state) {
        run.session->DrawFrame();
    }
}

void BM_PlayFrameWithNutsInFlight(benchmark::State& state) {
    PlayFrameWithNutsInFlight(state, false);
}
BENCHMARK(BM_PlayFrameWithNutsInFlight)->Unit(benchmark::kMillisecond);

/// The same frame with the developer panel's key light and its soft shadows on.
void BM_PlayFrameUnderTheKeyLight(benchmark::State& state) {
    PlayFrameWithNutsInFlight(state, true);
}
BENCHMARK(BM_PlayFrameUnderTheKeyLight)->Unit(benchmark::kMillisecond);

void BM_HomeFrame(benchmark::State& state) {
    Session run;
    if (!run.session) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.Wait(8);
    for (auto _ : state) {
        run.session->DrawFrame();
    }
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

/// The same frame once a key has been pressed: every frame looks again at which buttons the
/// focus may rest on and draws the ring round the focused one.
void BM_HomeFrameWithTheFocusRing(benchmark::State& state) {
    Session run;
    if (!run.session) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.Wait(8);
    run.session->Line("key Tab", 1);
    engine::ui::Canvas& canvas = run.session->CurrentLaunch()->Main()->Canvas();
    if (!canvas.Focus().RingShown() || canvas.Focus().Focused() == nullptr) {
        state.SkipWithError("no button has the focus");
        return;
    }
    for (auto _ : state) {
        run.session->DrawFrame();
    }
}
BENCHMARK(BM_HomeFrameWithTheFocusRing)->Unit(benchmark::kMillisecond);

/// One look at the canvas alone, as every key and every frame with the ring takes it.
void BM_FocusLook(benchmark::State& state) {
    Session run;
    if (!run.session) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.Wait(8);
    engine::ui::KeyFocus& focus = run.session->CurrentLaunch()->Main()->Canvas().Focus();
    for (auto _ : state) {
        benchmark::DoNotOptimize(focus.Focused());
    }
}
BENCHMARK(BM_FocusLook)->Unit(benchmark::kMicrosecond);

/// From nothing to the first frame drawn: the surface, fonts, world, splash and its picture.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Session run;
        if (!run.session) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(run.session->Surface()->pixels);
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

/// A text cache on an off-screen renderer of the headless window's size.
struct TextBench {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<app::TextCache> cache;

    TextBench() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        auto opened = app::TextCache::Open(renderer, app::FontFiles::System());
        if (opened) {
            cache = std::move(opened).value();
        }
    }
    ~TextBench() {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

/// Times `step(cache, i)` for i = 0, 1, 2, ... on a fresh cache.
template <typename Step>
void TimeTextCache(benchmark::State& state, Step step) {
    TextBench bench;
    if (!bench.cache) {
        state.SkipWithError("no font");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        step(*bench.cache, i++);
    }
}

void BM_TextCacheHit(benchmark::State& state) {
    TimeTextCache(state, [](app::TextCache& cache, int) {
        benchmark::DoNotOptimize(cache.Get("Level 1234", 40, true, 0, 0).texture);
    });
}
BENCHMARK(BM_TextCacheHit);

void BM_TextCacheMiss(benchmark::State& state) {
    TimeTextCache(state, [](app::TextCache& cache, int i) {
        benchmark::DoNotOptimize(cache.Get("Level " + std::to_string(i), 40, true, 0, 0).texture);
    });
}
BENCHMARK(BM_TextCacheMiss);

/// Every iteration a size whose face is not open: the font bytes are read once, so this is
/// the face made from memory.
void BM_TextNewSize(benchmark::State& state) {
    TimeTextCache(state, [](app::TextCache& cache, int i) {
        const int size = 8 + static_cast<int>(app::TextCache::kFacesKept) * 2 + i % 60;
        benchmark::DoNotOptimize(cache.Measure("Level 1234", size, i % 2 == 0, 0));
    });
}
BENCHMARK(BM_TextNewSize);

}  // namespace

BENCHMARK_MAIN();
