// The sound player of the whole game: a small pool of effect sources, one source for the nut
// turning on its bolt, and the music source, with the sound and music settings of the record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Audio;
}

namespace boltwise {

class Database;

class SoundManager {
public:
    /// Effect sources in the pool; a board move plays a lift, a spin and a landing at once, and
    /// the gem fly a coin per landing icon, so eight leaves room without piling up.
    static constexpr int kEffectSources = 8;

    // Clip names, as the sound assets are named.
    static constexpr std::string_view hopFly = "hopFly";
    static constexpr std::string_view hopDrop = "hopDrop";
    static constexpr std::string_view hopSelect = "hopSelect";
    static constexpr std::string_view hopRefuse = "hopRefuse";
    static constexpr std::string_view stickFinish = "stickFinish";
    static constexpr std::string_view coin = "coin";
    static constexpr std::string_view win = "win";
    static constexpr std::string_view button = "button";
    static constexpr std::string_view nutAround = "nutAround";
    static constexpr std::string_view musicClip = "music";

    SoundManager(platform::Audio& audio, Database& database);

    /// Start work: the master volume follows the sound setting.
    void Start();

    /// Plays `clip` on the first idle effect source; with every source busy it is dropped.
    void PlayAudio(std::string_view clip);
    void PlayHopFly() { PlayAudio(hopFly); }
    void PlayHopDrop() { PlayAudio(hopDrop); }
    void PlayHopSelect() { PlayAudio(hopSelect); }
    void PlayHopRefuse() { PlayAudio(hopRefuse); }
    void PlayStickFinish() { PlayAudio(stickFinish); }
    void PlayWin() { PlayAudio(win); }
    void PlayButton() { PlayAudio(button); }
    void PlayCoin() { PlayAudio(coin); }
    void PlayNutAround();
    void StopNutAround();

    void SoundOnOff(bool value);
    void MusicOnOff(bool value);
    void HapticOnOff(bool value);

    int MusicSource() const { return music_; }
    int NutAroundSource() const { return audioNutAround_; }

private:
    platform::Audio& audio_;
    Database& database_;
    std::vector<int> audios_;
    int audioNutAround_ = 0;
    int music_ = 0;
};

}  // namespace boltwise
