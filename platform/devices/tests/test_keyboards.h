#pragma once

// A keyboard for tests that never reach a key the test cares about: every
// wait gets the same key, and Ctrl-Break is never pending.
#include "platform/devices/keyboard.h"

namespace ondaviva::testing {

class FixedKeyboard : public Keyboard {
public:
    explicit FixedKeyboard(KeyEvent key = KeyEvent::character(27)) : key_(key) {}
    KeyEvent waitKey() override { return key_; }
    bool breakPending() override { return false; }
    void flush() override {}

private:
    KeyEvent key_;
};

}  // namespace ondaviva::testing
