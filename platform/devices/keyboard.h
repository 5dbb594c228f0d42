#pragma once

#include <cstdint>

namespace ondaviva {

// One event from the keyboard as a PC delivers it: a character code, or an
// extended key (ch == 0, scan holds its scan code: 72 Up, 75 Left, 77 Right,
// 80 Down, ...), or Ctrl-Break.
struct KeyEvent {
    enum class Kind { Key, Break };
    Kind kind = Kind::Key;
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;

    static KeyEvent character(std::uint8_t c) { return {Kind::Key, c, 0}; }
    static KeyEvent extended(std::uint8_t scanCode) { return {Kind::Key, 0, scanCode}; }
    static KeyEvent ctrlBreak() { return {Kind::Break, 0, 0}; }

    bool operator==(const KeyEvent&) const = default;
};

// What a backend provides: keys in order, and Ctrl-Break. The console services
// (console.h) are the only caller; the program never talks to a Keyboard.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Blocks until a key or Ctrl-Break is available and takes it.
    virtual KeyEvent waitKey() = 0;
    // Non-blocking: true when Ctrl-Break has happened and was not yet acted on.
    virtual bool breakPending() = 0;
    // Empties the keyboard buffer (and the pending Ctrl-Break).
    virtual void flush() = 0;
};

}  // namespace ondaviva
