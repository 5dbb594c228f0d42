#pragma once

// The two vector writers behind figures.h: each paints one figure through
// the FigurePainter calls and puts its file together.
#include <array>
#include <functional>
#include <string>

#include "platform/devices/palette.h"
#include "platform/figures/figure_painter.h"
#include "platform/figures/figures.h"

namespace ondaviva {

using PaintFigure = std::function<void(FigurePainter&, GlyphShapes&)>;

// width x height pixels, `centimetres` wide on paper.
std::string writeSvgFigure(int width, int height, double centimetres, const std::array<Rgb, 16>& palette,
                           const FigureCaption& caption, const PaintFigure& paint);
std::string writePdfFigure(int width, int height, double centimetres, const std::array<Rgb, 16>& palette,
                           const FigureCaption& caption, const PaintFigure& paint);

}  // namespace ondaviva
