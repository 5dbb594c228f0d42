#pragma once

#include <array>
#include <string>

#include "platform/devices/palette.h"
#include "platform/devices/shown_samples.h"
#include "platform/figures/figure_painter.h"

namespace ondaviva {

class Console;
class Drawing;

// What a figure says it shows, in the program's language (UTF-8): the
// SVG's <title> and <desc>, the PDF's /Title and /Subject; the language
// (xml:lang, /Lang) of them and of its text layer; the parts it names.
struct FigureCaption {
    std::string title;
    std::string description;
    std::string language = "it";
    FigureParts parts;
};

// The graph screen's caption from what it shows (null: nothing known of it).
FigureCaption graphScreenCaption(const ShownSamples* shown);
// The text screen's caption: its non-blank lines.
FigureCaption textScreenCaption(const Console& console);

// What a file saved of a graph screen adds to its name to say what it shows:
// "_y_10_314.16_30" for one sinusoid (peak, omega, alpha), "_y1_5_100_0_y2_3_300_-45"
// for two; nothing when nothing is known of it.
std::string figureFileSuffix(const ShownSamples* shown);

enum class FigureFormat { Svg, Pdf };

// A figure's width on paper; its height keeps the pixels square.
constexpr double kDefaultFigureCentimetres = 16;
constexpr double kMinFigureCentimetres = 1, kMaxFigureCentimetres = 500;

// The picture on the graphics surface, drawn again from its recording, as
// a 640x480 SVG (16 cm wide unless told) or a one-page PDF of the same
// size; the colours from the palette; every text also as characters (the
// SVG's <text>, the PDF's invisible text), the named parts as groups and
// paths. The same recording, palette, caption and width give the same bytes.
std::string graphScreenFigure(FigureFormat format, const Drawing& drawing,
                              const std::array<Rgb, 16>& palette, const FigureCaption& caption,
                              double centimetres = kDefaultFigureCentimetres);
// The text screen as its PNG shows it (640x400, no cursor), from its cells.
std::string textScreenFigure(FigureFormat format, const Console& console,
                             const std::array<Rgb, 16>& palette, const FigureCaption& caption,
                             double centimetres = kDefaultFigureCentimetres);

}  // namespace ondaviva
