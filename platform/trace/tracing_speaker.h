#pragma once

#include "platform/devices/speaker.h"

namespace ondaviva {

class TraceLog;

// Writes `sound HZ`, `nosound` and `delay MS` to the trace, then passes the
// call on to the inner speaker.
class TracingSpeaker final : public Speaker {
public:
    TracingSpeaker(Speaker& inner, TraceLog& trace) : inner_(inner), trace_(trace) {}

    void sound(int hz) override;
    void nosound() override;
    void delay(int ms) override;

private:
    Speaker& inner_;
    TraceLog& trace_;
};

}  // namespace ondaviva
