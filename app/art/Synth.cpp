// Each clip is built from a few sine partials, a touch of filtered noise and smooth envelopes.
// Every one-shot fades in over a few milliseconds and out to silence, so nothing clicks; the
// loops are made of components that repeat a whole number of times per loop, so the join is
// as smooth as any other sample.
#include "app/art/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace app {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Every clip's loudest 50 ms reaches this level, so a tap and a fanfare sound alike loud.
constexpr double kTargetWindowRms = 0.18;
constexpr double kPeakCeiling = 0.85;

double NoteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A smooth rise over `attack` seconds and fall over the last `release` seconds of `length`.
double Envelope(double t, double length, double attack, double release) {
    if (t < 0.0 || t > length) {
        return 0.0;
    }
    double gain = 1.0;
    if (t < attack) {
        gain = 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    }
    const double untilEnd = length - t;
    if (untilEnd < release) {
        gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * untilEnd / release);
    }
    return gain;
}

// A reproducible noise source; the clips must be the same on every run.
class Noise {
public:
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

class Builder {
public:
    Builder(int sampleRate, double seconds)
        : rate_(sampleRate),
          buffer_(static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate)))) {}

    double Rate() const { return rate_; }
    std::size_t Size() const { return buffer_.size(); }
    double Seconds() const { return static_cast<double>(buffer_.size()) / rate_; }

    /// A plucked or struck tone: a quick attack, an exponential decay, a short fade at its end.
    /// `partials` are (multiple of the frequency, relative level) pairs.
    void Tone(double start, double length, double hz, double level, double decayPerSecond,
              std::initializer_list<std::pair<double, double>> partials, double glideTo = 0.0,
              double attack = 0.004, double fadeOut = 0.03) {
        const double release = std::min(fadeOut, length * 0.4);
        const std::size_t first = Index(start);
        const std::size_t last = std::min(buffer_.size(), Index(start + length));
        if (glideTo > 0.0) {
            Glide(first, last, length, hz, glideTo, level, decayPerSecond, partials, attack,
                  release);
            return;
        }
        // A steady pitch: each partial is a phasor turned by a fixed step each sample, which
        // is much cheaper than a sine per sample and exact enough for a few seconds.
        struct Phasor {
            double c, s, stepC, stepS, level;
        };
        std::vector<Phasor> phasors;
        for (const auto& [multiple, partialLevel] : partials) {
            const double step = kTwoPi * hz * multiple / rate_;
            phasors.push_back(
                {std::cos(step), std::sin(step), std::cos(step), std::sin(step), partialLevel});
        }
        const double decayStep = std::exp(-decayPerSecond / rate_);
        double decay = 1.0;
        for (std::size_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i - first) / rate_;
            double value = 0.0;
            for (Phasor& p : phasors) {
                value += p.level * p.s;
                const double c = p.c * p.stepC - p.s * p.stepS;
                p.s = p.s * p.stepC + p.c * p.stepS;
                p.c = c;
            }
            const bool edge = t < attack || length - t < release;
            buffer_[i] += static_cast<float>(level * value * decay *
                                             (edge ? Envelope(t, length, attack, release) : 1.0));
            decay *= decayStep;
        }
    }

    /// Soft noise through a one-pole low-pass, for air and the brush of a nut on its bolt.
    void Breath(double start, double length, double level, double smoothing, Noise& noise) {
        double state = 0.0;
        const std::size_t first = Index(start);
        const std::size_t last = std::min(buffer_.size(), Index(start + length));
        for (std::size_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i - first) / rate_;
            state += smoothing * (noise.Next() - state);
            buffer_[i] +=
                static_cast<float>(level * state * Envelope(t, length, length * 0.3, length * 0.6));
        }
    }

    std::vector<float>& Samples() { return buffer_; }

private:
    // A tone whose pitch slides from `hz` to `glideTo` over its length.
    void Glide(std::size_t first, std::size_t last, double length, double hz, double glideTo,
               double level, double decayPerSecond,
               std::initializer_list<std::pair<double, double>> partials, double attack,
               double release) {
        double phase = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i - first) / rate_;
            phase += kTwoPi * hz * std::pow(glideTo / hz, t / length) / rate_;
            double value = 0.0;
            for (const auto& [multiple, partialLevel] : partials) {
                value += partialLevel * std::sin(phase * multiple);
            }
            buffer_[i] += static_cast<float>(level * value * std::exp(-decayPerSecond * t) *
                                             Envelope(t, length, attack, release));
        }
    }

    std::size_t Index(double seconds) const {
        return static_cast<std::size_t>(std::max(0.0, std::round(seconds * rate_)));
    }

    double rate_;
    std::vector<float> buffer_;
};

// Brings the loudest 50 ms of the clip to the shared level, keeping peaks under the ceiling.
void Normalise(std::vector<float>& samples, int sampleRate) {
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate / 20));
    double sum = 0.0;
    double loudest = 0.0;
    double peak = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) {
            sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        }
        const double count = static_cast<double>(std::min(i + 1, window));
        loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / count));
        peak = std::max(peak, static_cast<double>(std::fabs(samples[i])));
    }
    if (loudest <= 0.0 || peak <= 0.0) {
        return;
    }
    const double gain = std::min(kTargetWindowRms / loudest, kPeakCeiling / peak);
    for (float& sample : samples) {
        sample = static_cast<float>(sample * gain);
    }
}

// A light wooden tick: the nut lifts off its bolt.
Clip HopSelect(int rate) {
    Builder b(rate, 0.12);
    b.Tone(0.0, 0.12, NoteHz(15), 0.6, 32.0, {{1.0, 1.0}, {2.0, 0.35}, {3.01, 0.12}});
    b.Tone(0.0, 0.05, NoteHz(27), 0.25, 60.0, {{1.0, 1.0}});
    return {std::move(b.Samples()), rate, false};
}

// Two dull, falling knocks: the column will not take that nut.
Clip HopRefuse(int rate) {
    Builder b(rate, 0.26);
    for (int i = 0; i < 2; ++i) {
        b.Tone(0.11 * i, 0.15, NoteHz(-14 - 3 * i), 0.7, 22.0,
               {{1.0, 1.0}, {1.41, 0.45}, {2.3, 0.15}}, NoteHz(-19 - 3 * i));
    }
    return {std::move(b.Samples()), rate, false};
}

// A rising swish as the nut flies across.
Clip HopFly(int rate) {
    Builder b(rate, 0.26);
    Noise noise;
    b.Breath(0.0, 0.26, 0.9, 0.08, noise);
    b.Tone(0.0, 0.26, NoteHz(3), 0.3, 4.0, {{1.0, 1.0}, {2.0, 0.2}}, NoteHz(15), 0.04);
    return {std::move(b.Samples()), rate, false};
}

// A soft, low knock as the nut lands on its new bolt.
Clip HopDrop(int rate) {
    Builder b(rate, 0.22);
    b.Tone(0.0, 0.22, NoteHz(-12), 0.8, 18.0, {{1.0, 1.0}, {2.02, 0.3}, {3.9, 0.1}}, NoteHz(-17));
    b.Tone(0.0, 0.06, NoteHz(7), 0.25, 70.0, {{1.0, 1.0}, {1.5, 0.4}});
    return {std::move(b.Samples()), rate, false};
}

// A bright three-note chime: a bolt is full of one colour.
Clip StickFinish(int rate) {
    Builder b(rate, 0.75);
    const int notes[] = {15, 19, 22};  // C6, E6, G6 around A4
    for (int i = 0; i < 3; ++i) {
        b.Tone(0.07 * i, 0.75 - 0.07 * i, NoteHz(notes[i] - 12), 0.45, 6.0,
               {{1.0, 1.0}, {2.0, 0.25}, {4.0, 0.06}});
    }
    return {std::move(b.Samples()), rate, false};
}

// Two quick high notes, the classic sound of a gem landing in the purse.
Clip Coin(int rate) {
    Builder b(rate, 0.42);
    b.Tone(0.0, 0.09, NoteHz(14), 0.5, 8.0, {{1.0, 1.0}, {2.0, 0.2}});
    b.Tone(0.075, 0.345, NoteHz(19), 0.5, 7.0, {{1.0, 1.0}, {2.0, 0.2}, {3.0, 0.05}});
    return {std::move(b.Samples()), rate, false};
}

// A short rising fanfare and a held major chord.
Clip Win(int rate) {
    Builder b(rate, 1.8);
    const int run[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        b.Tone(0.11 * i, 0.3, NoteHz(run[i]), 0.4, 5.0, {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}});
    }
    const int chord[] = {3, 7, 10, 15, -9};
    for (int note : chord) {
        b.Tone(0.44, 1.36, NoteHz(note), 0.22, 2.2, {{1.0, 1.0}, {2.0, 0.2}}, 0.0, 0.02);
    }
    return {std::move(b.Samples()), rate, false};
}

// A soft round pop for any button.
Clip Button(int rate) {
    Builder b(rate, 0.08);
    b.Tone(0.0, 0.08, NoteHz(10), 0.7, 40.0, {{1.0, 1.0}, {2.0, 0.15}}, NoteHz(3));
    return {std::move(b.Samples()), rate, false};
}

// The nut turning on its thread: a soft whirr with a ratchet of ticks. Every component repeats
// a whole number of times in the loop, so it loops without a seam at any sample rate.
Clip NutAround(int rate) {
    const double seconds = 0.5;
    Builder b(rate, seconds);
    std::vector<float>& out = b.Samples();
    const double n = static_cast<double>(out.size());
    // Frequencies as whole cycles per loop, so the loop holds each exactly.
    const auto cycles = [&](double hz) { return std::round(hz * seconds); };
    const double hum = cycles(180.0);
    const double ticks = cycles(24.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / n;  // 0..1 over the loop
        const double tick = std::pow(0.5 - 0.5 * std::cos(kTwoPi * ticks * x), 6.0);
        const double value = 0.25 * std::sin(kTwoPi * hum * x) +
                             0.08 * std::sin(kTwoPi * hum * 2.0 * x) +
                             0.3 * tick * std::sin(kTwoPi * cycles(1100.0) * x) +
                             0.12 * tick * std::sin(kTwoPi * cycles(1900.0) * x);
        out[i] = static_cast<float>(value);
    }
    return {std::move(out), rate, true};
}

// A calm loop: a warm pad over four chords, a soft bass and a plucked arpeggio, 32 s long.
// Every note ends inside the loop and the pad breathes out at its end, so it starts and
// wraps at silence.
Clip Music(int rate) {
    constexpr double kBeat = 0.5;  // 120 beats a minute
    constexpr int kBars = 16;
    Builder b(rate, kBars * 4 * kBeat);
    // C, Am, F, G (roots relative to A4), each for two bars.
    const int roots[] = {-9, -12, -16, -14};
    const bool minor[] = {false, true, false, false};
    const int arpeggio[] = {0, 2, 1, 2, 3, 2, 1, 2};  // positions in the chord
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = (bar / 2) % 4;
        const int root = roots[chord];
        const int third = minor[chord] ? 3 : 4;
        const int tones[] = {root, root + third, root + 7, root + 12};
        const double barStart = bar * 4 * kBeat;
        if (bar % 2 == 0) {
            // Each chord's pad breathes out over the next one's swell; the last fades out
            // exactly at the loop's end.
            const bool last = bar + 2 >= kBars;
            const double padLength = 8 * kBeat + (last ? 0.0 : 0.6);
            for (int k = 0; k < 3; ++k) {
                b.Tone(barStart, padLength, NoteHz(tones[k]), 0.06, 0.0,
                       {{1.0, 1.0}, {2.0, 0.12}, {1.003, 0.5}}, 0.0, 0.6, last ? 1.5 : 0.6);
            }
            b.Tone(barStart, 3.8 * kBeat, NoteHz(root - 12), 0.16, 1.2, {{1.0, 1.0}, {2.0, 0.2}},
                   0.0, 0.01);
            b.Tone(barStart + 4 * kBeat, 3.8 * kBeat, NoteHz(root - 12), 0.12, 1.2,
                   {{1.0, 1.0}, {2.0, 0.2}}, 0.0, 0.01);
        }
        // The arpeggio rests in the first two bars and the last one, letting the loop breathe.
        if (bar >= 2 && bar < kBars - 1) {
            for (int step = 0; step < 8; ++step) {
                const int tone = tones[arpeggio[step]] + 12 + ((bar >= 8 && step == 4) ? 2 : 0);
                b.Tone(barStart + step * kBeat / 2.0, 0.45, NoteHz(tone),
                       step % 2 == 0 ? 0.1 : 0.07, 6.0, {{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.05}});
            }
        }
    }
    return {std::move(b.Samples()), rate, true};
}

}  // namespace

Clip SynthesiseClip(std::string_view name, int sampleRate) {
    if (sampleRate <= 0) {
        return {{}, sampleRate, false};
    }
    Clip clip;
    if (name == "hopSelect") {
        clip = HopSelect(sampleRate);
    } else if (name == "hopRefuse") {
        clip = HopRefuse(sampleRate);
    } else if (name == "hopFly") {
        clip = HopFly(sampleRate);
    } else if (name == "hopDrop") {
        clip = HopDrop(sampleRate);
    } else if (name == "stickFinish") {
        clip = StickFinish(sampleRate);
    } else if (name == "coin") {
        clip = Coin(sampleRate);
    } else if (name == "win") {
        clip = Win(sampleRate);
    } else if (name == "button") {
        clip = Button(sampleRate);
    } else if (name == "nutAround") {
        clip = NutAround(sampleRate);
    } else if (name == "music") {
        clip = Music(sampleRate);
    } else {
        return {{}, sampleRate, false};
    }
    Normalise(clip.samples, sampleRate);
    return clip;
}

}  // namespace app
