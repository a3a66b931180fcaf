// Solver throughput over a fixed set of random levels (capacity 4, two empty columns, 5 to 12
// colours), with the cost of clearing the seen-set both ways for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "Cheat/GameSolver.h"
#include "Cheat/HashBits.h"
#include "engine/Log.h"
#include "tests/Cheat/RandomLevels.h"

namespace {

using boltwise::GameSolver;
using boltwise::Level;

std::vector<Level> FixedSet(int colors) {
    std::vector<Level> levels;
    for (int i = 0; i < 12; ++i) {
        levels.push_back(boltwise::testlevels::RandomLevel(colors, 1000003ull * (i + 1) + colors));
    }
    return levels;
}

void BM_Solve(benchmark::State& state) {
    const auto levels = FixedSet(static_cast<int>(state.range(0)));
    GameSolver solver(1);
    std::int64_t nodes = 0;
    std::int64_t solves = 0;
    for (auto _ : state) {
        for (const auto& level : levels) {
            auto result = solver.Solve(level);
            if (!result || !result->nodesGenerated) {
                state.SkipWithError("solve failed");
                return;
            }
            nodes += *result->nodesGenerated;
            ++solves;
        }
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["solves/s"] =
        benchmark::Counter(static_cast<double>(solves), benchmark::Counter::kIsRate);
    state.counters["nodes/solve"] = static_cast<double>(nodes) / static_cast<double>(solves);
}
BENCHMARK(BM_Solve)->DenseRange(5, 12)->Unit(benchmark::kMillisecond);

// What Init would cost if it zeroed all 2^26 words instead of the ones the last search set.
void BM_FullClear(benchmark::State& state) {
    auto bits = boltwise::HashBits::Process();
    for (auto _ : state) {
        bits.value()->ClearAll();
    }
}
BENCHMARK(BM_FullClear)->Unit(benchmark::kMillisecond);

// The clear Init does after a 12-colour search: `range(0)` is 1 when the search is made to
// keep its hashes in the big table rather than the small set.
void BM_ClearAfterSearch(benchmark::State& state) {
    const auto levels = FixedSet(12);
    GameSolver solver(1);
    auto bits = boltwise::HashBits::Process();
    if (state.range(0) == 1) {
        bits.value()->SetSmallLimit(16);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto result = solver.Solve(levels[0]);
        benchmark::DoNotOptimize(result);
        state.counters["words"] = static_cast<double>(bits.value()->TouchedWords());
        state.ResumeTiming();
        bits.value()->Clear();
    }
    bits.value()->SetSmallLimit(boltwise::HashBits::kSmallLimit);
    bits.value()->Clear();
}
BENCHMARK(BM_ClearAfterSearch)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMicrosecond);

// Solving with every hash in the big table, to compare with the small set.
void BM_SolveInBigTable(benchmark::State& state) {
    const auto levels = FixedSet(static_cast<int>(state.range(0)));
    GameSolver solver(1);
    auto bits = boltwise::HashBits::Process();
    bits.value()->SetSmallLimit(16);
    std::int64_t nodes = 0;
    for (auto _ : state) {
        for (const auto& level : levels) {
            auto result = solver.Solve(level);
            nodes += result ? result->nodesGenerated.value_or(0) : 0;
        }
    }
    bits.value()->SetSmallLimit(boltwise::HashBits::kSmallLimit);
    bits.value()->Clear();
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveInBigTable)->Arg(7)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Every solve logs its length; the benchmark's report is what matters here.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
