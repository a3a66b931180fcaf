// The sound device the game plays through: numbered sources that each play one clip at a
// time, and a master volume over all of them.
#pragma once

#include <string>

namespace platform {

class Audio {
public:
    virtual ~Audio() = default;

    /// A new source; sources live as long as the device.
    virtual int CreateSource() = 0;
    /// Starts `clip` on `source` from its beginning, replacing whatever it played.
    virtual void Play(int source, const std::string& clip, bool loop) = 0;
    virtual void Stop(int source) = 0;
    /// Until a clip that does not loop reaches its end, or the source is stopped.
    virtual bool IsPlaying(int source) const = 0;
    virtual void SetVolume(int source, float volume) = 0;
    virtual float Volume(int source) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
};

}  // namespace platform
