#include "platform/devices/theme.h"

#include "platform/text/language.h"

namespace ondaviva {
namespace {

// For white paper. Contrast ratios against what each colour stands on in
// the program's screens (text at least 4.5:1, lines at least 3:1):
//  - the paper (0) and the light panels: blue 1 (the text screen's body),
//    cyan 3 (the plot), red 4 (the readouts, the title bar);
//  - on them the dark inks: 15 black, 14 dark red (the first sinusoid), 9
//    blue (the second), 8 near black (text in colour 0), 7 grey (the
//    circles and the blank screen's text), 12 and 5 the plot's grid and
//    axis lines.
// In grey (luma, 0.299 R + 0.587 G + 0.114 B) the first sinusoid is dark
// (31), the second a middle grey (95) and dashed, the grid and axes light
// (136, 121).
constexpr std::array<Rgb, 16> kPrintPalette{{
    {0xFF, 0xFF, 0xFF},  //  0 paper
    {0xE6, 0xEC, 0xF8},  //  1 light blue panel
    {0x00, 0x5A, 0x00},  //  2 dark green
    {0xDD, 0xF1, 0xF1},  //  3 light cyan panel
    {0xFC, 0xEC, 0xEC},  //  4 light red panel
    {0xB8, 0x4C, 0xB8},  //  5 magenta
    {0x5A, 0x3A, 0x1A},  //  6 dark brown
    {0x50, 0x50, 0x50},  //  7 grey
    {0x0A, 0x0A, 0x0A},  //  8 near black
    {0x2C, 0x5C, 0xF0},  //  9 blue
    {0x2E, 0x7D, 0x32},  // 10 green
    {0x00, 0x6A, 0x70},  // 11 teal
    {0x88, 0x88, 0x88},  // 12 grey (the grid)
    {0xA0, 0x30, 0x90},  // 13 purple
    {0x68, 0x00, 0x00},  // 14 dark red
    {0x00, 0x00, 0x00},  // 15 black
}};

// For low vision, on the program's black: the panels dark (the text
// screen's body 1, the plot 3, the readouts 4), the lines and texts on them
// bright (text in colour 0 in 8, white as 15, textInk), the colours one
// panel shows together far apart. platform/devices/tests/theme_test.cpp
// works out the contrast of every ink against what it stands on.
constexpr std::array<Rgb, 16> kContrastPalette{{
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x1A, 0x40},  //  1 dark navy panel
    {0x40, 0xFF, 0x40},  //  2 green
    {0x00, 0x28, 0x28},  //  3 dark teal panel
    {0x50, 0x00, 0x00},  //  4 dark red panel
    {0xFF, 0x70, 0xFF},  //  5 magenta
    {0xE0, 0xA0, 0x40},  //  6 orange
    {0xD0, 0xD0, 0xD0},  //  7 light grey
    {0xFF, 0xFF, 0xFF},  //  8 white: text in colour 0
    {0x70, 0xB8, 0xFF},  //  9 light blue
    {0x80, 0xFF, 0x80},  // 10 light green
    {0x80, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x70, 0x70},  // 12 light red
    {0xFF, 0xA0, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x40},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// What sets each theme apart, one row a theme.
struct ThemeRow {
    Theme theme;
    std::string_view name;
    const std::array<Rgb, 16>* palette;
    const char* twoSinusoidLegend;
    int dashedLineColour;
};
constexpr ThemeRow kThemes[] = {
    {Theme::Standard, "standard", &kPalette, "y1(gialla) , y2(blue)", -1},
    {Theme::Print, "print", &kPrintPalette, "y1(rossa) , y2(blu tratteggiata)", 9},
    // Yellow and light blue as in the program's own colours.
    {Theme::Contrast, "contrast", &kContrastPalette, "y1(gialla) , y2(blue)", -1},
};

const ThemeRow& rowOf(Theme theme) {
    for (const ThemeRow& row : kThemes)
        if (row.theme == theme) return row;
    return kThemes[0];
}

Theme active = Theme::Standard;

}  // namespace

Result<Theme> parseTheme(std::string_view name) {
    for (const ThemeRow& row : kThemes)
        if (row.name == name) return row.theme;
    return Failed{trf("unknown theme %s (standard, print or contrast)", {name})};
}

std::string_view themeName(Theme theme) {
    return rowOf(theme).name;
}

const std::array<Rgb, 16>& themePalette(Theme theme) {
    return *rowOf(theme).palette;
}

const char* twoSinusoidLegend(Theme theme) {
    return rowOf(theme).twoSinusoidLegend;
}

std::string themedTitleCp437(std::string_view shown) {
    for (const ThemeRow& row : kThemes)
        if (trCp437(row.twoSinusoidLegend) == shown) return trCp437(twoSinusoidLegend(active));
    return std::string(shown);
}

int dashedLineColour(Theme theme) {
    return rowOf(theme).dashedLineColour;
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
