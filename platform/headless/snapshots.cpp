#include "platform/headless/snapshots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/console.h"
#include "platform/png_writer.h"
#include "platform/software_graphics.h"
#include "platform/text_dump.h"
#include "platform/text_screen_image.h"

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
    IndexedImage image;
    if (graphics_.isOpen()) {
        image.width = Surface::kWidth;
        image.height = Surface::kHeight;
        const std::uint8_t* p = graphics_.surface().data();
        image.pixels.assign(p, p + static_cast<std::size_t>(image.width) * image.height);
    } else {
        writeText(dir_ / (name + ".txt"), textDump(console_));
        image.width = kTextImageWidth;
        image.height = kTextImageHeight;
        image.pixels = renderTextScreen(console_, false);
    }
    std::string error = writeIndexedPng(dir_ / (name + ".png"), image);
    if (!error.empty()) failures_.push_back(std::move(error));
}

void Snapshots::writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();
    if (!out) failures_.push_back(path.string() + ": " + std::strerror(errno));
}

}  // namespace ondaviva
