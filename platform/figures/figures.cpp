#include "platform/figures/figures.h"

#include "platform/devices/console.h"
#include "platform/figures/drawing.h"
#include "platform/figures/figure_text.h"
#include "platform/figures/figure_writers.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

constexpr int kTextWidth = 640, kTextHeight = 400;

std::string number(double v) {
    std::string s;
    appendShortest(s, v);
    return s;
}

// "y1(t) = 10·sin(314.16·t + 30°)"
std::string formula(const std::string& name, const ShownSinusoid& s) {
    std::string out = name + "(t) = " + number(s.peak) + "·sin(" + number(s.omega) + "·t ";
    out += s.alpha < 0 ? "− " + number(-s.alpha) : "+ " + number(s.alpha);
    return out + "°)";
}

std::string parameters(const std::string& index, const ShownSinusoid& s) {
    return "Ym" + index + " = " + number(s.peak) + ", ω" + index + " = " + number(s.omega) +
           " rad/s, α" + index + " = " + number(s.alpha) + "°";
}

std::string figure(FigureFormat format, int width, int height, const std::array<Rgb, 16>& palette,
                   const FigureCaption& caption, const PaintFigure& paint) {
    return format == FigureFormat::Svg ? writeSvgFigure(width, height, palette, caption, paint)
                                       : writePdfFigure(width, height, palette, caption, paint);
}

}  // namespace

FigureCaption graphScreenCaption(const ShownSamples* shown) {
    if (!shown || shown->sinusoids.empty()) return {"Schermata grafica di ondaviva", ""};
    const auto& s = shown->sinusoids;
    FigureCaption c;
    std::string span;
    if (!shown->t.empty())
        span = ": " + std::to_string(shown->t.size()) + " campioni da t = " + number(shown->t.front()) +
               " s a t = " + number(shown->t.back()) + " s";
    if (s.size() == 1) {
        c.title = "Grafico di " + formula("y", s[0]);
        c.description = "Una sinusoide y(t) = Ym·sin(ω·t + α) con " + parameters("", s[0]) +
                        ". Il grafico nel tempo" + span +
                        "; il vettore rotante sul piano di Gauss; i valori nel punto del cursore.";
    } else {
        c.title = "Grafico di " + formula("y1", s[0]) + " e " + formula("y2", s[1]);
        c.description = "Due sinusoidi y(t) = Ym·sin(ω·t + α): y1 con " + parameters("1", s[0]) +
                        "; y2 con " + parameters("2", s[1]) + ". Il grafico nel tempo" + span +
                        "; i vettori rotanti sul piano di Gauss; i valori nel punto del cursore.";
    }
    return c;
}

FigureCaption textScreenCaption(const Console& console) {
    FigureCaption c{"Schermata di testo di ondaviva", ""};
    for (int row = 1; row <= Console::kRows; ++row) {
        std::string line;
        for (const auto& cell : console.rowCells(row)) line += static_cast<char>(cell.ch);
        const auto last = line.find_last_not_of(" \0", std::string::npos, 2);
        if (last == std::string::npos) continue;
        const auto first = line.find_first_not_of(" \0", 0, 2);
        // A line's words, one space between them.
        std::string words;
        for (char ch : std::string_view(line).substr(first, last + 1 - first))
            if (ch != ' ' || words.back() != ' ') words += ch == '\0' ? ' ' : ch;
        if (!c.description.empty()) c.description += '\n';
        c.description += fromCp437(words);
    }
    return c;
}

std::string graphScreenFigure(FigureFormat format, const Drawing& drawing,
                              const std::array<Rgb, 16>& palette, const FigureCaption& caption) {
    return figure(format, kFigureWidth, kFigureHeight, palette, caption,
                  [&](FigurePainter& p, GlyphShapes& shapes) { paintDrawing(drawing, p, shapes); });
}

std::string textScreenFigure(FigureFormat format, const Console& console,
                             const std::array<Rgb, 16>& palette, const FigureCaption& caption) {
    return figure(format, kTextWidth, kTextHeight, palette, caption,
                  [&](FigurePainter& p, GlyphShapes& shapes) { paintTextScreen(console, p, shapes); });
}

}  // namespace ondaviva
