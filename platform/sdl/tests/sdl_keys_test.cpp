// The window's key names: SDL's key presses reach the program as the PC
// keyboard's codes, through the shared key table.
#include "platform/sdl/sdl_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/keys/key_mapping.h"

namespace ondaviva {
namespace {

struct SdlKeyCase {
    SDL_Keycode sym;
    Uint16 mod;
    std::optional<KeyEvent> expected;  // nullopt: no key of its own (typed text, or nothing)
};

TEST(SdlKeys, WindowKeyPressesGiveThePcCodes) {
    const SdlKeyCase cases[] = {
        {SDLK_RETURN, KMOD_NONE, KeyEvent::character(13)},
        {SDLK_KP_ENTER, KMOD_NONE, KeyEvent::character(13)},
        {SDLK_ESCAPE, KMOD_NONE, KeyEvent::character(27)},
        {SDLK_BACKSPACE, KMOD_NONE, KeyEvent::character(8)},
        {SDLK_LEFT, KMOD_NONE, KeyEvent::extended(75)},
        {SDLK_RIGHT, KMOD_SHIFT, KeyEvent::extended(77)},
        {SDLK_F10, KMOD_NONE, KeyEvent::extended(68)},
        {SDLK_F11, KMOD_NONE, std::nullopt},
        // The keypad acts as arrows and editing keys only while Num Lock is off.
        {SDLK_KP_4, KMOD_NONE, KeyEvent::extended(75)},
        {SDLK_KP_PERIOD, KMOD_NONE, KeyEvent::extended(83)},
        {SDLK_KP_4, KMOD_NUM, std::nullopt},
        {SDLK_PAUSE, KMOD_LCTRL, KeyEvent::ctrlBreak()},
        {SDLK_CANCEL, KMOD_RCTRL, KeyEvent::ctrlBreak()},
        {SDLK_PAUSE, KMOD_NONE, std::nullopt},
        {SDLK_c, KMOD_LCTRL, KeyEvent::ctrlBreak()},
        {SDLK_a, KMOD_RCTRL, KeyEvent::character(1)},
        {SDLK_z, KMOD_LCTRL, KeyEvent::character(26)},
        {SDLK_a, KMOD_NONE, std::nullopt},               // arrives as the typed 'a'
        {SDLK_q, KMOD_LCTRL | KMOD_RALT, std::nullopt},  // AltGr: types, is no control code
        {SDLK_7, KMOD_LCTRL, std::nullopt},
        {SDLK_LSHIFT, KMOD_NONE, std::nullopt},
    };
    for (const auto& c : cases) {
        SDL_Keysym keysym{};
        keysym.sym = c.sym;
        keysym.mod = c.mod;
        const auto got = mapKeyStroke(strokeOf(keysym));
        EXPECT_TRUE(got == c.expected) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

}  // namespace
}  // namespace ondaviva
