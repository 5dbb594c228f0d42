// Loaded into the window program by window/late_message.sh: just before the
// program's window is destroyed, it sends a message to a window that does not
// exist, as a wake-up message still on its way at the close would arrive.
// The X server answers with a "bad window" error, which reaches the program
// while it shuts down.
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

extern "C" int XDestroyWindow(Display* display, Window window) {
    using Destroy = int (*)(Display*, Window);
    static const auto real = reinterpret_cast<Destroy>(dlsym(RTLD_NEXT, "XDestroyWindow"));
    constexpr Window kNoSuchWindow = 0x3ffff1;  // never handed out to a client here
    XEvent message;
    std::memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = kNoSuchWindow;
    message.xclient.format = 32;
    XSendEvent(display, kNoSuchWindow, False, NoEventMask, &message);
    XFlush(display);
    return real(display, window);
}
