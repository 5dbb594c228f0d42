#include "graph/time_panel.h"

#include "graph/screen_layout.h"
#include "model/numeric_text.h"
#include "platform/text/language.h"

namespace ondaviva {

using namespace layout;

namespace {

void drawFrame(Graphics& g) {
    g.setcolor(kLightRed);
    g.setlinestyle(kSolidLine, 0, kThickLine);
    g.line(kTimeLeft, kTimeTop, kTimeRight, kTimeTop);
    g.line(kTimeRight, kTimeTop, kTimeRight, kTimeBottom);
    g.line(kTimeRight, kTimeBottom, kTimeLeft, kTimeBottom);
    g.line(kTimeLeft, kTimeBottom, kTimeLeft, kTimeTop);
}

void drawAxes(Graphics& g, const PlotScale& s) {
    g.setcolor(kMagenta);
    g.line(kTimeLeft, s.valueZeroY, kTimeRight, s.valueZeroY);
    g.line(s.timeZeroX, kTimeTop, s.timeZeroX, kTimeBottom);
}

// Horizontal lines across the panel for the value steps, vertical ones for
// the time steps; their ends are the range ends mapped, the panel's edges.
void drawGraduation(Graphics& g, const PlotScale& s) {
    g.setlinestyle(kSolidLine, 0, kThinLine);
    g.setcolor(kLightRed);
    const int left = timeToX(s, s.timeLow), right = timeToX(s, s.timeHigh);
    forEachGraduation(s.valueLow, s.valueHigh, s.valueStep, [&](double v) {
        const int y = valueToY(s, v);
        g.line(left, y, right, y);
    });
    const int bottom = valueToY(s, s.valueLow), top = valueToY(s, s.valueHigh);
    forEachGraduation(s.timeLow, s.timeHigh, s.timeStep, [&](double t) {
        const int x = timeToX(s, t);
        g.line(x, bottom, x, top);
    });
}

int centredOn(double centre, int width) {
    return static_cast<int>(nearest(centre - width / 2.0));
}

}  // namespace

void drawTimePanelGrid(Graphics& g, const PlotScale& s) {
    g.setfillstyle(kSolidFill, kCyan);
    g.bar(kTimeLeft, kTimeTop, kTimeRight, kTimeBottom);
    drawFrame(g);
    drawAxes(g, s);
    drawGraduation(g, s);
}

void drawCurve(Graphics& g, const PlotScale& s) {
    g.setcolor(kYellow);
    g.setlinestyle(kSolidLine, 0, kThinLine);
    for (int i = 1; i < s.count; ++i)
        g.line(s.sampleX[i - 1], s.sampleY[i - 1], s.sampleX[i], s.sampleY[i]);
}

std::string scaleCaption(std::string_view label, double step) {
    std::string text(label);
    text += trCp437(kScaleOpen);
    text += formatReal(step, kStepWidth);
    text += kScaleClose;
    if (text.size() > kTextLimit) text.resize(kTextLimit);
    return text;
}

void drawCaptions(Graphics& g, const PlotScale& s, std::string_view title,
                  std::string_view timeLabel, std::string_view valueLabel) {
    g.setcolor(kWhite);
    g.settextstyle(kSmallFont, kHorizontal, kFontSize);
    g.outtextxy(centredOn(kCaptionCentreX, g.textwidth(title)), kTitleRow, title);

    const std::string timeCaption = scaleCaption(timeLabel, s.timeStep);
    g.outtextxy(centredOn(kCaptionCentreX, g.textwidth(timeCaption)), kTimeCaptionRow, timeCaption);

    g.settextstyle(kSmallFont, kVertical, kFontSize);
    const std::string valueCaption = scaleCaption(valueLabel, s.valueStep);
    g.outtextxy(kValueCaptionColumn, centredOn(kCaptionCentreY, g.textwidth(valueCaption)),
                valueCaption);
    g.settextstyle(kSmallFont, kHorizontal, kFontSize);
}

}  // namespace ondaviva
