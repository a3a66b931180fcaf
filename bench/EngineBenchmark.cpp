// The engine's per-frame costs (one iteration is one 60 fps frame of tweens or of the
// scheduler), and the player store's write rate on disk against the same writes in memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "tests/engine/TempDir.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

struct Nut {
    Vec3 position;
    Vec3 euler;
    Vec3 scale{1, 1, 1};
};

// Every nut of a large board at once: a move, a spin and a scale each, looping for ever so the
// count stays the same frame after frame.
void BM_TweensPerFrame(benchmark::State& state) {
    const int tweenCount = static_cast<int>(state.range(0));
    std::vector<Nut> nuts(static_cast<std::size_t>(tweenCount / 3 + 1));
    TweenManager tweens;
    for (int i = 0; i < tweenCount; ++i) {
        Nut& nut = nuts[static_cast<std::size_t>(i / 3)];
        const double duration = 0.4 + 0.001 * (i % 100);
        switch (i % 3) {
            case 0:
                tweens.Move(&nut, &nut.position, Vec3{1, 2, 3}, duration)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                tweens.Spin(&nut, &nut.euler, 3, SpinDirection::Up, duration).SetLoops(-1);
                break;
            default:
                tweens.Scale(&nut, &nut.scale, 0.9f, duration).SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(nuts.data());
    }
    if (tweens.ActiveCount() != tweenCount) {
        state.SkipWithError("tweens ended during the run");
    }
    state.SetItemsProcessed(state.iterations() * tweenCount);
}
BENCHMARK(BM_TweensPerFrame)->Arg(200)->Arg(2000)->Arg(20000);

// The nut motion as the board plays it: sequences of a move joined by a spin, then a landing
// callback, each sequence looping for ever.
void BM_NutSequencesPerFrame(benchmark::State& state) {
    const int sequenceCount = static_cast<int>(state.range(0));
    std::vector<Nut> nuts(static_cast<std::size_t>(sequenceCount));
    TweenManager tweens;
    long long landings = 0;
    for (int i = 0; i < sequenceCount; ++i) {
        Nut& nut = nuts[static_cast<std::size_t>(i)];
        const double duration = 0.3 + 0.001 * (i % 100);
        tweens.Sequence()
            .Append(tweens.Move(&nut, &nut.position, Vec3{0, 2, 0}, duration))
            .Join(tweens.Spin(&nut, &nut.euler, 3, SpinDirection::Up, duration))
            .Append(tweens.Move(&nut, &nut.position, Vec3{1, 0, 0}, duration).SetEase(Ease::InQuad))
            .AppendCallback([&landings] { ++landings; })
            .SetLoops(-1);
    }
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(landings);
    state.SetItemsProcessed(state.iterations() * sequenceCount);
}
BENCHMARK(BM_NutSequencesPerFrame)->Arg(100)->Arg(1000);

// Once-per-second countdowns with their phases spread over the second, plus one per-frame
// update each, as the popups and the top bar run them.
void BM_SchedulerTickersPerFrame(benchmark::State& state) {
    const int tickerCount = static_cast<int>(state.range(0));
    ManualClock clock;
    Scheduler scheduler(clock);
    long long ticks = 0;
    for (int i = 0; i < tickerCount; ++i) {
        if (i % (tickerCount / 60 + 1) == 0) {
            scheduler.Step(clock, kFrame);
        }
        scheduler.RunEvery(
            1.0, [&ticks] { ++ticks; }, &ticks);
        scheduler.AddUpdate([&ticks](double) { benchmark::DoNotOptimize(ticks); });
    }
    for (auto _ : state) {
        scheduler.Step(clock, kFrame);
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * tickerCount);
}
BENCHMARK(BM_SchedulerTickersPerFrame)->Arg(100)->Arg(1000)->Arg(10000);

// One SetString per iteration, over a hundred keys as a play session rewrites its records.
void WriteStrings(benchmark::State& state, KeyValueStore& store) {
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        keys.push_back("key_" + std::to_string(i));
    }
    const std::string value(200, 'x');
    std::size_t next = 0;
    for (auto _ : state) {
        if (!store.SetString(keys[next], value)) {
            state.SkipWithError("a write failed");
            return;
        }
        next = (next + 1) % keys.size();
    }
    state.counters["writes_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_StoreWritesOnDisk(benchmark::State& state) {
    const engine::testing::TempDir dir;
    auto opened = SqliteKeyValueStore::Open((dir / "player.db").string());
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    WriteStrings(state, *opened.value());
}
// Each write waits for the disk; time it on the wall clock, not the process's CPU time.
BENCHMARK(BM_StoreWritesOnDisk)->UseRealTime();

void BM_StoreWritesInMemory(benchmark::State& state) {
    const auto store = SqliteKeyValueStore::OpenInMemory();
    WriteStrings(state, *store);
}
BENCHMARK(BM_StoreWritesInMemory)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
