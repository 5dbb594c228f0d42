#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/palette.h"

namespace ondaviva {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Two pixels per byte, the left one in the high nibble.
std::vector<png_byte> packRow(const IndexedImage& image, int y) {
    std::vector<png_byte> row(static_cast<std::size_t>(image.width + 1) / 2, 0);
    const std::uint8_t* src = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
        const auto v = static_cast<png_byte>(src[x] & 0x0F);
        row[static_cast<std::size_t>(x) / 2] |= (x % 2 == 0) ? static_cast<png_byte>(v << 4) : v;
    }
    return row;
}

// libpng reports errors by longjmp; everything that owns memory lives
// outside the setjmp frame so nothing is skipped on the way out.
bool writeRows(png_structp png, png_infop info, const std::vector<std::vector<png_byte>>& rows,
               int width, int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        palette[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (const auto& row : rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    return true;
}

bool readRows(png_structp png, png_infop info, IndexedImage& image) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) return false;
    png_set_packing(png);  // one byte per pixel
    png_read_update_info(png, info);
    const auto w = png_get_image_width(png, info);
    const auto h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > 8192 || h > 8192) return false;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.pixels.assign(static_cast<std::size_t>(w) * h, 0);
    for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, image.pixels.data() + y * w, nullptr);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::string writeIndexedPng(const std::filesystem::path& path, const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return "image size does not match its pixels";
    std::vector<std::vector<png_byte>> rows;
    rows.reserve(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows.push_back(packRow(image, y));

    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return path.string() + ": " + std::strerror(errno);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info) {
        png_init_io(png, file.get());
        ok = writeRows(png, info, rows, image.width, image.height);
    }
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0) ok = false;
    if (std::fclose(file.release()) != 0) ok = false;
    return ok ? std::string() : path.string() + ": cannot write the PNG image";
}

IndexedImage readIndexedPng(const std::filesystem::path& path) {
    IndexedImage image;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return image;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info) {
        png_init_io(png, file.get());
        ok = readRows(png, info, image);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) image = IndexedImage{};
    return image;
}

}  // namespace ondaviva
