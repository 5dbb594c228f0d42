// The print theme on white paper: every ink the screens draw stands out
// from what it is drawn on (relative luminance contrast, text at least
// 4.5:1, lines at least 3:1), and the colours one panel shows together stay
// apart from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/devices/theme.h"
#include <string>

namespace ondaviva {
namespace {

double channel(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pair {
    int ink, ground;
    const char* where;
};

// Every ink the screens draw against what it is drawn on, in theme.
void expectInksStandOut(Theme theme) {
    const auto& p = themePalette(theme);
    const std::vector<Pair> text{
        {textInk(theme, 0), 4, "the title screen's heading, the readouts in colour 0"},
        {15, 1, "the title screen's body"},
        {15, 0, "the questions, the graph screen's captions and labels"},
        {14, 0, "the answers"},
        {14, 1, "an answer on the blue body"},
        {7, 0, "the console's plain text"},
        {14, 4, "the first sinusoid's readouts"},
        {9, 4, "the second sinusoid's readouts"},
        {15, 4, "white text on the readout panel"},
    };
    for (const Pair& t : text)
        EXPECT_GE(contrast(p[t.ink], p[t.ground]), 4.5)
            << themeName(theme) << ": " << t.ink << " on " << t.ground << ": " << t.where;

    const std::vector<Pair> lines{
        {12, 3, "the plot's frame and grid"},
        {12, 0, "the plot's frame against the paper"},
        {5, 3, "the plot's axes"},
        {14, 3, "the first sinusoid's curve"},
        {9, 3, "the second sinusoid's curve"},
        {15, 3, "the cross cursor"},
        {7, 0, "the Gauss plane's circles and axes"},
        {14, 0, "the first sinusoid's vector"},
        {9, 0, "the second sinusoid's vector"},
        {15, 0, "the Gauss plane's arrows"},
    };
    for (const Pair& l : lines)
        EXPECT_GE(contrast(p[l.ink], p[l.ground]), 3.0)
            << themeName(theme) << ": " << l.ink << " on " << l.ground << ": " << l.where;
}

TEST(PrintTheme, TextAndLinesStandOutFromWhatTheyAreDrawnOn) {
    const auto& p = themePalette(Theme::Print);
    // The contrast formula itself: black on white is 21:1, a colour on itself 1:1.
    EXPECT_NEAR(contrast(p[15], p[0]), 21.0, 1e-9);
    EXPECT_NEAR(contrast(p[9], p[9]), 1.0, 1e-9);
    expectInksStandOut(Theme::Print);
}

TEST(ContrastTheme, TextAndLinesStandOutFromWhatTheyAreDrawnOn) {
    expectInksStandOut(Theme::Contrast);
    // The standard theme's readouts, yellow and light blue on red, are what
    // the contrast theme mends.
    const auto& s = themePalette(Theme::Standard);
    EXPECT_LT(contrast(s[9], s[4]), 3.0);
    const auto& p = themePalette(Theme::Contrast);
    // The colours of the plot stay apart from each other as well.
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{12, 5}, {12, 14}, {5, 9}, {14, 15}, {9, 15}, {12, 9}}) {
        const double dr = p[a].r - p[b].r, dg = p[a].g - p[b].g, db = p[a].b - p[b].b;
        EXPECT_GE(std::sqrt(dr * dr + dg * dg + db * db), 90) << a << " and " << b;
    }
    EXPECT_EQ(*parseTheme("contrast"), Theme::Contrast);
    EXPECT_EQ(themeName(Theme::Contrast), "contrast");
    EXPECT_EQ(textInk(Theme::Contrast, 0), 8);
}

// Grey as a black-and-white copy makes it of the colours.
double luma(Rgb c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

TEST(PrintTheme, TellsTheSinusoidsApartInGreyAndDashesTheSecond) {
    const auto& p = themePalette(Theme::Print);
    // The curves, vectors and readouts of y1 (14) and y2 (9).
    EXPECT_GE(std::fabs(luma(p[14]) - luma(p[9])), 60) << luma(p[14]) << " and " << luma(p[9]);
    // Each curve against the grid (12) and the axes (5) it crosses.
    for (int curve : {14, 9})
        for (int grid : {12, 5})
            EXPECT_GE(std::fabs(luma(p[curve]) - luma(p[grid])), 20) << curve << " and " << grid;
    EXPECT_EQ(dashedLineColour(Theme::Print), 9);
    EXPECT_EQ(dashedLineColour(Theme::Standard), -1);
    // The title names the curves as each theme draws them.
    EXPECT_STREQ(twoSinusoidLegend(Theme::Standard), "y1(gialla) , y2(blue)");
    EXPECT_STREQ(twoSinusoidLegend(Theme::Print), "y1(rossa) , y2(blu tratteggiata)");
    // A screen drawn again after a theme change names its curves anew.
    useTheme(Theme::Print);
    EXPECT_EQ(themedTitleCp437("y1(gialla) , y2(blue)"), "y1(rossa) , y2(blu tratteggiata)");
    EXPECT_EQ(themedTitleCp437("y = \x9Ft"), "y = \x9Ft");
    useTheme(Theme::Standard);
    EXPECT_EQ(themedTitleCp437("y1(rossa) , y2(blu tratteggiata)"), "y1(gialla) , y2(blue)");
}

TEST(PrintTheme, ColoursShownTogetherStayApartAndTheStandardThemeIsTheDefault) {
    const auto& p = themePalette(Theme::Print);
    auto distance = [&](int a, int b) {
        const double dr = p[a].r - p[b].r, dg = p[a].g - p[b].g, db = p[a].b - p[b].b;
        return std::sqrt(dr * dr + dg * dg + db * db);
    };
    // The plot (grid, axes, two curves, cursor), the Gauss plane (two
    // vectors, circles, arrows), the readouts (their three inks).
    for (const std::vector<int>& together : {std::vector<int>{12, 5, 14, 9, 15},
                                             std::vector<int>{14, 9, 7, 15}, std::vector<int>{8, 14, 9}})
        for (std::size_t i = 0; i < together.size(); ++i)
            for (std::size_t j = i + 1; j < together.size(); ++j)
                EXPECT_GE(distance(together[i], together[j]), 90) << together[i] << " and " << together[j];
    for (int a = 0; a < 16; ++a)
        for (int b = a + 1; b < 16; ++b) EXPECT_GT(distance(a, b), 0) << a << " and " << b;

    EXPECT_EQ(currentTheme(), Theme::Standard);
    EXPECT_EQ(&currentPalette(), &kPalette);
    EXPECT_EQ(*parseTheme("print"), Theme::Print);
    const Result<Theme> refused = parseTheme("Print");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason(), "unknown theme Print (standard, print or contrast)");
    EXPECT_EQ(textInk(Theme::Standard, 0), 0);
}

}  // namespace
}  // namespace ondaviva
