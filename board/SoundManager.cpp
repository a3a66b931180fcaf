/*
 * Plays effects on a fixed pool of sources, with separate sources for the turning nut and the
 * music. The setters apply a setting to the audio and write it into the database's record, without
 * committing it here.
 */
#include "board/SoundManager.h"

#include "data/Database.h"
#include "platform/audio/Audio.h"

namespace boltwise {

SoundManager::SoundManager(platform::Audio& audio, Database& database)
    : audio_(audio), database_(database) {
    for (int i = 0; i < kEffectSources; ++i) {
        audios_.push_back(audio_.CreateSource());
    }
    audioNutAround_ = audio_.CreateSource();
    music_ = audio_.CreateSource();
}

void SoundManager::Start() {
    audio_.SetMasterVolume(database_.database.sound ? 1.0f : 0.0f);
}

void SoundManager::PlayAudio(std::string_view clip) {
    for (const int source : audios_) {
        // Searched from the front on every call; a playing source is never cut off for a new clip.
        if (!audio_.IsPlaying(source)) {
            audio_.Play(source, std::string(clip), false);
            return;
        }
    }
}

void SoundManager::PlayNutAround() {
    audio_.Play(audioNutAround_, std::string(nutAround), true);
}

void SoundManager::StopNutAround() {
    // All nuts share this one source, so one nut's stop also silences another that is still
    // turning.
    audio_.Stop(audioNutAround_);
}

void SoundManager::SoundOnOff(bool value) {
    const float volume = value ? 1.0f : 0.0f;
    // The music source's own volume is not touched here.
    for (const int source : audios_) {
        audio_.SetVolume(source, volume);
    }
    audio_.SetVolume(audioNutAround_, volume);
    audio_.SetMasterVolume(volume);
    database_.database.sound = value;
}

void SoundManager::MusicOnOff(bool value) {
    if (value) {
        audio_.Play(music_, std::string(musicClip), true);
    } else {
        audio_.Stop(music_);
    }
    database_.database.music = value;
}

void SoundManager::HapticOnOff(bool value) {
    database_.database.haptic = value;
}

}  // namespace boltwise
