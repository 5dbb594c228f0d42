#include "platform/headless/snapshots.h"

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
        written = writeIndexedPng(path, Surface::kWidth, Surface::kHeight,
                                {graphics_.surface().data(), std::size_t(Surface::kWidth) * Surface::kHeight});
    } else {
        writeText(dir_ / (name + ".txt"), textDump(console_));
        written = writeIndexedPngRows(path, kTextImageWidth, kTextImageHeight, textScreenRowSource(console_));
    }
    if (!written) failures_.push_back(written.reason());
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
                  graph ? graphScreenFigure(format, *figures_.drawing, currentPalette(), caption)
                        : textScreenFigure(format, console_, currentPalette(), caption));
    }
}

void Snapshots::writeText(const std::filesystem::path& path, const std::string& text) {
    if (const Status written = writeFileSafely(path, text); !written)
        failures_.push_back(path.string() + ": " + written.reason());
}

}  // namespace ondaviva
