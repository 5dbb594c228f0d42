#include "platform/devices/tests/test_keyboards.h"
#include "platform/display/text_screen_image.h"

#include <gtest/gtest.h>

#include "platform/devices/bitmap_fonts.h"
#include "platform/devices/console.h"

namespace ondaviva {
namespace {

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::ctrlBreak()) {}
};

std::uint8_t pixel(const std::vector<std::uint8_t>& image, int x, int y) {
    return image[static_cast<std::size_t>(y) * kTextImageWidth + static_cast<std::size_t>(x)];
}

bool glyphBit(std::uint8_t ch, int x, int y) { return (consoleGlyphs()[ch][static_cast<std::size_t>(y)] & (0x80 >> x)) != 0; }

TEST(TextScreenImage, IsSixHundredFortyByFourHundred) {
    NoKeys keys;
    Console console(keys);
    EXPECT_EQ(renderTextScreen(console, false).size(), 640u * 400u);
}

TEST(TextScreenImage, TheFontHasTheProgramsGlyphs) {
    const std::uint8_t used[] = {'A', 'y', '0', 0xF8, 0xEA, 0xE0, 0x9F, 0x8A};
    for (std::uint8_t ch : used) {
        int set = 0;
        for (std::uint8_t row : consoleGlyphs()[ch]) set += row != 0;
        EXPECT_GT(set, 0) << "glyph " << int{ch} << " is blank";
    }
    for (std::uint8_t row : consoleGlyphs()[' ']) EXPECT_EQ(row, 0);
    for (std::uint8_t row : consoleGlyphs()[0]) EXPECT_EQ(row, 0);
    for (std::uint8_t row : consoleGlyphs()[0xDB]) EXPECT_EQ(row, 0xFF);  // full block
    for (std::uint8_t row : smallGlyphs()[0xDB]) EXPECT_EQ(row, 0xFF);
    // Upper half block: top 8 rows set, bottom 8 clear.
    for (int r = 0; r < 16; ++r) EXPECT_EQ(consoleGlyphs()[0xDF][static_cast<std::size_t>(r)], r < 8 ? 0xFF : 0x00) << r;
    // The 'A' has its crossbar and nothing in the cell's two top rows.
    EXPECT_EQ(consoleGlyphs()['A'][0], 0);
    EXPECT_EQ(consoleGlyphs()['A'][1], 0);
}

TEST(TextScreenImage, GlyphPixelsTakeForegroundAndBackground) {
    NoKeys keys;
    Console console(keys);
    console.gotoxy(3, 2);  // cell origin (16, 16)
    console.textcolor(14);
    console.textbackground(1);
    console.write("A\xEA");
    const auto image = renderTextScreen(console, false);
    int fgPixels = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool on = glyphBit('A', x, y);
            EXPECT_EQ(pixel(image, 16 + x, 16 + y), on ? 14 : 1) << x << "," << y;
            fgPixels += on;
            EXPECT_EQ(pixel(image, 24 + x, 16 + y), glyphBit(0xEA, x, y) ? 14 : 1) << x << "," << y;
        }
    }
    EXPECT_GT(fgPixels, 10);
    EXPECT_EQ(pixel(image, 0, 0), 0);      // untouched cells: black background
    EXPECT_EQ(pixel(image, 639, 399), 0);
}

TEST(TextScreenImage, CursorIsAnUnderlineInTheCellsForeground) {
    NoKeys keys;
    Console console(keys);
    console.window(1, 2, 80, 25);
    console.textcolor(12);
    console.textbackground(1);
    console.clrscr();  // blank cells now light red on blue
    console.gotoxy(5, 3);  // screen column 5, row 4: cell origin (32, 48)
    const auto with = renderTextScreen(console, true);
    const auto without = renderTextScreen(console, false);
    for (int x = 32; x < 40; ++x) {
        EXPECT_EQ(pixel(with, x, 48 + 14), 12);
        EXPECT_EQ(pixel(with, x, 48 + 15), 12);
        EXPECT_EQ(pixel(with, x, 48 + 13), 1);
        EXPECT_EQ(pixel(without, x, 48 + 15), 1);
    }
    EXPECT_EQ(pixel(with, 40, 48 + 15), 1);  // only the cursor's cell
    int differences = 0;
    for (std::size_t i = 0; i < with.size(); ++i) differences += with[i] != without[i];
    EXPECT_EQ(differences, 16);
}

}  // namespace
}  // namespace ondaviva
