#pragma once

// A speaker for tests that neither sound nor wait.
#include "platform/devices/speaker.h"

namespace ondaviva::testing {

class SilentSpeaker final : public Speaker {
public:
    void sound(int) override {}
    void nosound() override {}
    void delay(int) override {}
};

}  // namespace ondaviva::testing
