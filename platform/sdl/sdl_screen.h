#pragma once

// The program's window: a resizable window whose logical screen is 640x480,
// shown at the largest size that fits, centred on black. At a whole-number
// scale every pixel is a sharp square as large as the scale; between whole
// numbers the picture is scaled sharply (platform/display/sharp_scale.h),
// or, when only whole numbers are asked for, kept at the whole number below
// with black bars around. It shows pictures of colour numbers 0-15 in the
// standard palette. The picture is copied into the window's own pixels, and
// only the part that changed is sent on, so a blinking cursor costs next to
// nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/result.h"
#include "platform/display/screen_frame.h"
#include "platform/display/sharp_scale.h"

struct SDL_Window;
struct SDL_Surface;

namespace ondaviva {

class SdlScreen {
public:
    static constexpr int kLogicalWidth = ScreenFrame::kWidth;
    static constexpr int kLogicalHeight = ScreenFrame::kHeight;

    // Opens the window (the video subsystem must be initialised), or says
    // why it cannot.
    static Result<std::unique_ptr<SdlScreen>> open(const char* title, bool wholeScaleOnly);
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
    // picture fills the screen the same way.
    void toggleFullScreen();
    // The place on the logical screen shown at a pixel of the window (in
    // the window's pixels), as the picture stands now.
    PicturePoint pictureAt(int windowX, int windowY) const;
    void setTitle(const std::string& title);
    // The display's frame time: the window is presented at most this often.
    std::uint32_t frameMilliseconds() const { return frameMs_; }

private:
    using Box = ScreenFrame::Box;

    SdlScreen() = default;
    bool matchFormat(SDL_Surface* target);
    void paintLogical(const Box& box);
    void present(SDL_Surface* target, const Box& changed);
    // Between whole-number scales: the changed part of the picture, scaled.
    void presentScaled(SDL_Surface* target, const Box& changed, bool whole);

    SDL_Window* window_ = nullptr;
    SDL_Surface* logical_ = nullptr;   // the 640x480 screen in the window's pixel format
    ScreenFrame frame_;                // its colour numbers
    std::uint32_t palette_[16] = {};   // the colours in that pixel format
    bool repaintAll_ = true;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool wholeScaleOnly_ = false;
    PictureFit fit_;          // where the picture stands in the window
    SharpScaler scaler_;      // its pixels between whole-number scales
    SDL_Surface* scaled_ = nullptr;  // the scaled picture, when the window's format differs
    std::uint32_t frameMs_ = 16;
};

}  // namespace ondaviva
