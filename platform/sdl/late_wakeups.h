#pragma once

namespace ondaviva {

// Call before the video subsystem starts. While the program waits for
// events, the window system library wakes the wait by sending a message to
// the window over a connection of its own; one such message may still be on
// its way when the window is closed at the end. On X11 the server then
// answers with a "bad window" error, which by default ends the process with
// exit code 1 after the program had already ended well. That one error (a
// message sent to a window that no longer exists) is ignored; every other
// error keeps its usual handling. Installed first, it stays the handler the
// library falls back to and restores when it quits.
void tolerateLateWakeups();

}  // namespace ondaviva
