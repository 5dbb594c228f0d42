#include "graph1/readout_panel.h"

#include "graph1/screen_layout.h"
#include "model/numeric_text.h"

namespace ondaviva {

using namespace layout;

std::string readoutNumber(double x) {
    return formatReal(x, kReadoutWidth);
}

void fillReadoutPanel(Graphics& g) {
    g.setfillstyle(kSolidFill, kRed);
    g.bar(kReadoutLeft, kReadoutTop, kReadoutRight, kReadoutBottom);
}

void drawReadoutLines(Graphics& g, std::span<const ReadoutLine> lines) {
    int colour = -1;
    for (const ReadoutLine& line : lines) {
        if (line.colour != colour) g.setcolor(colour = line.colour);
        g.outtextxy(kReadoutColumn, line.row, line.text);
    }
}

}  // namespace ondaviva
