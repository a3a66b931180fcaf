// The synthesised clips: each one the game plays is audible, stays under full scale, starts
// and ends without a click, loops without a seam, and sounds about as loud as the others.
#include "app/art/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/SoundManager.h"

namespace app {
namespace {

using boltwise::SoundManager;

// The loudest 50 ms of a clip, as root mean square.
double LoudestWindow(const Clip& clip) {
    const std::size_t window = static_cast<std::size_t>(clip.sampleRate / 20);
    double sum = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        sum += clip.samples[i] * clip.samples[i];
        if (i >= window) {
            sum -= clip.samples[i - window] * clip.samples[i - window];
        }
        if (i + 1 >= window) {
            loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / window));
        }
    }
    return loudest;
}

double Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(samples[i])));
    }
    return peak;
}

double LargestStep(const std::vector<float>& samples) {
    double step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        step = std::max(step, static_cast<double>(std::fabs(samples[i] - samples[i - 1])));
    }
    return step;
}

double LargestBend(const std::vector<float>& samples) {
    double bend = 0;
    for (std::size_t i = 2; i < samples.size(); ++i) {
        bend = std::max(
            bend, static_cast<double>(std::fabs(samples[i] - 2 * samples[i - 1] + samples[i - 2])));
    }
    return bend;
}

struct ClipCase {
    std::string_view name;
    bool loops;
    double minSeconds;
    double maxSeconds;
};

const ClipCase kClips[] = {
    {SoundManager::hopFly, false, 0.05, 1.0},    {SoundManager::hopDrop, false, 0.05, 1.0},
    {SoundManager::hopSelect, false, 0.03, 1.0}, {SoundManager::stickFinish, false, 0.1, 2.0},
    {SoundManager::hopRefuse, false, 0.05, 1.0}, {SoundManager::coin, false, 0.05, 1.0},
    {SoundManager::win, false, 0.5, 3.0},        {SoundManager::button, false, 0.03, 0.5},
    {SoundManager::nutAround, true, 0.1, 2.0},   {SoundManager::musicClip, true, 20.0, 40.0},
};

// Each clip made once per rate for all the tests here: the music alone is half a minute long.
const Clip& Made(std::string_view name, int rate) {
    static std::map<std::pair<std::string, int>, Clip> made;
    const auto key = std::make_pair(std::string(name), rate);
    auto found = made.find(key);
    if (found == made.end()) {
        found = made.emplace(key, SynthesiseClip(name, rate)).first;
    }
    return found->second;
}

class EveryClip : public ::testing::TestWithParam<int> {};

TEST_P(EveryClip, IsAudibleBoundedAndClickFreeAtItsRate) {
    const int rate = GetParam();
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rate));
        const Clip& clip = Made(c.name, rate);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_EQ(clip.sampleRate, rate);
        EXPECT_EQ(clip.loops, c.loops);
        const double seconds = static_cast<double>(clip.samples.size()) / rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);

        const double peak = Peak(clip.samples, 0, clip.samples.size());
        EXPECT_LT(peak, 0.95) << "peaks stay below full scale";
        EXPECT_GT(LoudestWindow(clip), 0.05) << "audible";

        // Everything starts from silence. A one-shot fades in and out over a few milliseconds:
        // its first and last half millisecond stay quiet. A loop starts where its parts cross
        // zero (the device fades it in and out as it starts and stops).
        const std::size_t edge = static_cast<std::size_t>(rate / 2000);
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01);
        if (!c.loops) {
            EXPECT_LT(Peak(clip.samples, 0, edge), 0.2 * peak);
            EXPECT_LT(std::fabs(clip.samples.back()), 0.01);
            EXPECT_LT(Peak(clip.samples, clip.samples.size() - edge, clip.samples.size()),
                      0.2 * peak);
        }
    }
}

TEST_P(EveryClip, LoopsJoinAsSmoothlyAsTheyRun) {
    const int rate = GetParam();
    for (const ClipCase& c : kClips) {
        if (!c.loops) {
            continue;
        }
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rate));
        const Clip& clip = Made(c.name, rate);
        const std::vector<float>& s = clip.samples;
        ASSERT_GT(s.size(), 2u);
        const std::size_t n = s.size();
        // The join is the step from the last sample back to the first.
        const double joinStep = std::fabs(s[0] - s[n - 1]);
        const double joinBend = std::max(std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]),
                                         std::fabs(s[1] - 2 * s[0] + s[n - 1]));
        EXPECT_LE(joinStep, LargestStep(s) + 1e-6);
        EXPECT_LE(joinBend, LargestBend(s) + 1e-6);
        EXPECT_LT(joinStep, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, EveryClip, ::testing::Values(22050, 44100, 48000));

TEST(Synth, ClipsSoundAboutEquallyLoud) {
    double quietest = 1;
    double loudest = 0;
    for (const ClipCase& c : kClips) {
        const double level = LoudestWindow(Made(c.name, 44100));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    // Within 6 dB of each other.
    EXPECT_LT(loudest / quietest, 2.0) << quietest << " to " << loudest;
}

TEST(Synth, UnknownNamesAndRatesGiveNoSound) {
    EXPECT_TRUE(SynthesiseClip("hopfly", 44100).samples.empty());
    EXPECT_TRUE(SynthesiseClip("", 44100).samples.empty());
    EXPECT_TRUE(SynthesiseClip(SoundManager::coin, 0).samples.empty());
    EXPECT_TRUE(SynthesiseClip(SoundManager::coin, -8000).samples.empty());
}

}  // namespace
}  // namespace app
