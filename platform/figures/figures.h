#pragma once

#include <array>
#include <string>

#include "platform/devices/palette.h"
#include "platform/devices/shown_samples.h"

namespace ondaviva {

class Console;
class Drawing;

// What a figure says it shows, in the program's language (UTF-8): the
// SVG's <title> and <desc>, the PDF's /Title and /Subject.
struct FigureCaption {
    std::string title;
    std::string description;
};

// The graph screen's caption from what it shows (null: nothing known of it).
FigureCaption graphScreenCaption(const ShownSamples* shown);
// The text screen's caption: its non-blank lines.
FigureCaption textScreenCaption(const Console& console);

enum class FigureFormat { Svg, Pdf };

// The picture on the graphics surface, drawn again from its recording, as
// a 640x480 SVG (16 cm wide) or a one-page PDF 1.4 of the same size; the
// colours from the palette. The same recording, palette and caption give
// the same bytes.
std::string graphScreenFigure(FigureFormat format, const Drawing& drawing,
                              const std::array<Rgb, 16>& palette, const FigureCaption& caption);
// The text screen as its PNG shows it (640x400, no cursor), from its cells.
std::string textScreenFigure(FigureFormat format, const Console& console,
                             const std::array<Rgb, 16>& palette, const FigureCaption& caption);

}  // namespace ondaviva
