/*
 * Simulates playback by arithmetic on a clock. Play stamps a source with its start time, and
 * IsPlaying later compares the elapsed time with the clip's length, so nothing runs in between.
 * Source numbers are indexes into a list that only grows, which keeps them valid.
 */
#include "platform/audio/HeadlessAudio.h"

#include "engine/Log.h"

namespace platform {

namespace {
// In seconds; used when no length function was given.
constexpr double kDefaultClipLength = 0.5;
}

// Keeps a reference to the clock, which must outlive this object.
HeadlessAudio::HeadlessAudio(const engine::Clock& clock,
                             std::function<double(const std::string&)> clipLength)
    : clock_(clock), clipLength_(std::move(clipLength)) {}

int HeadlessAudio::CreateSource() {
    sources_.emplace_back();
    return static_cast<int>(sources_.size()) - 1;
}

HeadlessAudio::Source* HeadlessAudio::Find(int source) {
    if (source < 0 || source >= static_cast<int>(sources_.size())) {
        engine::Log::Error("audio: no source " + std::to_string(source));
        return nullptr;
    }
    return &sources_[static_cast<std::size_t>(source)];
}

// Unlike the non-const overload, gives null without logging.
const HeadlessAudio::Source* HeadlessAudio::Find(int source) const {
    if (source < 0 || source >= static_cast<int>(sources_.size())) {
        return nullptr;
    }
    return &sources_[static_cast<std::size_t>(source)];
}

void HeadlessAudio::Play(int source, const std::string& clip, bool loop) {
    Source* s = Find(source);
    if (s == nullptr) {
        return;
    }
    *s = Source{clip, loop, true, clock_.RealtimeSinceStartup(), s->volume};
    // Volume is fixed at the start: 0.5 on the source and 0.5 master record 0.25, whatever changes
    // later.
    played_.push_back({clip, source, loop, s->volume * master_, s->startedAt});
}

void HeadlessAudio::Stop(int source) {
    if (Source* s = Find(source)) {
        s->playing = false;
    }
}

bool HeadlessAudio::IsPlaying(int source) const {
    const Source* s = Find(source);
    if (s == nullptr || !s->playing) {
        return false;
    }
    if (s->loop) {
        return true;
    }
    const double length = clipLength_ ? clipLength_(s->clip) : kDefaultClipLength;
    // A 0.5 s clip started at 10.0 plays at 10.4 but not at 10.5.
    return clock_.RealtimeSinceStartup() - s->startedAt < length;
}

void HeadlessAudio::SetVolume(int source, float volume) {
    if (Source* s = Find(source)) {
        s->volume = volume;
    }
}

float HeadlessAudio::Volume(int source) const {
    const Source* s = Find(source);
    return s == nullptr ? 0 : s->volume;
}

}  // namespace platform
