// Sources map one to one onto mixer channels. Clips are synthesised the first time they are
// played, converted once to the device's own format, and kept for the device's life: the
// mixer plays straight out of our buffers.
#include "app/art/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "app/art/Synth.h"
#include "engine/Log.h"

namespace app {
namespace {

// A loop has no fade of its own: the device fades it in as it starts, and every stop fades
// out, so neither cuts a sound off with a click.
constexpr int kLoopFadeInMs = 10;
constexpr int kStopFadeOutMs = 12;
constexpr std::string_view kMusic = "music";

// Clamps first, then scales to the mixer's integer range of 0 to MIX_MAX_VOLUME (128). The added
// 0.5 rounds to nearest, since the cast alone would drop the fraction: 0.7 gives 89.6, which
// becomes 90 and not 89.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME + 0.5F);
}

}  // namespace

// Each failing step undoes just the steps that succeeded before it, newest first, so a null return
// leaves neither the mixer nor the audio subsystem open. Once the object exists, its destructor
// takes over that duty.
std::unique_ptr<MixerAudio> MixerAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open at another rate or channel count than the one asked for, so clips are
    // made for what it reports here.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        engine::Log::Warning(std::string("No sound: ") + Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudio>(new MixerAudio(frequency, format, channels));
}

// The music worker captures the frequency by value and touches no member, so it can run while the
// object is still being built. Destroying an unread future from std::async waits for its worker,
// so closing early may block until the music is made.
MixerAudio::MixerAudio(int frequency, Uint16 format, int channels)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      music_(std::async(std::launch::async,
                        [frequency] { return SynthesiseClip(kMusic, frequency); })) {
    // Drops the mixer's default channels, so that the channel count starts at zero like the source
    // count and CreateSource can grow both together.
    Mix_AllocateChannels(0);
}

// Playback halts before anything is released, because the mixer reads straight from the sample
// buffers. Mix_FreeChunk releases only the chunk here; the samples belong to `bytes` and go when
// the map is destroyed. Null entries are clips that failed to load.
MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, sound] : sounds_) {
        if (sound != nullptr) {
            Mix_FreeChunk(sound->chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The id is at once the index into `sources_` and the mixer channel, so sources must never be
// removed or reordered. The channel has to be allocated before its volume can be set.
int MixerAudio::CreateSource() {
    const int id = static_cast<int>(sources_.size());
    sources_.push_back({id, 1.0F, true});
    Mix_AllocateChannels(static_cast<int>(sources_.size()));
    ApplyVolume(sources_.back());
    return id;
}

// Every outcome is cached, failures as null, so a bad clip warns once and is not synthesised again
// on each Play. Returned pointers stay valid until destruction: entries are never erased, and each
// Sound sits in its own allocation.
MixerAudio::Sound* MixerAudio::Load(const std::string& clip) {
    if (auto found = sounds_.find(clip); found != sounds_.end()) {
        return found->second.get();
    }
    // Taking the music waits for the worker if it is still busy, and empties the future; valid()
    // guards against a second get().
    const Clip synthesised =
        clip == kMusic && music_.valid() ? music_.get() : SynthesiseClip(clip, frequency_);
    if (synthesised.samples.empty()) {
        engine::Log::Warning("No sound named " + clip);
        sounds_.emplace(clip, nullptr);
        return nullptr;
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, frequency_, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        engine::Log::Warning("Cannot convert sound " + clip + ": " + SDL_GetError());
        sounds_.emplace(clip, nullptr);
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    const std::size_t inputBytes = synthesised.samples.size() * sizeof(float);
    // SDL converts in place, so the buffer must hold the largest intermediate size and not just
    // the input: 1000 samples are 4000 bytes, and a len_mult of 2 makes the buffer 8000.
    sound->bytes.resize(inputBytes * static_cast<std::size_t>(std::max(1, convert.len_mult)));
    std::memcpy(sound->bytes.data(), synthesised.samples.data(), inputBytes);
    convert.buf = sound->bytes.data();
    convert.len = static_cast<int>(inputBytes);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        engine::Log::Warning("Cannot convert sound " + clip + ": " + SDL_GetError());
        sounds_.emplace(clip, nullptr);
        return nullptr;
    }
    // With no conversion needed, len_cvt is not filled in by SDL_ConvertAudio and the input bytes
    // are already the final sound.
    const std::size_t outputBytes =
        convert.needed != 0 ? static_cast<std::size_t>(convert.len_cvt) : inputBytes;
    // The final resize must come before the chunk is made, because the chunk keeps this pointer.
    // Moving the unique_ptr into the map later leaves the buffer where it is.
    sound->bytes.resize(outputBytes);
    sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(outputBytes));
    if (sound->chunk == nullptr) {
        engine::Log::Warning("Cannot load sound " + clip + ": " + Mix_GetError());
        sounds_.emplace(clip, nullptr);
        return nullptr;
    }
    return sounds_.emplace(clip, std::move(sound)).first->second.get();
}

void MixerAudio::Play(int source, const std::string& clip, bool loop) {
    if (source < 0 || source >= static_cast<int>(sources_.size())) {
        return;
    }
    // Loading comes before the halt, so the old sound plays on while a new clip is being
    // synthesised. An unknown clip still silences the source.
    Sound* sound = Load(clip);
    Source& target = sources_[static_cast<std::size_t>(source)];
    Mix_HaltChannel(target.channel);
    // Set before the early returns, so a failed start leaves the source reported as not playing.
    target.stopped = true;
    if (sound == nullptr) {
        return;
    }
    const int started = loop ? Mix_FadeInChannel(target.channel, sound->chunk, -1, kLoopFadeInMs)
                             : Mix_PlayChannel(target.channel, sound->chunk, 0);
    if (started < 0) {
        engine::Log::Warning("Cannot play sound " + clip + ": " + Mix_GetError());
        return;
    }
    target.stopped = false;
}

void MixerAudio::Stop(int source) {
    if (source < 0 || source >= static_cast<int>(sources_.size())) {
        return;
    }
    Source& target = sources_[static_cast<std::size_t>(source)];
    // A second Stop during the fade does nothing more, as `stopped` is already true.
    if (!target.stopped && Mix_Playing(target.channel) != 0) {
        Mix_FadeOutChannel(target.channel, kStopFadeOutMs);
    }
    target.stopped = true;
}

bool MixerAudio::IsPlaying(int source) const {
    if (source < 0 || source >= static_cast<int>(sources_.size())) {
        return false;
    }
    const Source& target = sources_[static_cast<std::size_t>(source)];
    // A one-shot that ran to its end leaves `stopped` false, so the mixer has to be asked as well.
    return !target.stopped && Mix_Playing(target.channel) != 0;
}

void MixerAudio::SetVolume(int source, float volume) {
    if (source < 0 || source >= static_cast<int>(sources_.size())) {
        return;
    }
    Source& target = sources_[static_cast<std::size_t>(source)];
    target.volume = std::clamp(volume, 0.0F, 1.0F);
    ApplyVolume(target);
}

float MixerAudio::Volume(int source) const {
    if (source < 0 || source >= static_cast<int>(sources_.size())) {
        return 0.0F;
    }
    return sources_[static_cast<std::size_t>(source)].volume;
}

void MixerAudio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0F, 1.0F);
    for (const Source& source : sources_) {
        ApplyVolume(source);
    }
}

float MixerAudio::MasterVolume() const {
    return master_;
}

// The source's own volume is kept apart from the master, so turning the master down and up again
// loses nothing. Source 0.5 under master 0.5 gives 0.25, which is 32 on the mixer's scale.
void MixerAudio::ApplyVolume(const Source& source) const {
    Mix_Volume(source.channel, MixerVolume(source.volume * master_));
}

}  // namespace app
