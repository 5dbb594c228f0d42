// ondaviva: the program in its desktop window.
#include <iostream>
#include <string>
#include <vector>

#include "dialogue/main_loop.h"
#include "platform/devices/console.h"
#include "platform/devices/platform.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/theme.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_command_line.h"

int main(int argc, char** argv) {
    using namespace ondaviva;
    WindowOptions windowOptions;
    if (const auto answered = answerCommandLine(
            std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, windowOptions))
        return *answered;
    useTheme(windowOptions.theme);
    // The window is the keyboard and the speaker; the console and the
    // graphics surface are the shared ones, which the window then shows.
    SdlBackend backend(windowOptions);
    Console console(backend);
    SoftwareGraphics::Options options;
    options.openDisplay = [&backend] { return backend.openDisplay(); };
    SoftwareGraphics graphics(console, options);
    backend.attach(console, graphics);
    Platform platform{console, graphics, backend};
    // A click or a drag on the time panel walks the cursor.
    platform.walkWatcher = &backend;
    const int code = runProgram(platform);
    backend.endRun(std::cout);
    return code;
}
