// A sound device without a speaker: it keeps each source's state on the game clock and
// records every clip it was asked to play, for tests and the script runner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "platform/audio/Audio.h"

namespace platform {

struct PlayedClip {
    std::string clip;
    int source = 0;
    bool loop = false;
    /// The source's volume times the master volume when it started: 0 is silent.
    float volume = 1;
    double at = 0;  // real time since launch
};

class HeadlessAudio final : public Audio {
public:
    /// `clipLength` gives each clip's length in seconds; clips not known to it last 0.5 s.
    explicit HeadlessAudio(const engine::Clock& clock,
                           std::function<double(const std::string&)> clipLength = {});

    int CreateSource() override;
    void Play(int source, const std::string& clip, bool loop) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;
    void SetVolume(int source, float volume) override;
    float Volume(int source) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    float MasterVolume() const override { return master_; }

    const std::vector<PlayedClip>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

private:
    struct Source {
        std::string clip;
        bool loop = false;
        bool playing = false;
        double startedAt = 0;
        float volume = 1;
    };
    Source* Find(int source);
    const Source* Find(int source) const;

    const engine::Clock& clock_;
    std::function<double(const std::string&)> clipLength_;
    std::vector<Source> sources_;
    float master_ = 1;
    std::vector<PlayedClip> played_;
};

}  // namespace platform
