// The entry dialogue. Every question is asked on its own body row; a refused
// answer clears the row and asks again, without a message, so the screen
// only ever shows the questions and the accepted answers.
#include "dialogue/parameter_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "dialogue/plot_guard.h"
#include "model/numeric_text.h"
#include "model/program_state.h"
#include "model/real_range.h"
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

// Why an answer is refused, for a listener; the screen says none of it.
constexpr const char* kNotOneOrTwo = "si risponde 1 o 2";
constexpr const char* kNoNumber = "manca il numero";
constexpr const char* kDecimalComma = "i decimali si scrivono con il punto, come in 3.14";
constexpr const char* kTextAfterNumber = "dopo il numero c'è altro, anche solo uno spazio";
constexpr const char* kTooLarge = "il numero è troppo grande (al massimo 1.7014118346E38)";
constexpr const char* kNotANumber = "non è un numero (si scrive per esempio 10, -2.5 o 1e3)";
constexpr const char* kNotPositive = "deve essere maggiore di 0";
constexpr const char* kNotDrawable = "con questo valore il grafico non si può disegnare";

// Why parseReal refused line (its fault at position, from 1): the likeliest
// slip first.
const char* whyNotANumber(const std::string& line, std::size_t position) {
    if (line.find_first_not_of(' ') == std::string::npos) return kNoNumber;
    const std::size_t at = position - 1;
    if (at < line.size() && line[at] == ',') {
        std::string pointed = line;
        pointed[at] = '.';
        if (parseReal(pointed).position == 0) return kDecimalComma;
    }
    if (at > 0 && at <= line.size() && parseReal(line.substr(0, at)).position == 0)
        return kTextAfterNumber;
    // A number, but beyond the range the program reads.
    const char* begin = line.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end != begin && *end == '\0' && std::fabs(value) > kLargestReal) return kTooLarge;
    return kNotANumber;
}

// The answer as the number reader takes it: with the decimal comma chosen,
// each comma typed as a point.
std::string asRead(std::string line, bool decimalComma) {
    if (decimalComma) std::replace(line.begin(), line.end(), ',', '.');
    return line;
}

// The value of line at question q and why it is refused (nullptr: taken).
const char* refusalOf(const NumericQuestion& q, const std::string& typed, const ProgramState& state,
                      SinusoidSpec& candidate, bool decimalComma) {
    const std::string line = asRead(typed, decimalComma);
    const ParsedReal answer = parseReal(line);
    if (answer.position != 0) return whyNotANumber(line, static_cast<std::size_t>(answer.position));
    candidate.*q.field = answer.value;
    if (q.mustBePositive && !(answer.value > 0)) return kNotPositive;
    if (q.plots != nullptr && !q.plots(state, candidate)) return kNotDrawable;
    return nullptr;
}

void tell(const RefusalListener& refused, const char* reason) {
    if (refused) refused(reason);
}

void askChoice(Console& console, ProgramState& state, const RefusalListener& refused) {
    RowQuestion question(console, kChoiceRow, kChoiceText);
    for (;;) {
        state.plotChoice = choiceOf(question.ask());
        if (state.plotChoice != PlotChoice::None) return;
        tell(refused, kNotOneOrTwo);
    }
}

void askNumbers(Console& console, ProgramState& state, SinusoidSpec& sinusoid,
                std::span<const NumericQuestion> questions, const RefusalListener& refused,
                const bool* decimalComma) {
    for (const NumericQuestion& q : questions) {
        RowQuestion question(console, q.row, q.text);
        for (;;) {
            SinusoidSpec candidate = sinusoid;
            const std::string line = question.ask();
            const char* reason = refusalOf(q, line, state, candidate, decimalComma && *decimalComma);
            if (!reason) {
                sinusoid = candidate;
                break;
            }
            tell(refused, reason);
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

void enterParameters(Console& console, ProgramState& state, const RefusalListener& refused,
                     const bool* decimalComma) {
    askChoice(console, state, refused);
    askNumbers(console, state, state.sinusoid1, kSinusoid1Questions, refused, decimalComma);
    if (state.plotChoice == PlotChoice::TwoSinusoids)
        askNumbers(console, state, state.sinusoid2, kSinusoid2Questions, refused, decimalComma);
}

std::optional<EntryRefusal> checkAnswers(std::span<const std::string> lines, ProgramState& state,
                                         bool decimalComma) {
    if (lines.empty()) return std::nullopt;
    state.plotChoice = choiceOf(lines[0]);
    if (state.plotChoice == PlotChoice::None) return EntryRefusal{0, kNotOneOrTwo};
    int question = 1;
    auto check = [&](SinusoidSpec& sinusoid, std::span<const NumericQuestion> questions) {
        for (const NumericQuestion& q : questions) {
            if (static_cast<std::size_t>(question) >= lines.size()) return std::optional<EntryRefusal>();
            // The line as the entry reads it: in code page 437, at most what
            // one line takes.
            const std::string line =
                toCp437(lines[static_cast<std::size_t>(question)]).substr(0, Console::kLineLimit);
            SinusoidSpec candidate = sinusoid;
            if (const char* reason = refusalOf(q, line, state, candidate, decimalComma))
                return std::optional<EntryRefusal>(EntryRefusal{question, reason});
            sinusoid = candidate;
            ++question;
        }
        return std::optional<EntryRefusal>();
    };
    if (auto refusal = check(state.sinusoid1, kSinusoid1Questions)) return refusal;
    if (state.plotChoice == PlotChoice::TwoSinusoids) return check(state.sinusoid2, kSinusoid2Questions);
    return std::nullopt;
}

}  // namespace ondaviva
