// What the play tests share: a scratch folder per test, and the runner's answers read as one
// JSON value a line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace tools {

/// A fresh folder named after the running test, removed when the test ends.
class ScratchFolderTest : public testing::Test {
protected:
    explicit ScratchFolderTest(const std::string& prefix) {
        tmp_ = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(tmp_);
        std::filesystem::create_directories(tmp_);
    }
    ~ScratchFolderTest() override { std::filesystem::remove_all(tmp_); }

    std::filesystem::path tmp_;
};

/// Every line of `output` as JSON; a line that is not JSON fails the test and is left out.
inline std::vector<engine::Json> JsonLines(const std::string& output) {
    std::vector<engine::Json> answers;
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        auto json = engine::ParseJson(text);
        EXPECT_TRUE(json.ok()) << "not one JSON line: " << text;
        if (json.ok()) {
            answers.push_back(json.value());
        }
    }
    return answers;
}

}  // namespace tools
