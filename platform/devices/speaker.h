#pragma once

namespace ondaviva {

// A tone of 18 Hz or less is below what the PC speaker plays: sound() with
// it leaves the speaker as it was, in every backend.
constexpr bool startsTone(int hz) { return hz > 18; }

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
