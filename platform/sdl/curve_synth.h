#pragma once

// The curve's notes (platform/reading/curve_sound.h) as audio samples, mixed
// into the speaker's: a sine for the first sinusoid, a triangle for the
// second, a short sine for the tick, a soft square for the mark. Each note
// fades in and out over a few milliseconds, except where the same voice goes
// straight on with its next note (the whole window played), so the tones
// glide from sample to sample without clicks. Pure: the audio device's
// callback asks it for samples.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/reading/curve_sound.h"

namespace ondaviva {

class CurveSynth {
public:
    static constexpr double kAmplitude = 0.08;  // of full scale, as quiet as the beep
    static constexpr double kRampSeconds = 0.003;

    explicit CurveSynth(int sampleRate) : sampleRate_(sampleRate) {}

    // Plays notes from now on, in place of what is still playing.
    void play(const std::vector<CurveNote>& notes) {
        playing_.clear();
        for (const CurveNote& n : notes) {
            Playing p;
            p.note = n;
            p.first = now_ + samples(n.startMs);
            p.count = std::max<long>(1, samples(n.lengthMs));
            playing_.push_back(p);
        }
        // Where a voice goes straight on, no fade between its notes.
        for (Playing& p : playing_)
            for (const Playing& q : playing_)
                if (&p != &q && p.note.voice == q.note.voice) {
                    if (q.first == p.first + p.count) p.fadeOut = false;
                    if (p.first == q.first + q.count) p.fadeIn = false;
                }
    }
    bool silent() const { return playing_.empty(); }

    // Adds the notes' samples to out.
    void mix(std::int16_t* out, std::size_t count) {
        const long ramp = std::max<long>(1, static_cast<long>(kRampSeconds * sampleRate_));
        for (std::size_t i = 0; i < count; ++i, ++now_) {
            double sum = 0;
            for (Playing& p : playing_) {
                const long into = now_ - p.first;
                if (into < 0 || into >= p.count) continue;
                double level = 1.0;
                if (p.fadeIn) level = std::min(level, static_cast<double>(into + 1) / ramp);
                if (p.fadeOut) level = std::min(level, static_cast<double>(p.count - into) / ramp);
                double& phase = phase_[static_cast<int>(p.note.voice)];
                sum += level * wave(p.note.voice, phase);
                phase += p.note.hz / sampleRate_;
                phase -= std::floor(phase);
            }
            const double mixed = out[i] + sum * kAmplitude * 32767.0;
            out[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768.0, 32767.0));
            if ((now_ & 255) == 0) finished();
        }
        finished();
    }

private:
    struct Playing {
        CurveNote note;
        long first = 0, count = 0;  // in samples
        bool fadeIn = true, fadeOut = true;
    };

    long samples(double ms) const { return static_cast<long>(std::lround(ms * sampleRate_ / 1000.0)); }

    static double wave(CurveNote::Voice voice, double phase) {
        switch (voice) {
            case CurveNote::Voice::Second:
                return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;  // triangle
            case CurveNote::Voice::Mark:
                return phase < 0.5 ? 0.6 : -0.6;  // a soft square
            default:
                return std::sin(2 * std::numbers::pi * phase);
        }
    }

    void finished() {
        playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                      [this](const Playing& p) { return now_ >= p.first + p.count; }),
                       playing_.end());
    }

    int sampleRate_;
    long now_ = 0;
    std::vector<Playing> playing_;
    double phase_[4] = {0, 0, 0, 0};
};

}  // namespace ondaviva
