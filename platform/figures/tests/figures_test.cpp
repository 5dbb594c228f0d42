#include "platform/figures/figures.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/devices/console.h"
#include "platform/devices/tests/test_keyboards.h"
#include "platform/devices/theme.h"
#include "platform/figures/drawing.h"

namespace ondaviva {
namespace {

// A little of everything a graph screen draws.
void sampleDrawing(Drawing& d) {
    d.cleared(0);
    d.bar(260, 25, 629, 260, 3);
    d.line(260, 143, 629, 143, 5, false);
    d.line(0, 373, 240, 373, 15, true);
    d.circle(120, 373, 5, 14, false);
    d.arc(120, 373, 20, 41, 120, 15, false);
    d.pixel(3, 4, 7);
    d.text(280, 300, false, "t = 0 <&>", 14, nullptr, 1);
    d.text(258, 100, true, "y", 15, nullptr, 2);
}

const FigureCaption kCaption{"Grafico di y(t) = 10·sin(314.16·t + 30°)", "a < b & \"c\"", "it", {}};

TEST(SvgFigure, IsSelfContainedSizedAndCaptionedAndTheSameEveryTime) {
    Drawing d, again;
    sampleDrawing(d);
    sampleDrawing(again);
    const std::string svg = graphScreenFigure(FigureFormat::Svg, d, kPalette, kCaption);
    EXPECT_EQ(svg, graphScreenFigure(FigureFormat::Svg, again, kPalette, kCaption));
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find("width=\"16cm\" height=\"12cm\" viewBox=\"0 0 640 480\""), std::string::npos);
    EXPECT_NE(svg.find("<title id=\"title\">Grafico di y(t) = 10·sin(314.16·t + 30°)</title>"),
              std::string::npos);
    EXPECT_NE(svg.find("<desc id=\"desc\">a &lt; b &amp; &quot;c&quot;</desc>"), std::string::npos);
    // Every reference is to a glyph defined in the file itself.
    const std::regex href("href=\"([^\"]*)\"");
    int uses = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), href); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1];
        ASSERT_EQ(target[0], '#') << target;
        EXPECT_NE(svg.find("id=\"" + target.substr(1) + "\""), std::string::npos) << target;
        ++uses;
    }
    EXPECT_EQ(uses, 7);  // "t=0<&>" and "y": the spaces have no glyph
    // The background, the plot's panel and the thick line in their colours.
    EXPECT_NE(svg.find("<path fill=\"#000000\" d=\"M0 0h640v480h-640z"), std::string::npos);
    EXPECT_NE(svg.find("<path fill=\"#00aaaa\" d=\"M260 25h370v236h-370z\"/>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#ffffff\" stroke-width=\"3\" d=\"M0 373L240 373\""), std::string::npos);
}

TEST(SvgFigure, ThePrintThemeChangesOnlyTheColours) {
    Drawing d;
    sampleDrawing(d);
    std::string standard = graphScreenFigure(FigureFormat::Svg, d, kPalette, kCaption);
    std::string print = graphScreenFigure(FigureFormat::Svg, d, themePalette(Theme::Print), kCaption);
    EXPECT_NE(print.find("<path fill=\"#ffffff\" d=\"M0 0h640v480h-640z"), std::string::npos);
    const std::regex colour("#[0-9a-f]{6}\"");
    EXPECT_EQ(std::regex_replace(standard, colour, "C"), std::regex_replace(print, colour, "C"));
}

// The offsets of the cross-reference table point at their objects, and the
// table at startxref.
void expectConsistentPdf(const std::string& pdf) {
    ASSERT_EQ(pdf.rfind("%PDF-1.5\n", 0), 0u);
    const std::size_t start = pdf.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t xref = std::stoul(pdf.substr(start + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    std::size_t at = pdf.find('\n', xref + 5) + 1;
    const std::size_t count = std::stoul(pdf.substr(xref + 7));
    at += 20;  // entry 0, the free list
    for (std::size_t n = 1; n < count; ++n, at += 20) {
        const std::size_t offset = std::stoul(pdf.substr(at, 10));
        EXPECT_EQ(pdf.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0) << n;
    }
    EXPECT_EQ(pdf.compare(at, 7, "trailer"), 0);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

TEST(PdfFigure, HasTitleAndLanguageNoDateAndAConsistentTable) {
    Drawing d, again;
    sampleDrawing(d);
    sampleDrawing(again);
    const std::string pdf = graphScreenFigure(FigureFormat::Pdf, d, kPalette, kCaption);
    EXPECT_EQ(pdf, graphScreenFigure(FigureFormat::Pdf, again, kPalette, kCaption));
    expectConsistentPdf(pdf);
    EXPECT_NE(pdf.find("/Lang (it)"), std::string::npos);
    // "Gr" ... "°" as UTF-16.
    EXPECT_NE(pdf.find("/Title <FEFF00470072"), std::string::npos);
    EXPECT_NE(pdf.find("00B00029>"), std::string::npos);
    EXPECT_EQ(pdf.find("Date"), std::string::npos);
    EXPECT_NE(pdf.find("/MediaBox [0 0 453.543 340.157]"), std::string::npos);
}

// Two curves drawn a segment of each in turn in a panel, a text in another.
TEST(Figures, GroupThePanelsMakeEachCurveOnePathAndCarryTheirTextInTheLanguageOnShow) {
    Drawing d;
    d.cleared(0);
    d.bar(260, 25, 629, 260, 3);
    for (int x = 300; x < 340; x += 10) {
        d.line(x, x - 200, x + 10, x - 190, 14, false);
        d.line(x, 500 - x, x + 10, 490 - x, 9, false);
    }
    d.text(280, 300, false, "t = 0.04 \xE0", 15, nullptr, 1);  // CP437 0xE0 is α
    d.line(300, 60, 340, 60, 14, false);  // in the first panel again: drawn with it
    FigureCaption caption = kCaption;
    caption.language = "de";
    caption.parts.panels = {{"time-panel", {246, 0, 639, 284}}, {"readouts", {277, 285, 639, 479}}};
    caption.parts.curves = {{"y1", 14, "time-panel"}, {"y2", 9, "time-panel"}};

    const std::string svg = graphScreenFigure(FigureFormat::Svg, d, kPalette, caption);
    EXPECT_NE(svg.find(" xml:lang=\"de\" "), std::string::npos);
    const std::size_t time = svg.find("<g id=\"time-panel\">"), readouts = svg.find("<g id=\"readouts\">");
    ASSERT_NE(time, std::string::npos);
    ASSERT_NE(readouts, std::string::npos);
    EXPECT_LT(svg.find("</g>", time), readouts);
    // Each curve one path, named, holding all its segments (the later line
    // of its colour in its panel too).
    EXPECT_NE(svg.find("<path id=\"y1\" transform=\"translate(.5 .5)\" stroke=\"#ffff55\" "
                       "d=\"M300 100L310 110M310 110L320 120M320 120L330 130M330 130L340 140M300 60L340 60\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("<path id=\"y2\" transform=\"translate(.5 .5)\" stroke=\"#5555ff\" d=\"M300 200L310 190"),
              std::string::npos);
    const std::size_t text = svg.find("<text ");
    ASSERT_NE(text, std::string::npos);
    EXPECT_GT(text, readouts);
    EXPECT_EQ(svg.substr(svg.find('>', text) + 1, svg.find("</text>") - svg.find('>', text) - 1), "t = 0.04 α");

    const std::string pdf = graphScreenFigure(FigureFormat::Pdf, d, kPalette, caption);
    expectConsistentPdf(pdf);
    EXPECT_NE(pdf.find("/Lang (de)"), std::string::npos);
    EXPECT_NE(pdf.find("/Type /OCG /Name <FEFF"), std::string::npos);
    // Every stream compressed.
    std::size_t streams = 0, packed = 0;
    for (std::size_t at = pdf.find(" 0 obj\n<<"); at != std::string::npos; at = pdf.find(" 0 obj\n<<", at + 1)) {
        const std::size_t end = pdf.find("endobj", at);
        if (pdf.find("stream\n", at) > end) continue;
        ++streams;
        const std::size_t filter = pdf.find("/Filter /FlateDecode", at);
        packed += filter < pdf.find("stream\n", at);
    }
    EXPECT_GE(streams, 4u);  // content, glyph forms, glyph widths, character map
    EXPECT_EQ(packed, streams);
}

TEST(TextFigures, AreTheTextScreenAt640x400WithItsLinesAsTheDescription) {
    testing::FixedKeyboard keys;
    Console console(keys);
    console.textbackground(1);
    console.clrscr();
    console.gotoxy(3, 2);
    console.textcolor(14);
    console.write("Pi\xE0    x ");  // CP437 0xE0 is α
    console.gotoxy(1, 5);
    console.write("y");
    const FigureCaption caption = textScreenCaption(console);
    EXPECT_EQ(caption.description, "Piα x\ny");
    const std::string svg = textScreenFigure(FigureFormat::Svg, console, kPalette, caption);
    EXPECT_NE(svg.find("height=\"10cm\" viewBox=\"0 0 640 400\""), std::string::npos);
    EXPECT_NE(svg.find("<path fill=\"#0000aa\" d=\"M0 0h640v16h-640z"), std::string::npos);
    EXPECT_NE(svg.find("<g transform=\"translate(16 16)\" fill=\"#ffff55\"><use xlink:href=\"#c-80\"/>"),
              std::string::npos);
    const std::string pdf = textScreenFigure(FigureFormat::Pdf, console, kPalette, caption);
    expectConsistentPdf(pdf);
    EXPECT_NE(pdf.find("/MediaBox [0 0 453.543 283.465]"), std::string::npos);
}

TEST(GraphCaption, NamesTheSinusoidsAndTheirParameters) {
    ShownSamples one;
    one.sinusoids = {{10, 314.16, 30}};
    one.t = {0, 0.02};
    one.y = {{5, 5}};
    // The numbers as people write them in the language on show (Italian's
    // decimal comma), the value's own digits, times to the screen's digits.
    const FigureCaption c1 = graphScreenCaption(&one);
    EXPECT_EQ(c1.title, "Grafico di y(t) = 10·sin(314,16·t + 30°)");
    EXPECT_NE(c1.description.find("Ym = 10, ω = 314,16 rad/s, α = 30°"), std::string::npos);
    EXPECT_NE(c1.description.find("2 campioni da t = 0 s a t = 0,02 s"), std::string::npos);
    ShownSamples two = one;
    two.sinusoids.push_back({3, 300, -45.5});
    two.t = {0, 0.0001256637};
    const FigureCaption c2 = graphScreenCaption(&two);
    EXPECT_EQ(c2.title, "Grafico di y1(t) = 10·sin(314,16·t + 30°) e y2(t) = 3·sin(300·t − 45,5°)");
    EXPECT_NE(c2.description.find("y2 con Ym2 = 3, ω2 = 300 rad/s, α2 = -45,5°"), std::string::npos);
    EXPECT_NE(c2.description.find("da t = 0 s a t = 0,000126 s"), std::string::npos);
    EXPECT_EQ(graphScreenCaption(nullptr).title, "Schermata grafica di ondaviva");
}

}  // namespace
}  // namespace ondaviva
