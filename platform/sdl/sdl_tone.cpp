#include "platform/sdl/sdl_tone.h"
#include "platform/text/language.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace ondaviva {
namespace {
constexpr Uint16 kBufferSamples = 512;  // about 12 ms: a tone starts and stops promptly

// The sound libraries below SDL write their own diagnostics to the
// terminal when there is no sound device (a screenful of them); while the
// device is looked for, standard error goes nowhere, and the program says
// in its one line what became of the sound.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

SdlTone::~SdlTone() {
    closeDevice();
}

void SdlTone::start(int hz) {
    if (!device_ && !openDevice()) return;
    SDL_LockAudioDevice(device_);
    wave_.start(hz);
    SDL_UnlockAudioDevice(device_);
    sounding_ = true;
}

void SdlTone::stop() {
    if (!device_ || !sounding_) return;
    SDL_LockAudioDevice(device_);
    wave_.stop();
    SDL_UnlockAudioDevice(device_);
    sounding_ = false;
    stoppedAt_ = SDL_GetTicks();
}

void SdlTone::playCurve(const std::vector<CurveNote>& notes) {
    if (!device_ && !openDevice()) return;
    SDL_LockAudioDevice(device_);
    curve_.play(notes);
    SDL_UnlockAudioDevice(device_);
    if (!sounding_) stoppedAt_ = SDL_GetTicks();
}

void SdlTone::idle(std::uint32_t now) {
    if (!device_ || sounding_ || now - stoppedAt_ < kCloseAfterSilenceMs) return;
    SDL_LockAudioDevice(device_);
    const bool silent = wave_.silent() && curve_.silent();
    SDL_UnlockAudioDevice(device_);
    if (silent)
        closeDevice();
    else
        stoppedAt_ = now;  // still fading out: look again later
}

std::optional<std::uint32_t> SdlTone::nextDeadline() const {
    if (!device_ || sounding_) return std::nullopt;
    return stoppedAt_ + kCloseAfterSilenceMs;
}

void SdlTone::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* tone = static_cast<SdlTone*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    tone->wave_.fill(samples, count);
    tone->curve_.mix(samples, count);
}

bool SdlTone::openDevice() {
    if (unavailable_) return false;
    std::optional<QuietStandardError> quiet(std::in_place);
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        std::fprintf(stderr, "ondaviva: %s\n", trf("no sound: %s", {SDL_GetError()}).c_str());
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SdlTone::fill;
    want.userdata = this;
    // No format changes allowed: SDL converts, so the wave is always 16-bit mono.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    quiet.reset();
    if (!device_) {
        std::fprintf(stderr, "ondaviva: %s\n", trf("no sound: %s", {SDL_GetError()}).c_str());
        unavailable_ = true;
        return false;
    }
    wave_ = SquareWave(kSampleRate);
    curve_ = CurveSynth(kSampleRate);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlTone::closeDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace ondaviva
