#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/result.h"

#include "platform/devices/palette.h"

namespace ondaviva {

// How the 16 colour numbers look. The standard theme is the program's own
// VGA colours; the print theme is for white paper: the black background is
// white, the panels are light, the lines and texts dark, and the colours
// the screens tell apart stay apart. Every picture the program shows or
// writes (window, page, PNG, GIF, SVG, PDF) takes its colours from the
// theme in use, chosen once at start-up; the colour numbers themselves (the
// surface, the cells, the trace, the text dump) are the same in every theme.
// The contrast theme is for low vision: dark panels, bright lines and
// texts, every text at least 4.5:1 and every line at least 3:1 against
// what it stands on.
enum class Theme { Standard, Print, Contrast };

// The print theme is also safe on a black-and-white copy: the two
// sinusoids' inks lie far apart in grey, both apart from the grid's, and
// the second sinusoid's lines are drawn dashed (by the surface itself, so
// every picture shows the same dashes).

// "standard", "print" or "contrast"; any other name is refused, the
// reason naming it and the three.
Result<Theme> parseTheme(std::string_view name);
std::string_view themeName(Theme theme);

const std::array<Rgb, 16>& themePalette(Theme theme);

// The two-sinusoid screen's title, naming each curve by how the theme draws
// it (a message of the catalogues, in Italian): "y1(gialla) , y2(blue)".
const char* twoSinusoidLegend(Theme theme);
// A title as a screen shows it (CP437, in the language now in use) for the
// theme now in use: a theme's two-sinusoid legend becomes this theme's, any
// other text stays as it is (the screen drawn again after a theme change).
std::string themedTitleCp437(std::string_view shown);

// The colour whose lines the theme draws dashed (none: -1).
int dashedLineColour(Theme theme);
// The dash pattern, in pixels along a line's main direction.
constexpr int kDashOn = 7, kDashOff = 5;

// The theme every picture uses from now on (the default: Standard).
void useTheme(Theme theme);
Theme currentTheme();
const std::array<Rgb, 16>& currentPalette();

// Text written in colour 0, the background colour, stands on a panel of
// another colour (the black headings on the red panels). On white paper the
// background colour is white, so such text is drawn in dark grey (8)
// instead; on the contrast theme's dark panels it is drawn in colour 8 too,
// which that theme makes white. The screens draw nothing else in 8, so the
// text a theme inked can be told apart on the surface and inked again when
// the page changes theme on a screen already drawn. Every other colour, and
// every colour in the standard theme, is its own.
constexpr std::uint8_t kTextInkOnPaper = 8;
constexpr std::uint8_t kTextInkOnDark = 8;
inline std::uint8_t textInk(Theme theme, std::uint8_t colour) {
    if (colour != 0) return colour;
    return theme == Theme::Print ? kTextInkOnPaper : theme == Theme::Contrast ? kTextInkOnDark : colour;
}

}  // namespace ondaviva
