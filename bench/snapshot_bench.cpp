// What a PNG snapshot of a graph screen and of the text screen costs (the
// file written to the temp folder, its size as a counter), and what the stroked font costs the first
// graph screen: reading its data files and working out the glyph pixels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/sampling.h"
#include "platform/devices/console.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/stroke_font.h"
#include "platform/devices/surface.h"
#include "platform/devices/tests/test_keyboards.h"
#include "platform/devices/text_raster.h"
#include "platform/display/text_screen_image.h"
#include "platform/pictures/png_writer.h"
#include "single_signal/single_signal_view.h"
#include "two_signal/two_signal_view.h"

namespace ondaviva {
namespace {

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::character(27)) {}
};

// The surface of a graph screen just opened at sample 0 (one or two signals).
IndexedImage graphScreen(bool twoSignals) {
    NoKeys keys;
    Console console(keys);
    SoftwareGraphics graphics(console, {});
    SampleTable table;
    const SinusoidSpec s1{10, 314.16, 30}, s2{5, 628.32, -45};
    sampleSinusoids(table, twoSignals ? PlotChoice::TwoSinusoids : PlotChoice::OneSinusoid, s1, s2, kMaxSamples);
    const std::vector<double> t(table.t.begin(), table.t.end());
    const std::vector<double> y1(table.y1.begin(), table.y1.end());
    const std::vector<double> y2(table.y2.begin(), table.y2.end());
    if (twoSignals) {
        const TwoSignalView view(s1, s2, {t, y1, y2, kMaxSamples},
                                 {"y1(gialla) , y2(blue)", "t [s]", "y1,y2"});
        view.open(graphics);
        view.drawPanels(graphics, 0);
    } else {
        const SingleSignalView view(s1, {t, y1, kMaxSamples}, {"y = f(t)", "t [s]", "y"});
        view.open(graphics);
        view.drawPanels(graphics, 0);
    }
    IndexedImage image{Surface::kWidth, Surface::kHeight, {}};
    const std::uint8_t* p = graphics.surface().data();
    image.pixels.assign(p, p + Surface::kWidth * Surface::kHeight);
    return image;
}

void BM_SnapshotGraphScreen(benchmark::State& state) {
    const IndexedImage image = graphScreen(state.range(0) == 2);
    const auto path = std::filesystem::temp_directory_path() / "ondaviva-bench-snapshot.png";
    for (auto _ : state) {
        if (!writeIndexedPng(path, image).ok()) state.SkipWithError("cannot write the snapshot");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SnapshotGraphScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The text screen the worked example ends on: a title, a paragraph and the
// last question, the rest blank.
void BM_SnapshotTextScreen(benchmark::State& state) {
    NoKeys keys;
    Console console(keys);
    const char* const lines[] = {
        " BORGOLUCE                                                  Ind. ELETTROTECNICO",
        "                   ONDAVIVA",
        "",
        " Il presente programma permette di tracciare il grafico di una grandezza varia-",
        " bile nel tempo con legge sinusoidale. Oltre alla rappresentazione nel tempo, \x8A",
        " fornita anche quella sul piano di Gauss mediante il vettore ruotante.",
        " Inserendo i dati relativi a due variabili, \x8A possibile studiarne le  relazioni",
        " di fase.    Una volta visualizzato il grafico,  per leggerne i valori spostare",
        " il cursore a croce mediante i tasti --->  e  <--- , per abbandonare il grafico",
        " premere il tasto escape (Esc).",
    };
    for (int row = 1; const char* line : lines) {
        console.textbackground(row == 1 ? 4 : 0);
        console.textcolor(row == 1 ? 14 : 7);
        console.gotoxy(1, row++);
        console.write(line);
    }
    console.gotoxy(1, 24);
    console.write(" Vuoi continuare ? (S/N) : N");
    const auto path = std::filesystem::temp_directory_path() / "ondaviva-bench-text-snapshot.png";
    const RowSource rows = textScreenRowSource(console);
    for (auto _ : state) {
        if (!writeIndexedPngRows(path, kTextImageWidth, kTextImageHeight, rows).ok())
            state.SkipWithError("cannot write the snapshot");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SnapshotTextScreen)->Unit(benchmark::kMicrosecond);

void BM_LoadStrokeFont(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StrokeFont::load(ONDAVIVA_HERSHEY_DIR));
}
BENCHMARK(BM_LoadStrokeFont)->Unit(benchmark::kMicrosecond);

void BM_WorkOutGlyphPixels(benchmark::State& state) {
    const auto font = StrokeFont::load(ONDAVIVA_HERSHEY_DIR);
    if (!font) {
        state.SkipWithError("no stroked font");
        return;
    }
    // A glyph's pixels are worked out at its first use: every code is drawn
    // once, 32 to a line (the first graph screen uses about half of them).
    std::vector<std::string> lines(8);
    for (int c = 0; c < 256; ++c) lines[c / 32] += static_cast<char>(c);
    Surface surface;
    for (auto _ : state) {
        const StrokeText text(font->layout(1));
        for (std::size_t i = 0; i < lines.size(); ++i)
            text.draw(surface, {0, static_cast<int>(20 + 40 * i), false}, lines[i], 15);
        benchmark::DoNotOptimize(surface.data());
    }
}
BENCHMARK(BM_WorkOutGlyphPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaviva
