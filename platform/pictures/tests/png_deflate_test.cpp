// The snapshot encoder's own deflate stream, read back by zlib and, inside
// whole PNG files, by libpng: every picture comes back byte for byte.
#include "platform/compress/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/devices/console.h"
#include "platform/devices/tests/test_keyboards.h"
#include "platform/display/text_screen_image.h"
#include "platform/pictures/png_writer.h"

namespace ondaviva {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What zlib reads back from the stream (it checks the header, the block
// structure and the Adler-32 sum as well).
Bytes inflated(const Bytes& stream, std::size_t expectedSize, int& status) {
    Bytes out(expectedSize + 1);
    uLongf size = static_cast<uLongf>(out.size());
    status = uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size()));
    out.resize(size);
    return out;
}

Bytes zlibAtBest(const Bytes& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9);
    out.resize(size);
    return out;
}

Bytes noise(std::size_t n, std::uint32_t seed, int values = 256) {
    std::mt19937 random(seed);
    Bytes b(n);
    for (auto& v : b) v = static_cast<std::uint8_t>(random() % static_cast<unsigned>(values));
    return b;
}

struct Picture {
    const char* name;
    std::size_t stride;
    std::function<Bytes()> make;
    std::size_t atMost;  // the stream's size when the encoder finds the repeats (0: no bound)
};

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> table = {
        {"empty", 1, [] { return Bytes{}; }, 0},
        {"one byte", 1, [] { return Bytes{7}; }, 0},
        {"three bytes", 3, [] { return Bytes{1, 2, 3}; }, 0},
        {"solid", 321, [] { return Bytes(321 * 480, 0x33); }, 1000},
        {"noise", 100, [] { return noise(50'000, 1); }, 0},
        {"every byte value", 16, [] {
             Bytes b;
             for (int r = 0; r < 3; ++r)
                 for (int v = 0; v < 256; ++v) b.push_back(static_cast<std::uint8_t>((v * 37 + r) & 0xFF));
             return b;
         }, 0},
        {"long runs", 257, [] {
             std::mt19937 random(2);
             Bytes b;
             while (b.size() < 120'000) b.insert(b.end(), 1 + random() % 1500, static_cast<std::uint8_t>(random()));
             return b;
         }, 40000},
        {"runs of every length", 64, [] {
             Bytes b;
             for (int n = 1; n <= 600; ++n) b.insert(b.end(), static_cast<std::size_t>(n), static_cast<std::uint8_t>(n));
             return b;
         }, 4000},
        {"repeated rows", 321, [] {
             const Bytes row = noise(321, 3);
             Bytes b;
             for (int r = 0; r < 480; ++r) {
                 b.insert(b.end(), row.begin(), row.end());
                 if (r % 7 == 0) b[b.size() - 1 - static_cast<std::size_t>(r % 300)] ^= 0x5A;  // a change here and there
             }
             return b;
         }, 20000},
        {"rows two and three above", 100, [] {
             const Bytes a = noise(100, 4), c = noise(100, 5), d = noise(100, 6);
             Bytes b;
             for (int r = 0; r < 300; ++r) {
                 const Bytes& row = r % 3 == 0 ? a : r % 3 == 1 ? c : d;
                 b.insert(b.end(), row.begin(), row.end());
             }
             return b;
         }, 1500},
        {"matches at the longest distance", 1, [] {
             // Blocks of noise that come back exactly 32768 bytes later.
             Bytes b = noise(32768, 7);
             for (std::size_t i = 0; i < 3000; ++i) b.push_back(b[b.size() - 32768]);
             return b;
         }, 32768 + 400},
        {"the longest distance, over and over (the rows held a part at a time)", 1000, [] {
             // Every match is 32768 bytes back, across every refill of the
             // encoder's rows, up to the last byte.
             Bytes b = noise(32768, 11);
             for (std::size_t i = 0; i < 250'000; ++i) b.push_back(b[b.size() - 32768]);
             return b;
         }, 32768 + 6000},
        {"rows longer than a refill", 70'001, [] {
             const Bytes row = noise(70'001, 12);
             Bytes b;
             for (int r = 0; r < 3; ++r) b.insert(b.end(), row.begin(), row.end());
             return b;
         }, 0},
        {"a repeat just beyond the window", 1, [] {
             Bytes b = noise(32769, 8);
             for (std::size_t i = 0; i < 3000; ++i) b.push_back(b[b.size() - 32769]);
             return b;
         }, 0},
        {"repeats 65536 bytes apart (places kept modulo 65536)", 321, [] {
             // Beyond the window: the recorded places name nearer bytes,
             // which must be measured, never taken for the repeat.
             Bytes b = noise(65536 + 321 * 3, 10, 16);
             for (std::size_t i = 0; i < 20000; ++i) b.push_back(b[b.size() - 65536]);
             return b;
         }, 0},
        {"few values (deep codes)", 50, [] {
             // Symbol frequencies that grow like Fibonacci numbers, where a
             // plain Huffman tree is deeper than deflate's 15 bits.
             Bytes b;
             std::uint32_t f0 = 1, f1 = 1;
             for (int s = 0; s < 26; ++s) {
                 for (std::uint32_t i = 0; i < f0 && b.size() < 400'000; ++i) b.push_back(static_cast<std::uint8_t>(s));
                 const std::uint32_t next = f0 + f1;
                 f0 = f1;
                 f1 = next;
             }
             std::shuffle(b.begin(), b.end(), std::mt19937(9));
             return b;
         }, 0},
    };
    return table;
}

TEST(SnapshotDeflate, EveryPictureReadsBackWhole) {
    for (const Picture& picture : pictures()) {
        SCOPED_TRACE(picture.name);
        const Bytes data = picture.make();
        const Bytes stream = compressImageRows(data, picture.stride);
        int status = Z_DATA_ERROR;
        const Bytes back = inflated(stream, data.size(), status);
        EXPECT_EQ(status, Z_OK);
        EXPECT_TRUE(back == data) << back.size() << " bytes back of " << data.size();
        if (picture.atMost > 0) {
            EXPECT_LE(stream.size(), picture.atMost);
        }
        // Never much worse than zlib at its best on the same bytes.
        EXPECT_LE(stream.size(), zlibAtBest(data).size() * 11 / 10 + 64);
    }
}

// The encoder reads the rows from a source as it goes: whole rows in
// order, each byte once, and its stream gives them all back.
TEST(SnapshotDeflate, RowsAreReadWholeAndInOrder) {
    struct Case {
        std::size_t stride, rows, tail;  // tail: bytes of a last, shorter row
    };
    for (const Case c : {Case{321, 480, 0}, Case{321, 400, 0}, Case{1, 100'000, 0}, Case{1000, 150, 7},
                         Case{40'000, 5, 0}, Case{64, 3, 0}}) {
        SCOPED_TRACE(::testing::Message() << "stride " << c.stride << ", " << c.rows << " rows");
        Bytes data = noise(c.stride * c.rows + c.tail, 13, 4);
        for (std::size_t i = 2 * c.stride; i < data.size(); i += 3) data[i] = data[i - c.stride];
        std::size_t next = 0;
        bool whole = true;
        const Bytes stream =
            compressImageRows(data.size(), c.stride, [&](std::size_t from, std::size_t count, std::uint8_t* out) {
                whole = whole && from == next && from % c.stride == 0 &&
                        (count % c.stride == 0 || from + count == data.size()) && count > 0;
                std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(from), count, out);
                next = from + count;
            });
        EXPECT_TRUE(whole);
        EXPECT_EQ(next, data.size());
        int status = Z_DATA_ERROR;
        EXPECT_TRUE(inflated(stream, data.size(), status) == data);
        EXPECT_EQ(status, Z_OK);
    }
}

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::ctrlBreak()) {}
};

IndexedImage textScreen() {
    NoKeys keys;
    Console console(keys);
    for (int row = 1; row <= 25; ++row) {
        console.gotoxy(1 + (row * 7) % 40, row);
        console.textcolor(row % 16);
        console.write("Ampiezza Ym, pulsazione \xE0, fase \xE0 in gradi: 314.16");
    }
    return {kTextImageWidth, kTextImageHeight, renderTextScreen(console, false)};
}

IndexedImage fixture(const char* name) {
    return readIndexedPng(std::filesystem::path(ONDAVIVA_SOURCE_DIR) / "app/tests/fixtures" / name);
}

// The screens the program shows, written as PNG files and read back by libpng.
TEST(SnapshotDeflate, ScreensReadBackByLibpngPixelForPixel) {
    struct Screen {
        const char* name;
        IndexedImage image;
        std::uintmax_t atMost;  // bytes of the file; the 4-bit screens stay small
    };
    const std::vector<Screen> screens = {
        {"text screen", textScreen(), 12'000},
        {"single-signal graph screen", fixture("single_signal_worked_example.png"), 10'000},
        {"two-signal graph screen", fixture("two_signal_pair.png"), 10'000},
    };
    const auto path = std::filesystem::path(::testing::TempDir()) / "png_deflate_screen.png";
    for (const auto& [name, image, atMost] : screens) {
        SCOPED_TRACE(name);
        ASSERT_GT(image.width, 0);
        ASSERT_TRUE(writeIndexedPng(path, image).ok());
        const IndexedImage back = readIndexedPng(path);
        EXPECT_EQ(back.width, image.width);
        EXPECT_EQ(back.height, image.height);
        EXPECT_TRUE(back.pixels == image.pixels);
        EXPECT_LE(std::filesystem::file_size(path), atMost);
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace ondaviva
