#pragma once

// The usual tools the figure tests read the runner's SVG and PDF with.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/tests/headless_run.h"

namespace ondaviva::test {

// The passes the figure tests draw: one sinusoid, two.
constexpr const char* kOneSinusoid = "1\n10\n314.16\n30\n";
constexpr const char* kTwoSinusoids = "2\n5\n100\n0\n3\n300\n45\n";

inline bool haveTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

inline int sh(const std::string& command) {
    return std::system(command.c_str());
}

// The SVG rendered width x height without antialiasing (crisp edges) into png.
inline int renderSvg(const std::filesystem::path& svg, const std::filesystem::path& png, int width, int height) {
    const std::string crisp = png.string() + ".crisp.svg";
    if (sh("sed 's/<svg /<svg shape-rendering=\"crispEdges\" /' " + ondaviva::testing::quoted(svg.string()) + " >" + ondaviva::testing::quoted(crisp)) != 0)
        return 1;
    return sh("rsvg-convert -w " + std::to_string(width) + " -h " + std::to_string(height) + " -o " +
              ondaviva::testing::quoted(png.string()) + " " + ondaviva::testing::quoted(crisp));
}

// The PDF's page rendered without antialiasing into png: scaled to
// width x height, or at `options` (such as "-r 300 -gray").
inline int renderPdf(const std::filesystem::path& pdf, const std::filesystem::path& png, const std::string& options) {
    std::string base = png.string();
    if (base.size() > 4 && base.substr(base.size() - 4) == ".png") base.resize(base.size() - 4);
    return sh("pdftoppm -png -aa no -aaVector no -singlefile " + options + " " + ondaviva::testing::quoted(pdf.string()) + " " +
              ondaviva::testing::quoted(base));
}
inline int renderPdf(const std::filesystem::path& pdf, const std::filesystem::path& png, int width, int height) {
    return renderPdf(pdf, png, "-scale-to-x " + std::to_string(width) + " -scale-to-y " + std::to_string(height));
}

}  // namespace ondaviva::test
