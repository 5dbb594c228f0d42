#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/compress/deflate.h"
#include "platform/files/output_file.h"

namespace ondaviva {

// An image of colour numbers 0-15, row by row.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height entries
};

// Writes an indexed PNG (4 bits per pixel) whose palette is the 16 colours
// of the theme in use (theme.h), so palette index = colour number, through
// the one file writer (output_file.h: an earlier file is kept whole when
// the new one cannot be written). Fails with the file's name and what went
// wrong.
Status writeIndexedPng(const std::filesystem::path& path, const IndexedImage& image,
                       Replace replace = Replace::existing);
// The same from width * height colour numbers held elsewhere (a surface).
Status writeIndexedPng(const std::filesystem::path& path, int width, int height,
                       std::span<const std::uint8_t> pixels, Replace replace = Replace::existing);

// The rows of an image as the PNG stores them at 4 bits per pixel: each row
// a filter byte (0, none) and then two pixels per byte, the left one in the
// high nibble; pngRowBytes(width) bytes a row.
constexpr std::size_t pngRowBytes(int width) { return 1 + (static_cast<std::size_t>(width) + 1) / 2; }
// Packs one row of `width` colour numbers so into out (pngRowBytes(width) bytes).
void packIndexedRow(const std::uint8_t* pixels, int width, std::uint8_t* out);
// Packs width * height colour numbers so into `rows` (its memory is kept for
// the next image).
void packIndexedRows(int width, int height, std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& rows);
// Writes the PNG of an image given as its packed rows.
Status writeIndexedPngRows(const std::filesystem::path& path, int width, int height,
                           std::span<const std::uint8_t> rows);
// The same with the packed rows made as the encoder reads them (it asks
// for whole rows, a few at a time), so the whole image is never held packed.
Status writeIndexedPngRows(const std::filesystem::path& path, int width, int height, const RowSource& rows,
                           Replace replace = Replace::existing);

// The packed rows of an image of width x height enlarged `scale` times
// (each pixel a scale x scale square), made a few rows at a time from the
// packed rows of the image itself, as writeIndexedPngRows reads them.
RowSource scaledPngRows(int width, int height, int scale, RowSource rows);

// Reads back an indexed PNG as colour numbers (for tests and tools); an
// image with width 0 when the file is missing or not an indexed PNG.
IndexedImage readIndexedPng(const std::filesystem::path& path);

}  // namespace ondaviva
