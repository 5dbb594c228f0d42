#include "platform/trace/tracing_speaker.h"

#include <string>

#include "platform/trace/trace_log.h"

namespace ondaviva {

void TracingSpeaker::sound(int hz) {
    trace_.line("sound " + std::to_string(hz));
    inner_.sound(hz);
}

void TracingSpeaker::nosound() {
    trace_.line("nosound");
    inner_.nosound();
}

void TracingSpeaker::delay(int ms) {
    trace_.line("delay " + std::to_string(ms));
    inner_.delay(ms);
}

}  // namespace ondaviva
