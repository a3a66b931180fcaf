// The speakerless sound device: sources stay busy for their clip's length on the game clock.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "platform/audio/HeadlessAudio.h"

namespace platform {
namespace {

// Plays clips on a device without speakers and moves a manual clock by hand to see when each
// source falls silent. A second test reads the device's record of plays to check the loudness and
// time stored with each.
TEST(HeadlessAudio, ASourceIsBusyForItsClipAndALoopUntilStopped) {
    engine::ManualClock clock;
    // "win" lasts 2 seconds and other clips 0.25, so the loop below outlives its own clip many
    // times over.
    HeadlessAudio audio(clock, [](const std::string& clip) { return clip == "win" ? 2.0 : 0.25; });
    const int effect = audio.CreateSource();
    const int around = audio.CreateSource();

    audio.Play(effect, "win", false);
    audio.Play(around, "nutAround", true);
    // 1.99 s is just inside the 2 s clip; the next step makes it 2.01 s, just past the end.
    clock.Advance(1.99);
    EXPECT_TRUE(audio.IsPlaying(effect));
    clock.Advance(0.02);
    EXPECT_FALSE(audio.IsPlaying(effect));
    clock.Advance(100);
    EXPECT_TRUE(audio.IsPlaying(around));
    audio.Stop(around);
    EXPECT_FALSE(audio.IsPlaying(around));
    EXPECT_FALSE(audio.IsPlaying(7));  // no such source
}

TEST(HeadlessAudio, RecordsWhatWasPlayedAtWhichLoudness) {
    engine::ManualClock clock;
    HeadlessAudio audio(clock);
    const int source = audio.CreateSource();
    audio.SetVolume(source, 0.5f);
    audio.SetMasterVolume(0);
    audio.Play(source, "coin", false);
    // Raising the master volume must not change the play already recorded: "coin" keeps 0.5 × 0 =
    // 0, while "button" gets 0.5 × 1 = 0.5.
    audio.SetMasterVolume(1);
    clock.Advance(0.1);
    audio.Play(source, "button", false);

    ASSERT_EQ(audio.Played().size(), 2u);
    EXPECT_EQ(audio.Played()[0].clip, "coin");
    EXPECT_FLOAT_EQ(audio.Played()[0].volume, 0);
    EXPECT_FLOAT_EQ(audio.Played()[1].volume, 0.5f);
    EXPECT_DOUBLE_EQ(audio.Played()[1].at, 0.1);
}

}  // namespace
}  // namespace platform
