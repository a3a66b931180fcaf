// What the tool logs on its error stream when nothing is wrong: a desktop build without the
// Amazon and Vekra ids is a normal configuration, a solver's answer is a result, and the
// shipped ad document builds its networks. Each says so at the level of what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunCommand.h"
#include "tests/tools/PlayOutput.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using testsupport::ShellQuote;

class ToolLog : public ScratchFolderTest {
protected:
    ToolLog() : ScratchFolderTest("boltwise-tool-log") {}

    /// What `arguments` writes on its error stream; its standard output is dropped.
    std::string ErrorStream(const std::string& arguments, int expectedExit = 0) {
        const auto result = testsupport::RunCommand(ShellQuote(BOLTWISE_TOOLS) + " " + arguments +
                                                    " 2>&1 >/dev/null </dev/null");
        EXPECT_EQ(result.exitCode, expectedExit) << arguments << "\n" << result.output;
        return result.output;
    }
};

TEST_F(ToolLog, ADesktopStartLogsNoErrorForTheIdsItWasNotGiven) {
    const fs::path script = tmp_ / "start.play";
    std::ofstream(script) << "wait 5\nstate\n";
    const std::string log =
        ErrorStream("play --data-dir " + ShellQuote((tmp_ / "data").string()) + " --resources " +
                    ShellQuote(BOLTWISE_RESOURCES_DIR) + " --now 20260101120000 --seed 5 " +
                    ShellQuote(script.string()));
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    // The texts stay as they are; only their level says what happened.
    EXPECT_NE(log.find("[warning] Error Amazon\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[info] init vekraADs\n"), std::string::npos) << log;
}

TEST_F(ToolLog, SolveLogsItsAnswerAsInformation) {
    const std::string log = ErrorStream("solve --seed 1 --resources " +
                                        ShellQuote(BOLTWISE_RESOURCES_DIR) + " --level 1");
    EXPECT_NE(log.find("[info] Optimal solution in 5 moves\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

TEST_F(ToolLog, TheShippedAdDocumentBuildsItsNetworksWithoutAWarning) {
    const std::string log =
        ErrorStream("ads --resources " + ShellQuote(BOLTWISE_RESOURCES_DIR) + " segments");
    EXPECT_EQ(log.find("no ad will show"), std::string::npos) << log;
}

}  // namespace
}  // namespace tools
