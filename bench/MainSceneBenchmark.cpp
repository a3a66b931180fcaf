// The main scene's frame cost: a 14-column board with a run of nuts in flight, and a whole
// level from launch to the home screen after the win, on a manual clock at 60 frames a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "Cheat/GameSolver.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "engine/Resources.h"
#include "game/Launch.h"
#include "game/MainScene.h"
#include "game/World.h"

namespace {

using namespace boltwise;

constexpr double kFrame = 1.0 / 60;

/// Twelve columns, each topped by a run of three of one colour over one nut of the next, and
/// two empty ones: a move to an empty column carries three nuts.
Level FourteenColumns() {
    Level level;
    level.no = 1;
    for (int i = 0; i < 12; ++i) {
        const int run = i + 1;
        const int under = (i + 1) % 12 + 1;
        level.data.push_back(Data{{under, run, run, run}});
    }
    level.data.push_back(Data{{0, 0, 0, 0}});
    level.data.push_back(Data{{0, 0, 0, 0}});
    return level;
}

bool BoardReady(MainScene& scene) {
    GameManager& game = scene.Game();
    return scene.UI().CanClickHop() && !game.isIntro && game.canClickHop &&
           game.Board().sticks.size() == 14;
}

/// Frames given to each move: lift, flight and screw-down land well within it.
constexpr int kFramesPerMove = 90;

void BM_FrameWithNutsInFlight(benchmark::State& state) {
    const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
    auto world = World::WithFakes();
    auto scene = MainScene::Create(*world, resources);
    if (!scene) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    MainScene& main = *scene.value();
    main.Start();
    for (int i = 0; i < 600; ++i) {
        main.Tick(kFrame);
    }
    main.Game().LoadLevelFromFolder(FourteenColumns());
    for (int i = 0; i < 600 && !BoardReady(main); ++i) {
        main.Tick(kFrame);
    }
    // The run goes back and forth between the two empty columns.
    int from = 0;
    int to = 12;
    auto startMove = [&] {
        main.TapColumn(from);
        main.TapColumn(to);
        from = to;
        to = to == 12 ? 13 : 12;
    };
    startMove();
    std::int64_t moves = 1;
    int frame = 0;
    for (auto _ : state) {
        main.Tick(kFrame);
        if (++frame % kFramesPerMove == 0) {
            state.PauseTiming();
            startMove();
            ++moves;
            state.ResumeTiming();
        }
    }
    state.counters["moves"] = static_cast<double>(moves);
    // Three when the run really travels: it sits on one of the two columns it moves between.
    const auto& sticks = main.Game().Board().sticks;
    state.counters["run"] = static_cast<double>(sticks[12].hops.size() + sticks[13].hops.size());
}
BENCHMARK(BM_FrameWithNutsInFlight)->Unit(benchmark::kMicrosecond);

void BM_WholeLevelOne(benchmark::State& state) {
    const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
    std::int64_t frames = 0;
    for (auto _ : state) {
        Launch launch(World::WithFakes(), resources);
        auto tick = [&] {
            launch.Tick(kFrame);
            ++frames;
        };
        auto ready = [&] {
            MainScene* main = launch.Main();
            return main != nullptr && main->UI().CanClickHop() && !main->Game().isIntro &&
                   main->Game().canClickHop && !main->Game().sticks.empty();
        };
        while (!ready()) {
            tick();
        }
        GameSolver solver(1);
        const auto answer = solver.Solve(launch.Main()->Game().currentLevel);
        for (const SolverMove& move : answer.value().moves) {
            while (!ready()) {
                tick();
            }
            launch.Main()->TapColumn(move.from);
            launch.Main()->TapColumn(move.to);
        }
        // Victory panel, interstitial and the gem fly home.
        for (int i = 0; i < 60 * 12; ++i) {
            tick();
        }
        benchmark::DoNotOptimize(launch.GetWorld().Database().database.diamond);
    }
    state.counters["frames_per_level"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeLevelOne)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
