#pragma once

#include <cstdint>

#include "platform/devices/speaker.h"

namespace ondaviva {

// A speaker on a virtual clock: the tone is silent and a delay returns at
// once, only advancing the clock.
class VirtualSpeaker final : public Speaker {
public:
    void sound(int hz) override {
        if (startsTone(hz)) toneHz_ = hz;
    }
    void nosound() override { toneHz_ = 0; }
    void delay(int ms) override {
        if (ms > 0) elapsedMs_ += static_cast<std::uint64_t>(ms);
    }

    int toneHz() const { return toneHz_; }  // 0: silent
    std::uint64_t elapsedMs() const { return elapsedMs_; }

private:
    int toneHz_ = 0;
    std::uint64_t elapsedMs_ = 0;
};

}  // namespace ondaviva
