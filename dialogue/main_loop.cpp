#include "dialogue/main_loop.h"

#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/parameter_entry.h"
#include "dialogue/text_relabel.h"
#include "dialogue/title_screen.h"
#include "graph/screen_layout.h"
#include "model/program_state.h"
#include "model/sample_table.h"
#include "platform/devices/program_exit.h"
#include "platform/devices/theme.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"
#include "platform/text/utf8.h"
#include "single_signal/single_signal_screen.h"
#include "two_signal/two_signal_screen.h"

namespace ondaviva {
namespace {

constexpr int kAnswerColour = 14;  // the answer is echoed in yellow
constexpr int kQuestionColumn = 2;
constexpr int kQuestionRow = kContinueScreenRow - 1;  // body row 24 = screen row 25
constexpr const char* kQuestion = "Vuoi continuare ? (S/N) : ";
constexpr std::uint8_t kEmptyAnswer = 13;  // Enter alone

// The captions each graph screen is given: panel title, time axis, value axis.
struct Captions {
    const char* title;
    const char* timeAxis;
    const char* valueAxis;
};
constexpr Captions kSingleCaptions{"y = ƒ(t)", "t [s]", "y"};
// The two-sinusoid screen's title names the curves as the theme draws them.
constexpr Captions kTwoCaptions{nullptr, "t [s]", "y1,y2"};

GraphCaptions captionsOf(const Captions& c) {
    const char* title = c.title ? c.title : twoSinusoidLegend(currentTheme());
    return {trCp437(title), trCp437(c.timeAxis), trCp437(c.valueAxis)};
}

// The columns right of the plot's frame, to the surface's edge.
constexpr int kCaptionMargin = 10;

// What the graph screen about to open shows, for whoever keeps it.
ShownSamples shownSamples(const ProgramState& s) {
    const SampleTable& table = s.sampleTable;
    const int n = s.sampleCount;
    auto sinusoid = [](const SinusoidSpec& given) {
        return ShownSinusoid{given.peak, given.omega, given.alpha};
    };
    ShownSamples shown;
    shown.t = firstSamples(table.t, n);
    shown.sinusoids.push_back(sinusoid(s.sinusoid1));
    shown.y.push_back(firstSamples(table.y1, n));
    const bool two = s.plotChoice == PlotChoice::TwoSinusoids;
    if (two) {
        shown.sinusoids.push_back(sinusoid(s.sinusoid2));
        shown.y.push_back(firstSamples(table.y2, n));
    }
    // The panels, the whole screen between them: the plot with its
    // captions, the angles (the vectors' tips on their loci), the Gauss
    // plane and the readouts.
    using namespace layout;
    shown.panels = {{"time-panel", kAngleClearRight + 1, 0, kTimeRight + kCaptionMargin, kReadoutTop - 1},
                    {"angle-panel", 0, 0, kAngleClearRight, kAngleClearBottom},
                    {"gauss-plane", 0, kAngleClearBottom + 1, kReadoutLeft - 1, kGaussBottom},
                    {"readouts", kReadoutLeft, kReadoutTop, kTimeRight + kCaptionMargin, kGaussBottom}};
    shown.curves = {{two ? "y1" : "y", kYellow, "time-panel"}};
    if (two) shown.curves.push_back({"y2", kLightBlue, "time-panel"});
    return shown;
}

void showGraphScreen(Platform& platform, const ProgramState& s) {
    const SampleTable& table = s.sampleTable;
    const int n = s.sampleCount;
    if (platform.graphScreenShown && s.plotChoice != PlotChoice::None)
        platform.graphScreenShown(shownSamples(s));
    switch (s.plotChoice) {
        case PlotChoice::OneSinusoid:
            showSingleSignalScreen(platform, s.sinusoid1,
                                   {firstSamples(table.t, n), firstSamples(table.y1, n), n},
                                   captionsOf(kSingleCaptions));
            break;
        case PlotChoice::TwoSinusoids:
            showTwoSignalScreen(platform, s.sinusoid1, s.sinusoid2,
                                {firstSamples(table.t, n), firstSamples(table.y1, n),
                                 firstSamples(table.y2, n), n},
                                captionsOf(kTwoCaptions));
            break;
        case PlotChoice::None:
            break;
    }
}

// The continue question; true when the answer begins with N or n, or with the
// first letter of the language's word for no (Albanian "Jo", Ukrainian "Ні").
bool answerIsNo(Console& console) {
    console.gotoxy(kQuestionColumn, kQuestionRow);
    console.write(trCp437(kQuestion));
    console.textcolor(kAnswerColour);
    const std::string line = console.readln();
    const std::uint8_t first = line.empty() ? kEmptyAnswer : static_cast<std::uint8_t>(line[0]);
    const char32_t answer = upperCase(cp437ToUnicode(first));
    if (answer == U'N') return true;
    std::size_t pos = 0;
    const auto no = decodeUtf8(wordForNo(), pos);
    return no && answer == upperCase(*no);
}

void runPass(Platform& platform, ProgramState& state) {
    platform.console.clrscr();
    showTitleScreen(platform.console);
    enterParameters(platform.console, state, platform.answerRefused, platform.decimalComma);
    buildSampleTable(state);
    showGraphScreen(platform, state);
    showTitleScreen(platform.console);
}

// While the text screen is on show, a change of language (the page's menu)
// writes its texts again in place: header, description, questions asked.
struct TextScreenRelabel final : LanguageListener {
    explicit TextScreenRelabel(Console& c) : console(c) {}
    void languageChanged() override {
        std::vector<PlacedText> texts = titleScreenTexts();
        const std::vector<PlacedText> entry = entryTexts();
        texts.insert(texts.end(), entry.begin(), entry.end());
        texts.push_back({kQuestionRow + 1, kQuestionColumn, kQuestion});
        relabelTextScreen(console, texts);
    }
    Console& console;
};

}  // namespace

int runProgram(Platform& platform) {
    TextScreenRelabel relabel(platform.console);
    ProgramState state;
    state.sampleCount = kPassSampleCount;
    try {
        do {
            runPass(platform, state);
        } while (!answerIsNo(platform.console));
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
    return 0;
}

}  // namespace ondaviva
