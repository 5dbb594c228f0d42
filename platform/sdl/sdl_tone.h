#pragma once

// The speaker as an audio device playing a square wave, and the curve's
// notes mixed into it when the curve is heard. The device is opened
// at the first tone and closed again after a while of silence, so an idle
// program keeps no audio running. Without an audio device the speaker is
// silent; the program's timing does not depend on it.
#include <cstdint>
#include <optional>

#include <vector>

#include "platform/reading/curve_sound.h"
#include "platform/sdl/curve_synth.h"
#include "platform/sdl/square_wave.h"

namespace ondaviva {

class SdlTone {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr std::uint32_t kCloseAfterSilenceMs = 2000;

    SdlTone() = default;
    ~SdlTone();
    SdlTone(const SdlTone&) = delete;
    SdlTone& operator=(const SdlTone&) = delete;

    void start(int hz);
    void stop();
    // The curve's notes from now on, mixed with the tone (the curve heard).
    void playCurve(const std::vector<CurveNote>& notes);
    // Closes the device once it has been silent long enough; now is SDL's
    // millisecond clock.
    void idle(std::uint32_t now);
    // When idle() next has something to do, if ever.
    std::optional<std::uint32_t> nextDeadline() const;

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);
    bool openDevice();
    void closeDevice();

    std::uint32_t device_ = 0;  // 0: no device open
    bool unavailable_ = false;  // opening failed once: stay silent
    bool sounding_ = false;
    std::uint32_t stoppedAt_ = 0;
    SquareWave wave_{kSampleRate};
    CurveSynth curve_{kSampleRate};
};

}  // namespace ondaviva
