/*
 * Checks two records of a screen: the indexed PNG and the text dump. The PNG tests write a picture
 * and read it back, once through readIndexedPng and once through libpng directly, so the palette
 * is checked apart from the project's own reader. The console tests draw on a real Console, then
 * compare the dump line by line, or the screen's row source with the same picture packed in one
 * go.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/devices/console.h"
#include "platform/devices/palette.h"
#include "platform/devices/tests/test_keyboards.h"
#include "platform/display/text_dump.h"
#include "platform/display/text_screen_image.h"
#include "platform/pictures/png_writer.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

// A Console cannot be made here without a keyboard; the tests only write to the screen, so the key
// given does not matter.
struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::character(13)) {}
};

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("ondaviva-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            name);
}

TEST(PngWriter, WritesColourNumbersAsPaletteIndices) {
    IndexedImage image{641, 3, {}};  // odd width: the last byte of a row holds one pixel
    // 7 and 16 have no common factor, so the first 16 pixels (0, 7, 14, 5, ...) hold each colour
    // once. The palette check below relies on that.
    for (int i = 0; i < image.width * image.height; ++i)
        image.pixels.push_back(static_cast<std::uint8_t>((i * 7) % 16));
    const auto path = tempFile("indices.png");
    ASSERT_TRUE(writeIndexedPng(path, image).ok());

    const IndexedImage back = readIndexedPng(path);
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_EQ(back.pixels, image.pixels);

    // The palette is the 16 standard colours, in colour-number order.
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&info, path.c_str()));
    EXPECT_EQ(info.colormap_entries, 16u);
    // Asks libpng for RGB in place of indices. This has to come before the buffer is made, since
    // PNG_IMAGE_SIZE depends on the format.
    info.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(info));
    ASSERT_TRUE(png_image_finish_read(&info, nullptr, rgb.data(), 0, nullptr));
    for (int i = 0; i < 16; ++i) {
        const std::size_t p = static_cast<std::size_t>(i) * 3;
        const Rgb want = kPalette[image.pixels[static_cast<std::size_t>(i)]];
        EXPECT_EQ(rgb[p], want.r);
        EXPECT_EQ(rgb[p + 1], want.g);
        EXPECT_EQ(rgb[p + 2], want.b);
    }
    std::filesystem::remove(path);
}

TEST(PngWriter, ReportsWhatItCannotWrite) {
    IndexedImage image{2, 2, {0, 1, 2, 3}};
    EXPECT_FALSE(writeIndexedPng("/nonexistent-folder/x.png", image).ok());
    // One pixel where 2 x 2 needs four: the size must be refused, not read past the end.
    EXPECT_FALSE(writeIndexedPng(tempFile("bad.png"), IndexedImage{2, 2, {0}}).ok());
    EXPECT_EQ(readIndexedPng("/nonexistent-folder/x.png").width, 0);
}

TEST(TextDump, ShowsCellsColoursCursorAndWindow) {
    NoKeys keys;
    Console console(keys);
    console.window(1, 2, 80, 25);
    console.textbackground(1);
    console.clrscr();
    console.textcolor(14);
    console.write(toCp437("è°"));
    console.gotoxy(5, 3);

    std::istringstream in(textDump(console));
    std::vector<std::string> rows;
    for (std::string l; std::getline(in, l);) rows.push_back(l);
    // 25 rows of text, the "--" line, 25 rows of colours, then the cursor and the window: 53
    // lines.
    ASSERT_EQ(rows.size(), 53u);
    EXPECT_EQ(rows[0], std::string(80, ' ')) << "row 1 is left as it was";
    EXPECT_EQ(rows[1], "è°" + std::string(78, ' ')) << "one character per cell";
    EXPECT_EQ(rows[25], "--");
    std::string grey;
    for (int i = 0; i < 80; ++i) grey += "07";
    EXPECT_EQ(rows[26], grey) << "background digit, then foreground digit";
    // Two cells of colour 14 on 1, then one that clrscr filled while the text colour was still 7.
    EXPECT_EQ(rows[27].substr(0, 6), "1e1e17");
    // gotoxy counts from the window's corner, so its row 3 in a window starting at row 2 is screen
    // row 4.
    EXPECT_EQ(rows[51], "cursor 5 4");
    EXPECT_EQ(rows[52], "window 1 2 80 25");
}

TEST(PngWriter, TextScreenRowsAreItsPicturePacked) {
    // Every character the console writes as a glyph, in every pair of
    // colours, over the whole screen.
    NoKeys keys;
    Console console(keys);
    int n = 0;
    for (int row = 1; row <= Console::kRows; ++row)
        for (int column = 1; column <= Console::kColumns; ++column, ++n) {
            if (row == Console::kRows && column == Console::kColumns) break;  // no scroll
            console.gotoxy(column, row);
            // The text colour changes with each cell and the background every 16 cells, so all 128
            // pairs come round; cell 37 is colour 5 on 2.
            console.textcolor(n % 16);
            console.textbackground((n / 16) % 8);
            char ch = static_cast<char>(n % 256);
            // These four act on the cursor or the bell instead of drawing, so a solid block takes
            // their place.
            if (ch == '\a' || ch == '\b' || ch == '\n' || ch == '\r') ch = static_cast<char>(0xDB);
            console.write(std::string_view(&ch, 1));
        }
    std::vector<std::uint8_t> packed;
    packIndexedRows(kTextImageWidth, kTextImageHeight, renderTextScreen(console, false), packed);
    // Read as the encoder reads them, a few rows at a time.
    std::vector<std::uint8_t> rows(packed.size(), 0xAB);
    const RowSource source = textScreenRowSource(console);
    // Seven pixel rows end inside the first line of characters, so the second call has to start in
    // the middle of the glyphs. A byte the source fails to write keeps the 0xAB filled in above.
    const std::size_t first = 7 * kTextImageRowBytes;
    source(0, first, rows.data());
    source(first, rows.size() - first, rows.data() + first);
    EXPECT_TRUE(rows == packed);
}

}  // namespace
}  // namespace ondaviva
