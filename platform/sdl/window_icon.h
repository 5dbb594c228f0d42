#pragma once

// The program's icon on its window, for the title bar and the task switcher.
struct SDL_Window;

namespace ondaviva {

// Straight RGBA pixels, rows from the top.
struct IconPixels {
    int width;
    int height;
    const unsigned char* rgba;
};

// The 48 px rendering of the program's icon (generated at build time).
extern const IconPixels kWindowIcon;

// Gives the window the program's icon. Where the window system takes none,
// the window keeps its default one.
void setWindowIcon(SDL_Window* window);

}  // namespace ondaviva
