#include "platform/headless/snapshots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "platform/devices/console.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/surface.h"
#include "platform/devices/theme.h"
#include "platform/display/text_dump.h"
#include "platform/display/text_screen_image.h"
#include "platform/files/output_file.h"
#include "platform/figures/figures.h"
#include "platform/pictures/png_writer.h"

namespace ondaviva {

void Snapshots::takeNext() {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", ++taken_);
    take(name);
}

void Snapshots::takeFinal() {
    take("final");
}

void Snapshots::take(const std::string& name) {
    const auto path = dir_ / (name + ".png");
    // The picture shownPixels gives, its rows packed as the PNG stores them
    // while the encoder reads them; the text screen straight from its cells.
    Status written;
    if (graphics_.isOpen()) {
        const std::span<const std::uint8_t> pixels{graphics_.surface().data(),
                                                   std::size_t(Surface::kWidth) * Surface::kHeight};
        if (pngScale_ == 1) {
            written = writeIndexedPng(path, Surface::kWidth, Surface::kHeight, pixels);
        } else {
            const RowSource surface = [pixels](std::size_t from, std::size_t count, std::uint8_t* out) {
                const std::size_t stride = pngRowBytes(Surface::kWidth);
                for (std::size_t row = from / stride; count > 0; ++row, count -= stride, out += stride)
                    packIndexedRow(pixels.data() + row * Surface::kWidth, Surface::kWidth, out);
            };
            written = writeIndexedPngRows(path, Surface::kWidth * pngScale_, Surface::kHeight * pngScale_,
                                          scaledPngRows(Surface::kWidth, Surface::kHeight, pngScale_, surface));
        }
    } else {
        writeText(dir_ / (name + ".txt"), textDump(console_));
        RowSource rows = textScreenRowSource(console_);
        if (pngScale_ != 1) rows = scaledPngRows(kTextImageWidth, kTextImageHeight, pngScale_, std::move(rows));
        written = writeIndexedPngRows(path, kTextImageWidth * pngScale_, kTextImageHeight * pngScale_, rows);
    }
    if (!written)
        failures_.push_back(written.reason());
    else
        wrote(path);
    writeFigures(name);
}

void Snapshots::writeFigures(const std::string& name) {
    const bool graph = graphics_.isOpen() && figures_.drawing;
    FigureCaption caption;
    if (figures_.svg || figures_.pdf)
        caption = graph ? graphScreenCaption(figures_.shown ? figures_.shown() : nullptr)
                        : textScreenCaption(console_);
    for (const auto& [wanted, format, extension] :
         {std::tuple{figures_.svg, FigureFormat::Svg, ".svg"}, std::tuple{figures_.pdf, FigureFormat::Pdf, ".pdf"}}) {
        if (!wanted) continue;
        writeText(dir_ / (name + extension),
                  graph ? graphScreenFigure(format, *figures_.drawing, currentPalette(), caption, figures_.centimetres)
                        : textScreenFigure(format, console_, currentPalette(), caption, figures_.centimetres));
    }
}

void Snapshots::writeText(const std::filesystem::path& path, const std::string& text) {
    if (const Status written = writeFileSafely(path, text); !written)
        failures_.push_back(path.string() + ": " + written.reason());
    else
        wrote(path);
}

namespace {

// A name the snapshots take: NNN (three digits or more) or final, then
// .txt, .png, .svg or .pdf.
bool snapshotName(const std::string& name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return false;
    const std::string stem = name.substr(0, dot), extension = name.substr(dot);
    if (extension != ".txt" && extension != ".png" && extension != ".svg" && extension != ".pdf") return false;
    if (stem == "final") return true;
    return stem.size() >= 3 && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<std::string> Snapshots::removeEarlierRuns() {
    std::vector<std::string> failures;
    std::error_code ec;
    std::vector<std::filesystem::path> earlier;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        // Files only: a link or a folder of that name is not one of ours.
        if (!snapshotName(name) || written_.count(name) || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        earlier.push_back(entry.path());
    }
    if (ec) failures.push_back(dir_.string() + ": " + ec.message());
    for (const auto& path : earlier)
        if (!std::filesystem::remove(path, ec) && ec) failures.push_back(path.string() + ": " + ec.message());
    return failures;
}

}  // namespace ondaviva
