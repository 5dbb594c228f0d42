#pragma once

namespace ondaviva {

// The PC speaker and the millisecond delay. A backend plays the tone (or not)
// and waits (or, on the virtual clock, returns at once).
class Speaker {
public:
    virtual ~Speaker() = default;
    // Starts a tone; 18 Hz or less changes nothing.
    virtual void sound(int hz) = 0;
    virtual void nosound() = 0;
    virtual void delay(int ms) = 0;
};

}  // namespace ondaviva
