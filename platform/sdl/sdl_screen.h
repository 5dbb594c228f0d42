#pragma once

// The program's window: a resizable window whose logical screen is 640x480,
// scaled by whole numbers with black bars around and sharp pixels. It shows
// pictures of colour numbers 0-15 in the standard palette.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace ondaviva {

class SdlScreen {
public:
    static constexpr int kLogicalWidth = 640;
    static constexpr int kLogicalHeight = 480;

    // Opens the window (the video subsystem must be initialised). On failure
    // returns nullptr and puts the reason in error.
    static std::unique_ptr<SdlScreen> open(const char* title, std::string& error);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Shows a width x height picture of colour numbers (at most 640x480),
    // centred on the logical screen. Only the rows that changed since the
    // last picture are sent to the texture (a blinking cursor is two rows).
    void show(const std::uint8_t* colours, int width, int height);
    // The display's frame time: the window is presented at most this often.
    std::uint32_t frameMilliseconds() const { return frameMs_; }

private:
    SdlScreen() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<std::uint8_t> shown_;    // the logical screen's colour numbers
    std::vector<std::uint32_t> pixels_;  // the same as texture pixels
    std::uint32_t frameMs_ = 16;
};

}  // namespace ondaviva
