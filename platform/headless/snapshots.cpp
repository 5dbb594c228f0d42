#include "platform/headless/snapshots.h"

#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/png_writer.h"
#include "platform/screenshot_file.h"
#include "platform/software_graphics.h"
#include "platform/text_dump.h"
#include "platform/whole_file.h"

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
    if (!graphics_.isOpen()) writeText(dir_ / (name + ".txt"), textDump(console_));
    const ShownPixels shown = shownPixels(console_, graphics_, textPixels_);
    std::string error = writeIndexedPng(path, shown.width, shown.height, shown.pixels);
    if (!error.empty()) failures_.push_back(std::move(error));
}

void Snapshots::writeText(const std::filesystem::path& path, const std::string& text) {
    const WholeFileResult written = writeWholeFile(path, text);
    if (!written.ok()) failures_.push_back(path.string() + ": " + std::strerror(written.error));
}

}  // namespace ondaviva
