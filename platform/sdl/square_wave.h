#pragma once

// The speaker's tone as audio samples: a square wave at the requested
// frequency, kept quiet, that fades in and out over a few milliseconds so a
// tone starts and stops without a click. Pure: the audio device's callback
// asks it for samples.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ondaviva {

class SquareWave {
public:
    static constexpr double kAmplitude = 0.08;     // of full scale: a quiet beep
    static constexpr double kRampSeconds = 0.005;  // fade in and out

    explicit SquareWave(int sampleRate)
        : sampleRate_(sampleRate), rampStep_(1.0 / std::max(1.0, kRampSeconds * sampleRate)) {}

    // Sounds at hz; a tone already playing changes pitch without a gap.
    void start(int hz) {
        hz_ = hz;
        on_ = true;
    }
    // Fades the tone out.
    void stop() { on_ = false; }
    // True once the tone has faded out completely.
    bool silent() const { return !on_ && level_ <= 0.0; }

    void fill(std::int16_t* out, std::size_t count) {
        const double step = static_cast<double>(hz_) / sampleRate_;
        for (std::size_t i = 0; i < count; ++i) {
            level_ = on_ ? std::min(1.0, level_ + rampStep_) : std::max(0.0, level_ - rampStep_);
            if (level_ <= 0.0) {
                out[i] = 0;
                phase_ = 0.0;  // the next tone starts on a fresh period
                continue;
            }
            const double sign = phase_ < 0.5 ? 1.0 : -1.0;
            out[i] = static_cast<std::int16_t>(sign * level_ * kAmplitude * 32767.0);
            phase_ += step;
            if (phase_ >= 1.0) phase_ -= 1.0;
        }
    }

private:
    int sampleRate_;
    double rampStep_;
    int hz_ = 0;
    bool on_ = false;
    double level_ = 0.0;
    double phase_ = 0.0;
};

}  // namespace ondaviva
