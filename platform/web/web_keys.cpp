#include "platform/web/web_keys.h"

namespace ondaviva {
namespace {

struct Named {
    std::string_view name;
    PcKey key;
};

// The browser's names, and the older short ones some browsers still give.
constexpr Named kKeys[] = {
    {"Enter", PcKey::Enter},       {"Escape", PcKey::Escape},     {"Esc", PcKey::Escape},
    {"Backspace", PcKey::Backspace}, {"Tab", PcKey::Tab},         {"ArrowUp", PcKey::Up},
    {"Up", PcKey::Up},             {"ArrowDown", PcKey::Down},    {"Down", PcKey::Down},
    {"ArrowLeft", PcKey::Left},    {"Left", PcKey::Left},         {"ArrowRight", PcKey::Right},
    {"Right", PcKey::Right},       {"Home", PcKey::Home},         {"End", PcKey::End},
    {"PageUp", PcKey::PageUp},     {"PageDown", PcKey::PageDown}, {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},     {"Del", PcKey::Delete},        {"F1", PcKey::F1},
    {"F2", PcKey::F2},             {"F3", PcKey::F3},             {"F4", PcKey::F4},
    {"F5", PcKey::F5},             {"F6", PcKey::F6},             {"F7", PcKey::F7},
    {"F8", PcKey::F8},             {"F9", PcKey::F9},             {"F10", PcKey::F10},
    {"Pause", PcKey::Pause},
    {"Cancel", PcKey::Pause},  // how some systems report Ctrl+Pause
};

}  // namespace

KeyStroke strokeOfBrowserKey(std::string_view key, bool ctrl, bool alt) {
    KeyStroke stroke;
    stroke.ctrl = ctrl;
    stroke.alt = alt;
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') stroke.letter = c;
        if (c >= 'A' && c <= 'Z') stroke.letter = static_cast<char>(c - 'A' + 'a');
        if (stroke.letter != 0) stroke.key = PcKey::Letter;
        return stroke;
    }
    for (const auto& entry : kKeys)
        if (entry.name == key) stroke.key = entry.key;
    return stroke;
}

}  // namespace ondaviva
