#pragma once

// What a display shows of the program: the graphics surface while it is
// open, else the text screen as renderTextScreen draws it, with or without
// its cursor. It remembers what was last shown, by the revisions of the
// console and of the surface, so that an unchanged picture is not drawn
// again. Shared by the window and the page.
#include <cstdint>

#include "platform/devices/console.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/surface.h"
#include "platform/display/text_screen_image.h"

namespace ondaviva {

class DisplayPicture {
public:
    void attach(const Console& console, const SoftwareGraphics& graphics) {
        console_ = &console;
        graphics_ = &graphics;
        lost_ = true;
    }
    bool attached() const { return console_ && graphics_; }
    bool graphicsMode() const { return graphics_ && graphics_->isOpen(); }
    // The display lost its contents: the next present() draws it all again.
    void invalidate() { lost_ = true; }

    // True when the picture differs from the one last presented.
    bool changed(bool cursorShown) const {
        return attached() && (lost_ || !(current(cursorShown) == shown_));
    }

    // Hands the current picture to show(colours, width, height) and
    // remembers it as shown.
    template <typename Show>
    void present(bool cursorShown, Show show) {
        if (!attached()) return;
        const State state = current(cursorShown);
        if (state.graphicsMode) {
            show(graphics_->surface().data(), Surface::kWidth, Surface::kHeight);
        } else {
            const auto image = renderTextScreen(*console_, state.cursorShown);
            show(image.data(), kTextImageWidth, kTextImageHeight);
        }
        shown_ = state;
        lost_ = false;
    }

private:
    struct State {
        std::uint64_t console = 0;
        std::uint64_t graphics = 0;
        bool graphicsMode = false;
        bool cursorShown = false;
        bool operator==(const State&) const = default;
    };

    State current(bool cursorShown) const {
        State state;
        state.graphicsMode = graphics_->isOpen();
        if (state.graphicsMode) {
            state.graphics = graphics_->revision();
        } else {
            state.console = console_->revision();
            state.cursorShown = cursorShown;
        }
        return state;
    }

    const Console* console_ = nullptr;
    const SoftwareGraphics* graphics_ = nullptr;
    State shown_;
    bool lost_ = true;
};

}  // namespace ondaviva
