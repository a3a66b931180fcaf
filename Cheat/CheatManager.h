// The developer panel's level operations: the solver front end and the batch checks and
// rewrites of the level catalogue, writing their files under the project's data folder.
#pragma once

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Cheat/GameSolver.h"
#include "Cheat/LevelDesignNew.h"
#include "Cheat/LevelProgress.h"
#include "Cheat/LevelSpecial.h"
#include "engine/Clock.h"
#include "engine/Expected.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "puzzle/StructManager.h"

namespace boltwise {

class CheatManager {
public:
    /// Level texts come from `resources`; files are written under `dataFolder`.
    CheatManager(const engine::Resources& resources, std::filesystem::path dataFolder,
                 engine::Random& random, const engine::Clock& clock);

    /// The catalogue's level texts, as resource paths: "Level/Lv_1" … "Level/Lv_5100".
    std::vector<std::string> textAssetsLevelNormal;
    GameSolver gameSolver;
    std::vector<LevelDesignNew> levelDesignNews;
    /// The pack `SwapNormalLevel` imports, and the level number of its first puzzle.
    std::string PathLevelSwap;
    int levelStart = 1;
    /// The folder `InitGameSolver` reads from (the panel keeps it under "FolderLevel").
    std::string folderLevel = "Level";

    /// Where progress lines go (the engine's log unless replaced), and how often.
    LevelProgress::Sink onProgress;
    int progressEvery = 250;
    /// The most levels one batch operation handles, from the start of its range.
    int maxLevels = INT_MAX;

    /// Parses the level input as a number n and solves "{folderLevel}/Lv_{n}". A level with
    /// concealed nuts gets its figures but no step to follow (WithholdHintOfHiddenLevel).
    engine::Expected<SolveResult> InitGameSolver(std::string_view inputFieldLevel);

    engine::Status CheckLevel();
    engine::Status AddSolution();
    /// Fills `levelDesignNews`; `WriteDesignReport` stores it.
    engine::Status PrintNewDesign();
    engine::Status SwapToRandomLevel();
    engine::Status SwapSpecialLevel();
    engine::Status SwapNormalLevel();
    engine::Status LocLevel();
    engine::Status FixIndexLevel();
    engine::Status SwapSTTLevel();
    engine::Status SwapLevel7Color();

    /// The design report as "New/LevelDesignNew.json" and "New/LevelDesignNew.csv".
    engine::Status WriteDesignReport() const;

    /// For each index i in order, swaps element i with a uniformly drawn element.
    template <typename T>
    static void ShuffleList(std::vector<T>& list, engine::Random& random) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int j = random.Range(0, n);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    /// A level text of the resources, read and checked as the batch operations read it.
    engine::Expected<Level> ReadLevelAsset(const std::string& assetPath) const {
        return ReadLevel(assetPath);
    }

    /// `relative` under the data folder; refuses a path that would leave it.
    engine::Expected<std::filesystem::path> DataPath(std::string_view relative) const;

private:
    engine::Expected<Level> ReadLevel(const std::string& assetPath) const;
    engine::Status WriteLevel(const std::string& relative, const Level& level) const;
    engine::Expected<Root> ReadPack(const std::string& assetPath) const;
    LevelProgress Progress(const char* task) const;

    template <typename Body>
    engine::Status ForEachNormalLevel(const char* task, Body body);
    template <typename Body>
    engine::Status ForEachNumberedLevel(const char* task, const char* folder, int first, int last,
                                        Body body);
    engine::Status ImportPack(const char* task, const Root& pack, int firstNo,
                              const std::function<bool()>& nextIsHidden);

    const engine::Resources& resources_;
    std::filesystem::path dataFolder_;
    engine::Random& random_;
    const engine::Clock& clock_;
};

}  // namespace boltwise
