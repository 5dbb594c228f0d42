#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/figures/figures.h"

namespace ondaviva {

class Console;
class Drawing;
class SoftwareGraphics;
struct ShownSamples;

// Writes snapshots of what the display shows: in text mode NAME.txt (the
// text dump) and NAME.png (the text screen, 640x400, no cursor); in graphics
// mode NAME.png (the 640x480 surface). Numbered ones are 001, 002, ...
// With figures, each also as NAME.svg and/or NAME.pdf: the graph screen
// from the recording of its drawing, the text screen from its cells.
class Snapshots {
public:
    struct Figures {
        bool svg = false;
        bool pdf = false;
        const Drawing* drawing = nullptr;  // what the graphics surface received
        // What the last graph screen shown shows (null: none yet).
        std::function<const ShownSamples*()> shown;
        double centimetres = kDefaultFigureCentimetres;  // the figures' width
    };

    Snapshots(std::filesystem::path dir, const Console& console, const SoftwareGraphics& graphics)
        : dir_(std::move(dir)), console_(console), graphics_(graphics) {}

    void takeNext();   // 001, 002, ...
    void takeFinal();  // final
    void setFigures(Figures figures) { figures_ = std::move(figures); }
    // The PNGs enlarged, each pixel a scale x scale square (1 to 8).
    void setPngScale(int scale) { pngScale_ = scale; }
    // Removes the files of an earlier run this run did not write: its
    // NNN.* and final.* (txt, png, svg, pdf), nothing else. For after the
    // run's own are all written; returns what could not be removed.
    std::vector<std::string> removeEarlierRuns();
    // What could not be written, one message per file.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    void take(const std::string& name);
    void writeText(const std::filesystem::path& path, const std::string& text);
    void writeFigures(const std::string& name);
    void wrote(const std::filesystem::path& path) { written_.insert(path.filename().string()); }

    std::filesystem::path dir_;
    const Console& console_;
    const SoftwareGraphics& graphics_;
    Figures figures_;
    int taken_ = 0;
    int pngScale_ = 1;
    std::vector<std::string> failures_;
    std::set<std::string> written_;  // file names
};

}  // namespace ondaviva
