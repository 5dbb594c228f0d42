#include "platform/figures/figures.h"


#include "platform/devices/console.h"
#include "platform/figures/drawing.h"
#include "platform/figures/figure_text.h"
#include "platform/figures/figure_writers.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"
#include "platform/text/people_number.h"

namespace ondaviva {
namespace {

constexpr int kTextWidth = 640, kTextHeight = 400;

// A number of a saved file's name: the same characters in every language.
std::string fileNumber(double v) {
    std::string s;
    appendShortest(s, v);
    return s;
}

// The caption's numbers are written for people, in the language on show
// ("314,16" in Italian): the value's shortest digits.
std::string captionNumber(double v) {
    return peopleNumber(shortestDecimal(v));
}

std::string parameters(const std::string& index, const ShownSinusoid& s) {
    return "Ym" + index + " = " + captionNumber(s.peak) + ", ω" + index + " = " + captionNumber(s.omega) +
           " rad/s, α" + index + " = " + captionNumber(s.alpha) + "°";
}

// A time as the screen's readouts give it, to three significant digits
// ("0,04", not the 0.039999906 the sampling arrived at).
std::string screenTime(double v) {
    return peopleNumber(roundedDecimal(v, 3));
}

// A sinusoid's formula in the caption, its numbers written for people.
std::string captionFormula(std::string_view name, const ShownSinusoid& s) {
    return sinusoidFormulaWith(name, s, captionNumber);
}

std::string figure(FigureFormat format, int width, int height, double centimetres,
                   const std::array<Rgb, 16>& palette, const FigureCaption& caption, const PaintFigure& paint) {
    if (!(centimetres >= kMinFigureCentimetres && centimetres <= kMaxFigureCentimetres))
        centimetres = kDefaultFigureCentimetres;
    return format == FigureFormat::Svg ? writeSvgFigure(width, height, centimetres, palette, caption, paint)
                                       : writePdfFigure(width, height, centimetres, palette, caption, paint);
}

FigureParts partsOf(const ShownSamples& shown) {
    FigureParts parts;
    for (const ShownPanel& p : shown.panels) parts.panels.push_back({p.name, {p.left, p.top, p.right, p.bottom}});
    for (const ShownCurve& c : shown.curves)
        parts.curves.push_back({c.name, static_cast<std::uint8_t>(c.colour & 15), c.panel});
    return parts;
}

}  // namespace

FigureCaption graphScreenCaption(const ShownSamples* shown) {
    FigureCaption c{tr("Schermata grafica di ondaviva"), "", std::string(currentLanguage()), {}};
    if (!shown || shown->sinusoids.empty()) return c;
    const auto& s = shown->sinusoids;
    c.parts = partsOf(*shown);
    std::string span;
    if (!shown->t.empty())
        span = trf(": %d campioni da t = %s s a t = %s s",
                   {std::to_string(shown->t.size()), screenTime(shown->t.front()), screenTime(shown->t.back())});
    if (s.size() == 1) {
        // In the program's language, as the screen shows it.
        c.title = trf("Grafico di %s", {captionFormula("y", s[0])});
        c.description = trf("Una sinusoide y(t) = Ym·sin(ω·t + α) con %s. Il grafico nel tempo%s; "
                            "il vettore rotante sul piano di Gauss; i valori nel punto del cursore.",
                            {parameters("", s[0]), span});
    } else {
        c.title = trf("Grafico di %s e %s", {captionFormula("y1", s[0]), captionFormula("y2", s[1])});
        c.description = trf("Due sinusoidi y(t) = Ym·sin(ω·t + α): y1 con %s; y2 con %s. Il grafico nel "
                            "tempo%s; i vettori rotanti sul piano di Gauss; i valori nel punto del cursore.",
                            {parameters("1", s[0]), parameters("2", s[1]), span});
    }
    return c;
}

std::string figureFileSuffix(const ShownSamples* shown) {
    std::string out;
    if (!shown) return out;
    const std::size_t n = shown->sinusoids.size();
    for (std::size_t k = 0; k < n; ++k) {
        const ShownSinusoid& s = shown->sinusoids[k];
        out += '_';
        out += 'y';
        if (n > 1) out += std::to_string(k + 1);
        for (double v : {s.peak, s.omega, s.alpha}) {
            out += '_';
            out += fileNumber(v);
        }
    }
    return out;
}

FigureCaption textScreenCaption(const Console& console) {
    FigureCaption c{tr("Schermata di testo di ondaviva"), "", std::string(currentLanguage()), {}};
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
                              const std::array<Rgb, 16>& palette, const FigureCaption& caption,
                              double centimetres) {
    return figure(format, kFigureWidth, kFigureHeight, centimetres, palette, caption,
                  [&](FigurePainter& p, GlyphShapes& shapes) { paintDrawing(drawing, caption.parts, p, shapes); });
}

std::string textScreenFigure(FigureFormat format, const Console& console,
                             const std::array<Rgb, 16>& palette, const FigureCaption& caption,
                             double centimetres) {
    return figure(format, kTextWidth, kTextHeight, centimetres, palette, caption,
                  [&](FigurePainter& p, GlyphShapes& shapes) { paintTextScreen(console, p, shapes); });
}

}  // namespace ondaviva
