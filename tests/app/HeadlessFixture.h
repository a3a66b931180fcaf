// A headless game for a test: its own scratch folder, SDL on its dummy drivers, and script
// lines asked one at a time with their JSON answers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/core/HeadlessSession.h"
#include "engine/Json.h"
#include "runner/PlayRunner.h"

namespace app {

class HeadlessFixture : public testing::Test {
protected:
    explicit HeadlessFixture(const std::string& prefix) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        tmp_ = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(tmp_);
        std::filesystem::create_directories(tmp_);
    }
    ~HeadlessFixture() override {
        session_.reset();
        SDL_Quit();
        std::filesystem::remove_all(tmp_);
    }

    /// A run on the shipped resources and a fresh data folder `dataName` under the test's
    /// folder, from `now` (yyyyMMddHHmmss) on a `size` pixel screen, with a fixed seed.
    HeadlessOptions Options(const std::string& dataName, const char* now, engine::Vec2 size) {
        HeadlessOptions options;
        options.setup.dataDir = tmp_ / dataName;
        std::filesystem::create_directories(options.setup.dataDir);
        options.setup.resources = BOLTWISE_RESOURCES_DIR;
        options.setup.now = runner::ParsePlayTime(now).value();
        options.setup.seed = 7;
        options.setup.screenSize = size;
        return options;
    }

    void OpenSession(HeadlessOptions options) {
        session_.reset();
        auto opened = HeadlessSession::Open(std::move(options), out_);
        ASSERT_TRUE(opened.ok()) << opened.error();
        session_ = std::move(opened).value();
    }

    /// One script line; its answer.
    engine::Json Ask(const std::string& line) {
        out_.str({});
        const bool ok = session_->Line(line, ++lineNumber_);
        std::string last;
        std::istringstream answers(out_.str());
        for (std::string text; std::getline(answers, text);) {
            last = text;
        }
        auto json = engine::ParseJson(last);
        EXPECT_TRUE(json.ok()) << line << " answered: " << out_.str();
        engine::Json answer = json.ok() ? json.value() : engine::Json();
        EXPECT_TRUE(ok) << line << " failed: " << answer.dump();
        return answer;
    }

    /// The middle of a window-pixel rectangle [x, y, w, h], as `click` takes it.
    static std::string CentreOf(const engine::Json& rect) {
        return std::to_string(rect[0].get<int>() + rect[2].get<int>() / 2) + " " +
               std::to_string(rect[1].get<int>() + rect[3].get<int>() / 2);
    }

    std::filesystem::path tmp_;
    std::ostringstream out_;
    std::unique_ptr<HeadlessSession> session_;
    int lineNumber_ = 0;
};

}  // namespace app
