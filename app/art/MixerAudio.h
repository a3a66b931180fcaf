// The game's sound device on a real machine: sources become SDL2_mixer channels playing the
// clips we synthesise.
#pragma once

#include <SDL_mixer.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/art/Synth.h"
#include "platform/audio/Audio.h"

namespace app {

class MixerAudio final : public platform::Audio {
public:
    /// Opens the default sound device; null when none opens (the game then stays silent).
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int CreateSource() override;
    void Play(int source, const std::string& clip, bool loop) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;
    void SetVolume(int source, float volume) override;
    float Volume(int source) const override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override;

private:
    struct Sound {
        std::vector<unsigned char> bytes;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Source {
        int channel = -1;
        float volume = 1.0F;
        // Stopped by the game: the channel may still be fading out, but it plays no more.
        bool stopped = true;
    };
    MixerAudio(int frequency, Uint16 format, int channels);
    Sound* Load(const std::string& clip);
    void ApplyVolume(const Source& source) const;

    int frequency_;
    Uint16 format_;
    int channels_;
    float master_ = 1.0F;
    std::vector<Source> sources_;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
    // The music is half a minute of sound: it is made on a worker as the device opens, so the
    // first frames that play it do not wait for it.
    std::future<Clip> music_;
};

}  // namespace app
