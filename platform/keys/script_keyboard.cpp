#include "platform/keys/script_keyboard.h"

namespace ondaviva {

KeyEvent ScriptKeyboard::waitKey() {
    while (next_ < items_.size()) {
        const ScriptItem& item = items_[next_];
        switch (item.kind) {
            case ScriptItem::Kind::Snap:
                ++next_;
                if (onSnap_) onSnap_();
                break;
            case ScriptItem::Kind::Break:
                return KeyEvent::ctrlBreak();  // consumed by flush()
            case ScriptItem::Kind::Key:
                ++next_;
                return item.key;
        }
    }
    throw ScriptExhausted{};
}

bool ScriptKeyboard::breakPending() {
    return next_ < items_.size() && items_[next_].kind == ScriptItem::Kind::Break;
}

void ScriptKeyboard::flush() {
    // Script keys are typed only when the program asks for one, so the
    // buffer never holds any; what is left to empty is a pending Ctrl-Break.
    if (breakPending()) ++next_;
}

}  // namespace ondaviva
