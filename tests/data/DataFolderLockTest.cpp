// The data folder's lock: the game alone, changes together, each refused while the other holds
// it, and nothing held once the holder is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/PlayerDataFolder.h"
#include "tests/engine/TempDir.h"

namespace boltwise {
namespace {

using namespace std::chrono_literals;

// The game takes an exclusive hold on the data folder and changes take shared ones, with both
// sides played inside one process. A hold lasts as long as the lock object inside the result, so
// scopes, moves and assignments decide when the folder is free. ForGame waits for running changes
// to end, whereas ForChange is refused while the game holds the folder.
class DataFolderLockTest : public testing::Test {
protected:
    engine::testing::TempDir dir;
    PlayerDataFolder folder{dir.path()};
};

bool SaysTheGameRuns(const std::string& error) {
    return error.find(DataFolderLock::kGameRunning) != std::string::npos;
}

TEST_F(DataFolderLockTest, TheGameHoldsTheFolderAloneUntilItGoes) {
    {
        auto game = DataFolderLock::ForGame(folder);
        ASSERT_TRUE(game.ok()) << game.error();

        const auto secondGame = DataFolderLock::ForGame(folder);
        ASSERT_FALSE(secondGame.ok());
        EXPECT_TRUE(SaysTheGameRuns(secondGame.error())) << secondGame.error();
        EXPECT_NE(secondGame.error().find(dir.path().string()), std::string::npos);

        const auto change = DataFolderLock::ForChange(folder);
        ASSERT_FALSE(change.ok());
        EXPECT_TRUE(SaysTheGameRuns(change.error())) << change.error();

        // Moving the lock keeps it held.
        DataFolderLock moved = std::move(game).value();
        EXPECT_FALSE(DataFolderLock::ForChange(folder).ok());
    }
    // This lock is a temporary released at the end of its statement, so it does not block the game
    // on the next line.
    EXPECT_TRUE(DataFolderLock::ForChange(folder).ok());
    EXPECT_TRUE(DataFolderLock::ForGame(folder).ok());
}

TEST_F(DataFolderLockTest, ChangesShareTheFolderAndTheGameWaitsForThemToEnd) {
    auto first = DataFolderLock::ForChange(folder);
    auto second = DataFolderLock::ForChange(folder);
    ASSERT_TRUE(first.ok() && second.ok());

    std::thread changesEnd([&] {
        std::this_thread::sleep_for(150ms);
        // Assigning an error destroys the lock inside the result, and that releases the hold.
        first = engine::Error{"released"};
        second = engine::Error{"released"};
    });
    const auto started = std::chrono::steady_clock::now();
    auto game = DataFolderLock::ForGame(folder);
    const auto waited = std::chrono::steady_clock::now() - started;
    // The join comes before the assertion, since a failed one returns and destroying a joinable
    // thread would terminate the program.
    changesEnd.join();
    ASSERT_TRUE(game.ok()) << game.error();
    // The bound is below the 150 ms sleep because timing starts only after the thread has been
    // created.
    EXPECT_GE(waited, 100ms);
    EXPECT_FALSE(DataFolderLock::ForChange(folder).ok());
}

TEST_F(DataFolderLockTest, AFolderWhereNoLockFileCanBeMadeIsAnErrorNotAHold) {
    const PlayerDataFolder missing(dir.path() / "no" / "such" / "folder");
    for (const auto& lock :
         {DataFolderLock::ForGame(missing), DataFolderLock::ForChange(missing)}) {
        ASSERT_FALSE(lock.ok());
        EXPECT_NE(lock.error().find("cannot open the lock file"), std::string::npos)
            << lock.error();
    }
}

}  // namespace
}  // namespace boltwise
