// Temporary: an empty graph screen that returns on Esc, until the real
// screens land. The owner of graph1/ and graph2/ deletes this file.
#include "graph1/single_signal_screen.h"
#include "graph2/two_signal_screen.h"

namespace ondaviva {
namespace {
void emptyScreen(Platform& p) {
    p.graphics.initgraph(9, 2, "");
    p.graphics.setcolor(15);
    while (p.console.readkey() != 27) {
    }
    p.graphics.closegraph();
}
}  // namespace
void showSingleSignalScreen(Platform& p, const SinusoidSpec&, std::vector<double>,
                            std::vector<double>, int, std::string, std::string, std::string) {
    emptyScreen(p);
}
void showTwoSignalScreen(Platform& p, const SinusoidSpec&, const SinusoidSpec&,
                         std::vector<double>, std::vector<double>, std::vector<double>, int,
                         std::string, std::string, std::string) {
    emptyScreen(p);
}
}  // namespace ondaviva
