#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/devices/keyboard.h"
#include "platform/keys/key_script.h"

namespace ondaviva {

// Thrown by ScriptKeyboard::waitKey when the program waits for a key and the
// script has none left; the runner ends the run with exit code 3.
struct ScriptExhausted {};

// Types a key script, one item each time the program waits for a key.
// <Snap> items are taken at that wait (each one calls onSnap), before the key
// that follows them. A <CtrlBreak> is pending as soon as every item before it
// has been consumed, and stays pending until the console flushes it.
class ScriptKeyboard final : public Keyboard {
public:
    ScriptKeyboard(std::vector<ScriptItem> items, std::function<void()> onSnap)
        : items_(std::move(items)), onSnap_(std::move(onSnap)) {}

    KeyEvent waitKey() override;
    bool breakPending() override;
    void flush() override;

    std::size_t remaining() const { return items_.size() - next_; }

private:
    std::vector<ScriptItem> items_;
    std::function<void()> onSnap_;
    std::size_t next_ = 0;
};

}  // namespace ondaviva
