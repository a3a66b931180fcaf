// The mixer device over SDL's dummy audio driver: sources play, end, loop and stop, volumes
// reach the mixer's channels, and a machine with no usable device gets no device at all.
#include "app/art/MixerAudio.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <functional>
#include <thread>

#include "board/SoundManager.h"
#include "engine/Log.h"

namespace app {
namespace {

using boltwise::SoundManager;

// One device for the suite, as the game has one; each test makes its own sources.
class MixerAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device_ = MixerAudio::Open().release();
    }
    static void TearDownTestSuite() {
        delete device_;
        device_ = nullptr;
        SDL_Quit();
    }
    void SetUp() override {
        ASSERT_NE(device_, nullptr) << "the dummy driver always opens";
        audio = device_;
        audio->SetMasterVolume(1.0F);
    }

    // Waits on the mixer's own thread, up to `seconds`, for `done`.
    static bool Within(double seconds, const std::function<bool()>& done) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    engine::LogCapture log;
    MixerAudio* audio = nullptr;

private:
    static MixerAudio* device_;
};

MixerAudio* MixerAudioTest::device_ = nullptr;

TEST_F(MixerAudioTest, AClipPlaysToItsEndAndTheSourceFallsIdle) {
    const int source = audio->CreateSource();
    EXPECT_FALSE(audio->IsPlaying(source));
    audio->Play(source, std::string(SoundManager::button), false);
    EXPECT_TRUE(audio->IsPlaying(source));
    EXPECT_TRUE(Within(3.0, [&] { return !audio->IsPlaying(source); }))
        << "an 80 ms tap sound is over well within three seconds";
}

TEST_F(MixerAudioTest, ALoopPlaysOnUntilStoppedAndSourcesAreIndependent) {
    const int spin = audio->CreateSource();
    const int effect = audio->CreateSource();
    EXPECT_NE(spin, effect);
    audio->Play(spin, std::string(SoundManager::nutAround), true);
    audio->Play(effect, std::string(SoundManager::coin), false);
    // The spin loop is half a second long; it is still going after the coin has finished.
    EXPECT_TRUE(Within(3.0, [&] { return !audio->IsPlaying(effect); }));
    EXPECT_TRUE(audio->IsPlaying(spin));
    audio->Stop(spin);
    EXPECT_FALSE(audio->IsPlaying(spin));
}

// A loop has no fade of its own, so the device fades it in and out rather than cut it.
TEST_F(MixerAudioTest, LoopsFadeInAndEveryStopFadesOut) {
    const int spin = audio->CreateSource();
    audio->Play(spin, std::string(SoundManager::nutAround), true);
    EXPECT_EQ(Mix_FadingChannel(spin), MIX_FADING_IN);
    EXPECT_TRUE(Within(2.0, [&] { return Mix_FadingChannel(spin) == MIX_NO_FADING; }));
    audio->Stop(spin);
    EXPECT_FALSE(audio->IsPlaying(spin)) << "stopped at once for the game";
    EXPECT_EQ(Mix_FadingChannel(spin), MIX_FADING_OUT);
    EXPECT_TRUE(Within(2.0, [&] { return Mix_Playing(spin) == 0; }));
    // A new clip on the source starts cleanly even before the fade has ended.
    audio->Play(spin, std::string(SoundManager::nutAround), true);
    audio->Stop(spin);
    audio->Play(spin, std::string(SoundManager::button), false);
    EXPECT_TRUE(audio->IsPlaying(spin));
    EXPECT_EQ(Mix_FadingChannel(spin), MIX_NO_FADING);
}

TEST_F(MixerAudioTest, PlayingAgainRestartsTheSourceWithTheNewClip) {
    const int source = audio->CreateSource();
    audio->Play(source, std::string(SoundManager::nutAround), true);
    audio->Play(source, std::string(SoundManager::button), false);
    // Had the loop stayed, the source would never fall idle.
    EXPECT_TRUE(Within(3.0, [&] { return !audio->IsPlaying(source); }));
}

TEST_F(MixerAudioTest, TheMusicMadeAsTheDeviceOpenedPlaysOnALoop) {
    const int music = audio->CreateSource();
    audio->Play(music, std::string(SoundManager::musicClip), true);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_FALSE(log.Contains("music")) << "no warning about the music";
    audio->Stop(music);
    EXPECT_FALSE(audio->IsPlaying(music));
}

TEST_F(MixerAudioTest, SourceAndMasterVolumesMultiplyOnTheChannel) {
    const int source = audio->CreateSource();
    audio->SetVolume(source, 0.5F);
    EXPECT_FLOAT_EQ(audio->Volume(source), 0.5F);
    EXPECT_EQ(Mix_Volume(source, -1), MIX_MAX_VOLUME / 2);
    audio->SetMasterVolume(0.5F);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 0.5F);
    EXPECT_EQ(Mix_Volume(source, -1), MIX_MAX_VOLUME / 4);
    // A source made after the master changed starts under it too.
    const int later = audio->CreateSource();
    EXPECT_EQ(Mix_Volume(later, -1), MIX_MAX_VOLUME / 2);
    audio->SetMasterVolume(0.0F);
    EXPECT_EQ(Mix_Volume(source, -1), 0);
    EXPECT_EQ(Mix_Volume(later, -1), 0);
}

TEST_F(MixerAudioTest, VolumesOutsideTheRangeAreClamped) {
    const int source = audio->CreateSource();
    audio->SetVolume(source, 1.7F);
    EXPECT_FLOAT_EQ(audio->Volume(source), 1.0F);
    audio->SetVolume(source, -0.3F);
    EXPECT_FLOAT_EQ(audio->Volume(source), 0.0F);
    audio->SetMasterVolume(4.0F);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1.0F);
}

TEST_F(MixerAudioTest, UnknownClipsAndSourcesDoNothingAndSayWhy) {
    const int source = audio->CreateSource();
    audio->Play(source, "noSuchClip", false);
    EXPECT_FALSE(audio->IsPlaying(source));
    EXPECT_TRUE(log.Contains("noSuchClip"));
    // Sources never made: nothing plays, nothing breaks.
    audio->Play(source + 5, std::string(SoundManager::coin), false);
    audio->Play(-1, std::string(SoundManager::coin), false);
    audio->Stop(source + 5);
    audio->SetVolume(source + 5, 0.2F);
    EXPECT_FALSE(audio->IsPlaying(source + 5));
    EXPECT_FALSE(audio->IsPlaying(-1));
    EXPECT_FLOAT_EQ(audio->Volume(source + 5), 0.0F);
}

TEST(MixerAudioOpen, NoDeviceGivesNoAudio) {
    engine::LogCapture log;
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_EQ(MixerAudio::Open(), nullptr);
    EXPECT_TRUE(log.Contains("No sound"));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Quit();
}

}  // namespace
}  // namespace app
