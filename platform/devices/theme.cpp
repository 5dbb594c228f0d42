#include "platform/devices/theme.h"

namespace ondaviva {
namespace {

// For white paper. Contrast ratios against what each colour stands on in
// the program's screens (text at least 4.5:1, lines at least 3:1):
//  - the paper (0) and the light panels: blue 1 (the text screen's body),
//    cyan 3 (the plot), red 4 (the readouts, the title bar);
//  - on them the dark inks: 15 black, 14 amber (the first sinusoid), 9 blue
//    (the second), 8 near black (text in colour 0), 7 grey (the circles and
//    the blank screen's text), 12 and 5 the plot's grid and axis lines.
constexpr std::array<Rgb, 16> kPrintPalette{{
    {0xFF, 0xFF, 0xFF},  //  0 paper
    {0xE6, 0xEC, 0xF8},  //  1 light blue panel
    {0x00, 0x5A, 0x00},  //  2 dark green
    {0xDD, 0xF1, 0xF1},  //  3 light cyan panel
    {0xF8, 0xDE, 0xDE},  //  4 light red panel
    {0x9C, 0x1C, 0x9C},  //  5 magenta
    {0x5A, 0x3A, 0x1A},  //  6 dark brown
    {0x50, 0x50, 0x50},  //  7 grey
    {0x1A, 0x1A, 0x1A},  //  8 near black
    {0x1F, 0x3F, 0xC0},  //  9 blue
    {0x2E, 0x7D, 0x32},  // 10 green
    {0x00, 0x6A, 0x70},  // 11 teal
    {0xD0, 0x50, 0x50},  // 12 red
    {0xA0, 0x30, 0x90},  // 13 purple
    {0x8A, 0x50, 0x00},  // 14 amber
    {0x00, 0x00, 0x00},  // 15 black
}};

Theme active = Theme::Standard;

}  // namespace

std::optional<Theme> parseTheme(std::string_view name) {
    if (name == "standard") return Theme::Standard;
    if (name == "print") return Theme::Print;
    return std::nullopt;
}

std::string_view themeName(Theme theme) {
    return theme == Theme::Print ? "print" : "standard";
}

const std::array<Rgb, 16>& themePalette(Theme theme) {
    return theme == Theme::Print ? kPrintPalette : kPalette;
}

void useTheme(Theme theme) {
    active = theme;
}

Theme currentTheme() {
    return active;
}

const std::array<Rgb, 16>& currentPalette() {
    return themePalette(active);
}

}  // namespace ondaviva
