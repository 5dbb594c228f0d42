#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

namespace ondaviva {
namespace {

struct Named {
    SDL_Keycode sym;
    PcKey key;
};

constexpr Named kKeys[] = {
    {SDLK_RETURN, PcKey::Enter},
    {SDLK_KP_ENTER, PcKey::Enter},
    {SDLK_RETURN2, PcKey::Enter},
    {SDLK_ESCAPE, PcKey::Escape},
    {SDLK_BACKSPACE, PcKey::Backspace},
    {SDLK_TAB, PcKey::Tab},
    {SDLK_UP, PcKey::Up},
    {SDLK_DOWN, PcKey::Down},
    {SDLK_LEFT, PcKey::Left},
    {SDLK_RIGHT, PcKey::Right},
    {SDLK_HOME, PcKey::Home},
    {SDLK_END, PcKey::End},
    {SDLK_PAGEUP, PcKey::PageUp},
    {SDLK_PAGEDOWN, PcKey::PageDown},
    {SDLK_INSERT, PcKey::Insert},
    {SDLK_DELETE, PcKey::Delete},
    {SDLK_F1, PcKey::F1},
    {SDLK_F2, PcKey::F2},
    {SDLK_F3, PcKey::F3},
    {SDLK_F4, PcKey::F4},
    {SDLK_F5, PcKey::F5},
    {SDLK_F6, PcKey::F6},
    {SDLK_F7, PcKey::F7},
    {SDLK_F8, PcKey::F8},
    {SDLK_F9, PcKey::F9},
    {SDLK_F10, PcKey::F10},
    {SDLK_PAUSE, PcKey::Pause},
    {SDLK_CANCEL, PcKey::Pause},  // how some systems report Ctrl+Pause
};

// The keypad with Num Lock off, as the PC keyboard reads it.
constexpr Named kKeypadKeys[] = {
    {SDLK_KP_8, PcKey::Up},          {SDLK_KP_2, PcKey::Down},     {SDLK_KP_4, PcKey::Left},
    {SDLK_KP_6, PcKey::Right},       {SDLK_KP_7, PcKey::Home},     {SDLK_KP_1, PcKey::End},
    {SDLK_KP_9, PcKey::PageUp},      {SDLK_KP_3, PcKey::PageDown}, {SDLK_KP_0, PcKey::Insert},
    {SDLK_KP_PERIOD, PcKey::Delete},
};

template <typename Table>
PcKey lookUp(const Table& table, SDL_Keycode sym) {
    for (const auto& entry : table)
        if (entry.sym == sym) return entry.key;
    return PcKey::None;
}

}  // namespace

KeyStroke strokeOf(const SDL_Keysym& keysym) {
    KeyStroke stroke;
    stroke.ctrl = (keysym.mod & KMOD_CTRL) != 0;
    stroke.alt = (keysym.mod & KMOD_ALT) != 0;
    if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
        stroke.key = PcKey::Letter;
        stroke.letter = static_cast<char>('a' + (keysym.sym - SDLK_a));
        return stroke;
    }
    stroke.key = lookUp(kKeys, keysym.sym);
    if (stroke.key == PcKey::None && (keysym.mod & KMOD_NUM) == 0)
        stroke.key = lookUp(kKeypadKeys, keysym.sym);
    return stroke;
}

}  // namespace ondaviva
