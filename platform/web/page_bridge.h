#pragma once

// What the backend asks of the page's script (platform/web/page/): show
// pixels on the canvas, wait for an event, sound the tone, say that the run
// ended. Each is a thin call into the page; the waits suspend the program
// (Asyncify) and resume it from the page's event handlers.
#include <cstdint>

namespace ondaviva::page {

// Copies the box (x, y, width, height) of the 640x480 RGBA picture at
// pixels onto the canvas.
void present(const std::uint32_t* pixels, int x, int y, int width, int height);

// Suspends the program until the page wakes it (a key for a key wait,
// Ctrl-Break for any wait) or, when ms >= 0, until ms milliseconds have
// passed. forKey: the program waits for a key (the page says "waiting").
void wait(int ms, bool forKey);
// Suspends the program until the browser has shown a frame (or, on a hidden
// page, for a while), so that a long run of work still shows its picture.
void frame();
// Ends the current wait, if any (called while the page delivers an event).
void wake(bool forKey);

// The page's millisecond clock.
double now();

void toneStart(int hz);
void toneStop();

// The run is over: the page shows the end and the exit code.
void ended(int code);
// The key script of the address was refused: the page shows why.
void scriptRefused(const char* message);

}  // namespace ondaviva::page
