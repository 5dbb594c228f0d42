#pragma once

// The program's window: a resizable window whose logical screen is 640x480,
// scaled by whole numbers with black bars around and sharp pixels. It shows
// pictures of colour numbers 0-15 in the standard palette. The picture is
// copied into the window's own pixels, and only the part that changed is
// sent on, so a blinking cursor costs next to nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/screen_frame.h"

struct SDL_Window;
struct SDL_Surface;

namespace ondaviva {

class SdlScreen {
public:
    static constexpr int kLogicalWidth = ScreenFrame::kWidth;
    static constexpr int kLogicalHeight = ScreenFrame::kHeight;

    // Opens the window (the video subsystem must be initialised). On failure
    // returns nullptr and puts the reason in error.
    static std::unique_ptr<SdlScreen> open(const char* title, std::string& error);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Shows a width x height picture of colour numbers (at most 640x480),
    // centred on the logical screen.
    void show(const std::uint8_t* colours, int width, int height);
    // The window lost its contents or changed size: the next show() paints
    // all of it.
    void invalidate() { repaintAll_ = true; }
    // Switches between the window and the desktop's full screen, where the
    // picture keeps its whole-number scale, centred on black.
    void toggleFullScreen();
    void setTitle(const std::string& title);
    // The display's frame time: the window is presented at most this often.
    std::uint32_t frameMilliseconds() const { return frameMs_; }

private:
    using Box = ScreenFrame::Box;

    SdlScreen() = default;
    bool matchFormat(SDL_Surface* target);
    void paintLogical(const Box& box);
    void present(SDL_Surface* target, const Box& changed);

    SDL_Window* window_ = nullptr;
    SDL_Surface* logical_ = nullptr;   // the 640x480 screen in the window's pixel format
    ScreenFrame frame_;                // its colour numbers
    std::uint32_t palette_[16] = {};   // the colours in that pixel format
    bool repaintAll_ = true;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    std::uint32_t frameMs_ = 16;
};

}  // namespace ondaviva
