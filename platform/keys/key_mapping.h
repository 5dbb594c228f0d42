#pragma once

// How keys pressed on a real keyboard become the codes a PC keyboard delivers:
// the one table every interactive backend uses. Pure functions on the
// backends' own key names, so they are tested without a window or a page;
// each backend only turns its key events into KeyStroke (the window's
// sdl_keys.cpp) and hands its typed text to typedCharacter.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/devices/keyboard.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace ondaviva {

// Keys that do not arrive as typed text.
enum class PcKey : std::uint8_t {
    None,
    Enter,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    Pause,
    Letter,  // a letter key; KeyStroke::letter says which
};

struct KeyStroke {
    PcKey key = PcKey::None;
    char letter = 0;    // 'a'..'z' for PcKey::Letter (as the layout names the key)
    bool ctrl = false;  // a Ctrl key is held
    bool alt = false;   // an Alt key is held (Ctrl+Alt is AltGr on some systems)
};

namespace keymap_detail {

struct CodeOf {
    PcKey key;
    std::uint8_t code;
};

inline constexpr CodeOf kCharacterKeys[] = {
    {PcKey::Enter, 13},
    {PcKey::Escape, 27},
    {PcKey::Backspace, 8},
    {PcKey::Tab, 9},
};

// Scan codes of the extended keys, as the PC keyboard numbers them.
inline constexpr CodeOf kExtendedKeys[] = {
    {PcKey::Up, 72},     {PcKey::Down, 80},   {PcKey::Left, 75},   {PcKey::Right, 77},
    {PcKey::Home, 71},   {PcKey::End, 79},    {PcKey::PageUp, 73}, {PcKey::PageDown, 81},
    {PcKey::Insert, 82}, {PcKey::Delete, 83}, {PcKey::F1, 59},     {PcKey::F2, 60},
    {PcKey::F3, 61},     {PcKey::F4, 62},     {PcKey::F5, 63},     {PcKey::F6, 64},
    {PcKey::F7, 65},     {PcKey::F8, 66},     {PcKey::F9, 67},     {PcKey::F10, 68},
};

}  // namespace keymap_detail

// The PC key event of a key press, or nothing when the press gives no key of
// its own (a plain letter arrives as typed text instead; Pause alone does
// nothing). Ctrl+C and Ctrl+Pause are Ctrl-Break; Ctrl+letter is its control
// code 1..26, but not while Alt is held too, since Ctrl+Alt is how some
// systems report AltGr, which types characters.
inline std::optional<KeyEvent> mapKeyStroke(const KeyStroke& k) {
    using namespace keymap_detail;
    const bool controlLetter = k.ctrl && !k.alt;
    if (k.key == PcKey::Letter) {
        if (!controlLetter || k.letter < 'a' || k.letter > 'z') return std::nullopt;
        if (k.letter == 'c') return KeyEvent::ctrlBreak();
        return KeyEvent::character(static_cast<std::uint8_t>(k.letter - 'a' + 1));
    }
    if (k.key == PcKey::Pause) {
        if (k.ctrl) return KeyEvent::ctrlBreak();
        return std::nullopt;
    }
    for (const auto& c : kCharacterKeys)
        if (c.key == k.key) return KeyEvent::character(c.code);
    for (const auto& e : kExtendedKeys)
        if (e.key == k.key) return KeyEvent::extended(e.code);
    return std::nullopt;
}

// Calls onCodePoint for every character of a UTF-8 text. Malformed or
// overlong sequences are skipped, so no byte of the input is ever misread as
// a different character.
template <typename F>
void forEachCodePoint(std::string_view utf8, F onCodePoint) {
    for (std::size_t i = 0; i < utf8.size();) {
        if (const std::optional<char32_t> u = decodeUtf8(utf8, i)) onCodePoint(*u);
    }
}

// The CP437 code of a typed character, or nothing when CP437 lacks it. A
// typed character never becomes a control code: the graphic symbols that
// share codes 1..31 and 127 with the control keys are refused too.
inline std::optional<std::uint8_t> typedCharacter(char32_t u) {
    if (u < 0x20 || u == 0x7F) return std::nullopt;
    const auto code = unicodeToCp437(u);
    if (!code || *code < 0x20 || *code == 0x7F) return std::nullopt;
    return code;
}

}  // namespace ondaviva
