#include "platform/pictures/png_writer.h"

#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/devices/theme.h"
#include "platform/compress/deflate.h"
#include "platform/files/output_file.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

// The CRC-32 of PNG chunks (ISO 3309, reflected polynomial 0xEDB88320),
// eight bytes at a time: table k gives the CRC of a byte followed by k zero
// bytes, so eight lookups that do not wait on each other replace eight
// dependent ones.
struct CrcTables {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    constexpr CrcTables() {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (std::size_t k = 1; k < 8; ++k)
            for (std::size_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    }
};
constexpr CrcTables kCrc;

std::uint32_t crc32Of(const std::uint8_t* p, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (; size >= 8; size -= 8, p += 8) {
        const std::uint32_t lo = c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                      std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        c = kCrc.t[7][lo & 0xFF] ^ kCrc.t[6][(lo >> 8) & 0xFF] ^ kCrc.t[5][(lo >> 16) & 0xFF] ^
            kCrc.t[4][lo >> 24] ^ kCrc.t[3][p[4]] ^ kCrc.t[2][p[5]] ^ kCrc.t[1][p[6]] ^ kCrc.t[0][p[7]];
    }
    for (; size > 0; --size) c = kCrc.t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk: length, type, data and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data,
              std::size_t size) {
    putBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBigEndian(out, crc32Of(out.data() + start, size + 4));
}

}  // namespace

Status writeIndexedPng(const std::filesystem::path& path, const IndexedImage& image, Replace replace) {
    return writeIndexedPng(path, image.width, image.height, image.pixels, replace);
}

void packIndexedRow(const std::uint8_t* pixels, int width, std::uint8_t* out) {
    *out++ = 0;  // no filter: measured smallest and fastest on screen pictures
    int x = 0;
    for (; x + 1 < width; x += 2)
        *out++ = static_cast<std::uint8_t>((pixels[x] & 0x0F) << 4 | (pixels[x + 1] & 0x0F));
    if (x < width) *out = static_cast<std::uint8_t>((pixels[x] & 0x0F) << 4);
}

void packIndexedRows(int width, int height, std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& rows) {
    const std::size_t stride = pngRowBytes(width);
    rows.resize(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        packIndexedRow(pixels.data() + static_cast<std::size_t>(y) * width, width,
                       rows.data() + static_cast<std::size_t>(y) * stride);
}

Status writeIndexedPng(const std::filesystem::path& path, int width, int height,
                       std::span<const std::uint8_t> pixels, Replace replace) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
        return Failed{"image size does not match its pixels"};
    // Packed as the encoder reads them, a few rows at a time.
    const std::size_t stride = pngRowBytes(width);
    return writeIndexedPngRows(path, width, height, [&](std::size_t from, std::size_t count, std::uint8_t* out) {
        for (std::size_t y = from / stride; count > 0; ++y, count -= stride, out += stride)
            packIndexedRow(pixels.data() + y * static_cast<std::size_t>(width), width, out);
    }, replace);
}

Status writeIndexedPngRows(const std::filesystem::path& path, int width, int height,
                           std::span<const std::uint8_t> rows) {
    const std::size_t stride = pngRowBytes(width);
    if (width <= 0 || height <= 0 || rows.size() != stride * static_cast<std::size_t>(height))
        return Failed{"image size does not match its rows"};
    return writeIndexedPngRows(path, width, height, [rows](std::size_t from, std::size_t count, std::uint8_t* out) {
        std::memcpy(out, rows.data() + from, count);
    });
}

RowSource scaledPngRows(int width, int height, int scale, RowSource rows) {
    const std::size_t from = pngRowBytes(width), to = pngRowBytes(width * scale);
    // The last row of the image read, unpacked, and its number.
    struct Cache {
        std::vector<std::uint8_t> packed, pixels, wide;
        int row = -1;
    };
    auto cache = std::make_shared<Cache>();
    return [=](std::size_t at, std::size_t count, std::uint8_t* out) {
        Cache& c = *cache;
        c.packed.resize(from);
        c.pixels.resize(std::size_t(width));
        c.wide.resize(std::size_t(width) * scale);
        for (std::size_t done = 0; done < count; done += to, out += to) {
            const int row = static_cast<int>((at + done) / to) / scale;
            if (row >= height) break;
            if (row != c.row) {
                rows(std::size_t(row) * from, from, c.packed.data());
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t b = c.packed[1 + x / 2];
                    c.pixels[std::size_t(x)] = x % 2 ? b & 0x0F : b >> 4;
                }
                for (std::size_t x = 0; x < c.wide.size(); ++x) c.wide[x] = c.pixels[x / scale];
                c.row = row;
            }
            packIndexedRow(c.wide.data(), width * scale, out);
        }
    };
}

Status writeIndexedPngRows(const std::filesystem::path& path, int width, int height, const RowSource& rows,
                           Replace replace) {
    if (width <= 0 || height <= 0) return Failed{"image size does not match its rows"};
    const std::size_t stride = pngRowBytes(width);
    const std::vector<std::uint8_t> idat = compressImageRows(stride * static_cast<std::size_t>(height), stride, rows);

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> png(std::begin(kSignature), std::end(kSignature));
    png.reserve(idat.size() + 128);
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // 4 bits per pixel, palette colours, deflate, adaptive filters, no interlace.
    header.insert(header.end(), {4, 3, 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    // The colours of the theme in use (the colour numbers stay the indices).
    const auto& colours = currentPalette();
    std::uint8_t palette[3 * std::tuple_size_v<std::decay_t<decltype(colours)>>];
    for (std::size_t i = 0; i < colours.size(); ++i) {
        palette[3 * i] = colours[i].r;
        palette[3 * i + 1] = colours[i].g;
        palette[3 * i + 2] = colours[i].b;
    }
    putChunk(png, "PLTE", palette, sizeof palette);
    putChunk(png, "IDAT", idat.data(), idat.size());
    putChunk(png, "IEND", nullptr, 0);

    const Status written = writeFileSafely(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), replace);
    if (!written) return Failed{path.string() + ": " + written.reason()};
    return {};
}

}  // namespace ondaviva
