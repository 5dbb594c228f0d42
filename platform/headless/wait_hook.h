#pragma once

#include <functional>

#include "platform/devices/keyboard.h"

namespace ondaviva {

// A keyboard that tells onWait each time the program waits for a key, before
// the keyboard it wraps delivers one: the moments the runner records.
class WaitHook final : public Keyboard {
public:
    explicit WaitHook(Keyboard& keys) : keys_(keys) {}

    std::function<void()> onWait;

    KeyEvent waitKey() override {
        if (onWait) onWait();
        return keys_.waitKey();
    }
    bool breakPending() override { return keys_.breakPending(); }
    void flush() override { keys_.flush(); }

private:
    Keyboard& keys_;
};

}  // namespace ondaviva
