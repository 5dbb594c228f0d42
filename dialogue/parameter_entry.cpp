// The entry dialogue. Every question is asked on its own body row; a refused
// answer clears the row and asks again, without a message, so the screen
// only ever shows the questions and the accepted answers.
#include "dialogue/parameter_entry.h"

#include <algorithm>
#include <span>
#include <string>

#include "dialogue/plot_guard.h"
#include "model/numeric_text.h"
#include "model/program_state.h"
#include "platform/devices/console.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"

namespace ondaviva {

namespace {

constexpr int kQuestionColour = 15;  // white
constexpr int kAnswerColour = 14;    // yellow, the echo of the answer
constexpr int kQuestionColumn = 2;

constexpr int kChoiceRow = 12;
constexpr const char* kChoiceText = "Quante sinusoidi vuoi graficizzare ? (1 o 2) : ";

// Whether the sinusoid being entered, with the new answer in it, can still
// be drawn (see plot_guard.h); the answer is refused otherwise.
using PlotCheck = bool (*)(const ProgramState& state, const SinusoidSpec& candidate);

bool firstSinusoidPlots(const ProgramState& state, const SinusoidSpec& candidate) {
    return sinusoid1Plots(candidate, state.sampleCount);
}
bool secondFrequencyLeavesAWay(const ProgramState& state, const SinusoidSpec& candidate) {
    return secondFrequencyPlots(state.sinusoid1, candidate, state.sampleCount);
}
bool pairPlots(const ProgramState& state, const SinusoidSpec& candidate) {
    return sinusoidPairPlots(state.sinusoid1, candidate, state.sampleCount);
}

struct NumericQuestion {
    int row;           // body row
    const char* text;  // UTF-8; shown in CP437
    double SinusoidSpec::*field;
    bool mustBePositive;
    PlotCheck plots;  // nullptr: the value alone decides
};

constexpr NumericQuestion kSinusoid1Questions[] = {
    {14, "Valor massimo della sinusoide1 : ", &SinusoidSpec::peak, true, nullptr},
    {15, "Pulsazione [rad/s] della sinusoide1 : ", &SinusoidSpec::omega, true, nullptr},
    {16, "Argomento iniziale della sinusoide1 in [°] : ", &SinusoidSpec::alpha, false,
     firstSinusoidPlots},
};

constexpr NumericQuestion kSinusoid2Questions[] = {
    {18, "Valor massimo della sinusoide2 : ", &SinusoidSpec::peak, true, nullptr},
    {19, "Pulsazione [rad/s] della sinusoide2 : ", &SinusoidSpec::omega, true,
     secondFrequencyLeavesAWay},
    {20, "Argomento iniziale della sinusoide2 in [°] : ", &SinusoidSpec::alpha, false, pairPlots},
};

// One question on its row. A long answer's echo wraps onto the rows below;
// when such an answer is refused, those rows are deleted too before the
// question is asked again, so nothing of the refused attempt stays.
class RowQuestion {
public:
    RowQuestion(Console& console, int row, const char* text)
        : console_(console), row_(row), text_(text) {}

    std::string ask() {
        console_.textcolor(kQuestionColour);
        console_.gotoxy(kQuestionColumn, row_);
        for (int i = 0; i < rowsUsed_; ++i) console_.delline();
        console_.write(trCp437(text_));  // in the language on show at each asking
        console_.textcolor(kAnswerColour);
        std::string line = console_.readln();
        // The line end left the cursor on the row after the last echoed one.
        rowsUsed_ = std::max(1, console_.wherey() - row_);
        return line;
    }

private:
    Console& console_;
    int row_;
    const char* text_;  // UTF-8, the Italian as written here
    int rowsUsed_ = 1;  // rows to clear before asking: the question's own at first
};

// The first two characters typed, followed by "a", cut to two characters,
// choose: "1a" one sinusoid, "2a" two ("1", "1a..." alike); anything else
// chooses nothing.
PlotChoice choiceOf(const std::string& line) {
    const std::string code = (line.substr(0, 2) + "a").substr(0, 2);
    if (code == "1a") return PlotChoice::OneSinusoid;
    if (code == "2a") return PlotChoice::TwoSinusoids;
    return PlotChoice::None;
}

void askChoice(Console& console, ProgramState& state) {
    RowQuestion question(console, kChoiceRow, kChoiceText);
    do {
        state.plotChoice = choiceOf(question.ask());
    } while (state.plotChoice == PlotChoice::None);
}

bool accepts(const NumericQuestion& q, const ParsedReal& answer, const ProgramState& state,
             const SinusoidSpec& candidate) {
    if (answer.position != 0) return false;
    if (q.mustBePositive && !(answer.value > 0)) return false;
    return q.plots == nullptr || q.plots(state, candidate);
}

void askNumbers(Console& console, ProgramState& state, SinusoidSpec& sinusoid,
                std::span<const NumericQuestion> questions) {
    for (const NumericQuestion& q : questions) {
        RowQuestion question(console, q.row, q.text);
        for (;;) {
            ParsedReal answer = parseReal(question.ask());
            SinusoidSpec candidate = sinusoid;
            candidate.*q.field = answer.value;
            if (accepts(q, answer, state, candidate)) {
                sinusoid.*q.field = answer.value;
                break;
            }
        }
    }
}

}  // namespace

std::vector<PlacedText> entryTexts() {
    constexpr int kBodyTop = 2;  // body row r is screen row r + 1
    std::vector<PlacedText> out{{kChoiceRow + kBodyTop - 1, kQuestionColumn, kChoiceText}};
    for (const auto* questions : {&kSinusoid1Questions, &kSinusoid2Questions})
        for (const NumericQuestion& q : *questions)
            out.push_back({q.row + kBodyTop - 1, kQuestionColumn, q.text});
    return out;
}

void enterParameters(Console& console, ProgramState& state) {
    askChoice(console, state);
    askNumbers(console, state, state.sinusoid1, kSinusoid1Questions);
    if (state.plotChoice == PlotChoice::TwoSinusoids)
        askNumbers(console, state, state.sinusoid2, kSinusoid2Questions);
}

}  // namespace ondaviva
