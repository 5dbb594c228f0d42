#include "platform/pictures/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

// The reading of snapshots, for tests and tools, with libpng; kept apart
// from the writer so that the programs, which only write, do not load it.
namespace ondaviva {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; everything that owns memory lives
// outside the setjmp frame so nothing is skipped on the way out.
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
