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
    const auto path = dir_ / (name + ".png");
    std::string error;
    if (graphics_.isOpen()) {
        // Straight from the surface, without a copy.
        error = writeIndexedPng(path, Surface::kWidth, Surface::kHeight,
                                {graphics_.surface().data(),
                                 std::size_t(Surface::kWidth) * Surface::kHeight});
    } else {
        writeText(dir_ / (name + ".txt"), textDump(console_));
        error = writeIndexedPng(path, kTextImageWidth, kTextImageHeight,
                                renderTextScreen(console_, false));
    }
    if (!error.empty()) failures_.push_back(std::move(error));
}

void Snapshots::writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();
    if (!out) failures_.push_back(path.string() + ": " + std::strerror(errno));
}

}  // namespace ondaviva
