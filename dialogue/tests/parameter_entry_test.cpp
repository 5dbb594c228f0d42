#include "dialogue/parameter_entry.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/devices/console.h"
#include "platform/devices/program_exit.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

// Types the given lines, each ended by Enter. When they run out the entry
// is still asking: the test ends it with an exception instead of hanging.
class TypedLines final : public Keyboard {
public:
    struct OutOfKeys {};

    explicit TypedLines(const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            for (char c : toCp437(line))
                keys_.push_back(KeyEvent::character(static_cast<std::uint8_t>(c)));
            keys_.push_back(KeyEvent::character(13));
        }
    }
    KeyEvent waitKey() override {
        if (keys_.empty()) throw OutOfKeys{};
        KeyEvent k = keys_.front();
        keys_.pop_front();
        return k;
    }
    bool breakPending() override { return false; }
    void flush() override { keys_.clear(); }
    bool allTyped() const { return keys_.empty(); }

private:
    std::deque<KeyEvent> keys_;
};

const std::string kChoice = "Quante sinusoidi vuoi graficizzare ? (1 o 2) : ";
const std::string kPeak1 = "Valor massimo della sinusoide1 : ";
const std::string kOmega1 = "Pulsazione [rad/s] della sinusoide1 : ";
const std::string kAlpha1 = "Argomento iniziale della sinusoide1 in [°] : ";
const std::string kPeak2 = "Valor massimo della sinusoide2 : ";
const std::string kOmega2 = "Pulsazione [rad/s] della sinusoide2 : ";
const std::string kAlpha2 = "Argomento iniziale della sinusoide2 in [°] : ";

// The entry on the body window the title screen leaves: rows 2-25, white on
// blue; body row r is screen row r + 1.
struct Entry {
    explicit Entry(const std::vector<std::string>& lines) : keys(lines), console(keys) {
        console.window(1, 2, 80, 25);
        console.textbackground(1);
        console.textcolor(15);
        console.clrscr();
        state.sampleCount = 201;
        state.sinusoid2 = {-1, -2, -3};  // what an earlier pass may have left
    }
    void run(const RefusalListener& refused = {}, const bool* decimalComma = nullptr) {
        enterParameters(console, state, refused, decimalComma);
    }

    // Body row as UTF-8 text, trailing blanks dropped.
    std::string row(int bodyRow) const {
        std::string text;
        for (int col = 1; col <= 80; ++col)
            text += static_cast<char>(console.cell(col, bodyRow + 1).ch);
        text.erase(text.find_last_not_of(' ') + 1);
        return fromCp437(text);
    }

    TypedLines keys;
    Console console;
    ProgramState state;
};

TEST(ParameterEntry, OneSinusoidAsksFourQuestionsOnTheirRows) {
    Entry e({"1", "10", "314.16", "30"});
    e.run();
    EXPECT_TRUE(e.keys.allTyped());
    EXPECT_EQ(e.state.plotChoice, PlotChoice::OneSinusoid);
    EXPECT_EQ(e.state.sinusoid1.peak, 10);
    EXPECT_EQ(e.state.sinusoid1.omega, 314.16);
    EXPECT_EQ(e.state.sinusoid1.alpha, 30);
    EXPECT_EQ(e.state.sinusoid2.peak, -1);  // not written for one sinusoid

    EXPECT_EQ(e.row(12), " " + kChoice + "1");
    EXPECT_EQ(e.row(13), "");
    EXPECT_EQ(e.row(14), " " + kPeak1 + "10");
    EXPECT_EQ(e.row(15), " " + kOmega1 + "314.16");
    EXPECT_EQ(e.row(16), " " + kAlpha1 + "30");
    for (int r = 17; r <= 24; ++r) EXPECT_EQ(e.row(r), "") << r;
    // The cursor stands at the start of the row below the last answer.
    EXPECT_EQ(e.console.wherex(), 1);
    EXPECT_EQ(e.console.wherey(), 17);
}

TEST(ParameterEntry, QuestionsAreWhiteAndAnswersYellowOnBlue) {
    Entry e({"1", "10", "314.16", "30"});
    e.run();
    const int screenRow = 15;  // body row 14: the peak
    const int answerColumn = 2 + static_cast<int>(kPeak1.size());
    EXPECT_EQ(e.console.cell(2, screenRow).fg, 15);
    EXPECT_EQ(e.console.cell(answerColumn - 1, screenRow).fg, 15);
    EXPECT_EQ(e.console.cell(answerColumn, screenRow).fg, 14);
    EXPECT_EQ(e.console.cell(answerColumn, screenRow).ch, '1');
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(e.console.cell(col, screenRow).bg, 1);
    // "[°]" is shown as the CP437 degree sign.
    EXPECT_EQ(e.console.cell(2 + static_cast<int>(kAlpha1.find("°")), 17).ch, 248);
}

TEST(ParameterEntry, TwoSinusoidsAskSevenQuestions) {
    Entry e({"2", "1", "100", "0", "3", "400", "-90"});
    e.run();
    EXPECT_TRUE(e.keys.allTyped());
    EXPECT_EQ(e.state.plotChoice, PlotChoice::TwoSinusoids);
    EXPECT_EQ(e.state.sinusoid2.peak, 3);
    EXPECT_EQ(e.state.sinusoid2.omega, 400);
    EXPECT_EQ(e.state.sinusoid2.alpha, -90);
    EXPECT_EQ(e.row(17), "");
    EXPECT_EQ(e.row(18), " " + kPeak2 + "3");
    EXPECT_EQ(e.row(19), " " + kOmega2 + "400");
    EXPECT_EQ(e.row(20), " " + kAlpha2 + "-90");
}

TEST(ParameterEntry, ChoiceRule) {
    const struct {
        const char* line;
        PlotChoice choice;  // None: refused
    } cases[] = {
        {"1", PlotChoice::OneSinusoid}, {"2", PlotChoice::TwoSinusoids},
        {"1a", PlotChoice::OneSinusoid}, {"2abc", PlotChoice::TwoSinusoids},
        {"12", PlotChoice::None}, {"21", PlotChoice::None}, {"3", PlotChoice::None},
        {"a", PlotChoice::None}, {"1A", PlotChoice::None}, {"1 ", PlotChoice::None},
        {" 1", PlotChoice::None}, {"", PlotChoice::None}, {"2b", PlotChoice::None},
        {"0a", PlotChoice::None},
    };
    for (const auto& c : cases) {
        // A refused choice is followed by "1", accepted at the second try.
        Entry e({c.line, "1", "5", "5", "5", "5", "5", "5"});
        e.run();
        const bool refused = c.choice == PlotChoice::None;
        EXPECT_EQ(e.state.plotChoice, refused ? PlotChoice::OneSinusoid : c.choice)
            << '"' << c.line << '"';
        std::string shown = refused ? "1" : c.line;
        EXPECT_EQ(e.row(12), " " + kChoice + shown) << '"' << c.line << '"';
        EXPECT_EQ(e.row(13), "") << '"' << c.line << '"';
    }
}

TEST(ParameterEntry, NumericAnswersAreRefusedUntilValid) {
    // Every question first gets refused answers, then a good one.
    Entry e({"2",   "0",     "-5",  "2,5",    "abc", "", "5 ", "1e39", " 2.5",  // peak 1
             "0",   "-1",    "x",   "314.16",                                   // omega 1
             "",    "30°",   "720",                                             // alpha 1
             "-0",  "1e-40", "1e3",  // peak 2: -0 and 1e-40 read as 0
             "0",   ".5",            // omega 2
             "--1", "-1.5E2"});      // alpha 2
    e.run();
    EXPECT_TRUE(e.keys.allTyped());
    EXPECT_EQ(e.state.sinusoid1.peak, 2.5);
    EXPECT_EQ(e.state.sinusoid1.omega, 314.16);
    EXPECT_EQ(e.state.sinusoid1.alpha, 720);  // not reduced to one turn
    EXPECT_EQ(e.state.sinusoid2.peak, 1000);
    EXPECT_EQ(e.state.sinusoid2.omega, 0.5);
    EXPECT_EQ(e.state.sinusoid2.alpha, -150);
    EXPECT_EQ(e.row(12), " " + kChoice + "2");
    EXPECT_EQ(e.row(14), " " + kPeak1 + " 2.5");
    EXPECT_EQ(e.row(15), " " + kOmega1 + "314.16");
    EXPECT_EQ(e.row(16), " " + kAlpha1 + "720");
    EXPECT_EQ(e.row(18), " " + kPeak2 + "1e3");
    EXPECT_EQ(e.row(19), " " + kOmega2 + ".5");
    EXPECT_EQ(e.row(20), " " + kAlpha2 + "-1.5E2");
    EXPECT_EQ(e.row(21), "");
}

TEST(ParameterEntry, RefusedAnswerLeavesNothingOnItsRow) {
    // Still asking the angular frequency again after a refused answer.
    Entry e({"1", "10", "abcdefghijklmnopqrstuvwxyz"});
    EXPECT_THROW(e.run(), TypedLines::OutOfKeys);
    EXPECT_EQ(e.row(14), " " + kPeak1 + "10");
    EXPECT_EQ(e.row(15) + " ", " " + kOmega1);  // the row holds the question alone
    EXPECT_EQ(e.row(16), "");
    EXPECT_EQ(e.console.cursorRow(), 16);  // screen row of body row 15
    EXPECT_EQ(e.console.wherex(), 2 + static_cast<int>(kOmega1.size()));
}

TEST(ParameterEntry, RefusedAnswerThatWrappedIsClearedOnEveryRowItReached) {
    // 126 characters (the most a line takes) wrap over three rows.
    const std::string longAnswer(126, '9');
    Entry e({"1", longAnswer, "7", "1", "0"});
    e.run();
    EXPECT_EQ(e.state.sinusoid1.peak, 7);
    EXPECT_EQ(e.row(14), " " + kPeak1 + "7");
    EXPECT_EQ(e.row(15), " " + kOmega1 + "1");
    EXPECT_EQ(e.row(16), " " + kAlpha1 + "0");
    for (int r = 17; r <= 24; ++r) EXPECT_EQ(e.row(r), "") << r;
}

TEST(ParameterEntry, RefusesAnswersThatWouldMakeThePlotUndrawable) {
    // Sinusoid 2 at fifty times the angular frequency, initial argument 0:
    // its samples all lie near zero, so its peak of 1000 cannot be drawn on
    // the scale of sinusoid 1. At 90 degrees its samples reach the peak.
    Entry e({"2", "1", "1", "0", "1000", "50", "0", "90"});
    e.run();
    EXPECT_TRUE(e.keys.allTyped());
    EXPECT_EQ(e.state.sinusoid2.alpha, 90);
    EXPECT_EQ(e.row(20), " " + kAlpha2 + "90");

    // The other way round, no initial argument could help: the angular
    // frequency of sinusoid 2 is refused.
    Entry f({"2", "1000", "50", "0", "1", "1", "1.5", "0"});
    f.run();
    EXPECT_TRUE(f.keys.allTyped());
    EXPECT_EQ(f.state.sinusoid2.omega, 1.5);
    EXPECT_EQ(f.row(19), " " + kOmega2 + "1.5");
}

TEST(ParameterEntry, ExtremeButOrdinaryValuesAreAccepted) {
    Entry e({"2", "1.7014118346E38", "1e-30", "-1.7e38", "2.9387358771E-39", "1E30", "1e-38"});
    e.run();
    EXPECT_TRUE(e.keys.allTyped());
    EXPECT_EQ(e.state.sinusoid1.peak, 1.7014118346e38);
    EXPECT_EQ(e.state.sinusoid2.omega, 1e30);
}

TEST(ParameterEntry, CtrlBreakEndsTheDialogue) {
    struct BreakKeys final : Keyboard {
        KeyEvent waitKey() override { return KeyEvent::ctrlBreak(); }
        bool breakPending() override { return false; }
        void flush() override {}
    } keys;
    Console console(keys);
    ProgramState state;
    state.sampleCount = 201;
    try {
        enterParameters(console, state);
        FAIL() << "the entry returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 255);
    }
}

// What the entry says of a refused answer (to a listener) and what
// checkAnswers says of the same lines agree, for both plots, every kind of
// refusal and answers at the ends of the range.
TEST(ParameterEntry, RefusalsAreToldWithTheirReasonAndCheckedAlikeWithoutTheScreen) {
    struct Case {
        std::vector<std::string> lines;
        int question;  // -1: every line taken
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{"3"}, 0, "si risponde 1 o 2"},
        {{"1", "2,5"}, 1, "i decimali si scrivono con il punto, come in 3.14"},
        {{"1", "5 "}, 1, "dopo il numero c'è altro, anche solo uno spazio"},
        {{"1", "10", "314.16", "30°"}, 3, "dopo il numero c'è altro, anche solo uno spazio"},
        {{"1", "  "}, 1, "manca il numero"},
        {{"1", "1e39"}, 1, "il numero è troppo grande (al massimo 1.7014118346E38)"},
        {{"1", "abc"}, 1, "non è un numero (si scrive per esempio 10, -2.5 o 1e3)"},
        {{"1", "10", "-1e-40"}, 2, "deve essere maggiore di 0"},
        {{"2", "1", "1", "0", "1000", "50", "0"}, 6, "con questo valore il grafico non si può disegnare"},
        {{"2", "1000", "50", "0", "1", "1"}, 5, "con questo valore il grafico non si può disegnare"},
        {{"2", "10", "314.16", "30", "5", "314.16", "-60"}, -1, ""},
        {{"2", "1.7014118346E38", "1e-30", "-1.7e38", "2.9387358771E-39", "1E30", "1e-38"}, -1, ""},
        {{"1a", "10", "314.16"}, -1, ""},  // the rest not yet typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        Entry e(c.lines);
        std::vector<std::string> heard;
        try {
            e.run([&heard](const char* reason) { heard.emplace_back(reason); });
        } catch (const TypedLines::OutOfKeys&) {
            // asking again after the refusal, or the next question
        }
        ProgramState checked;
        checked.sampleCount = 201;
        const auto refusal = checkAnswers(c.lines, checked);
        if (c.question < 0) {
            EXPECT_TRUE(heard.empty());
            ASSERT_FALSE(refusal);
            EXPECT_EQ(checked.plotChoice, e.state.plotChoice);
            EXPECT_EQ(checked.sinusoid1.omega, e.state.sinusoid1.omega);
            if (c.lines.size() == 7) {
                EXPECT_EQ(checked.sinusoid2.alpha, e.state.sinusoid2.alpha);
            }
        } else {
            EXPECT_EQ(heard, std::vector<std::string>{c.reason});
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->question, c.question);
            EXPECT_EQ(std::string(refusal->reason), c.reason);
        }
    }
}

// With the decimal comma chosen, a comma typed in a number is its decimal
// point, on the screen as typed; every other refusal stays, and without the
// choice the comma is refused as ever (the entry and checkAnswers alike).
TEST(ParameterEntry, TheDecimalCommaChoiceTakesACommaAsThePoint) {
    const bool on = true, off = false;
    Entry e({"2", "2,5", "314,16", "-30,5", "1,2,3", "1, 5", "5,", "314,16", ",5"});
    std::vector<std::string> heard;
    try {
        e.run([&heard](const char* reason) { heard.emplace_back(reason); }, &on);
    } catch (const TypedLines::OutOfKeys&) {
    }
    EXPECT_EQ(e.state.sinusoid1.peak, 2.5);
    EXPECT_EQ(e.state.sinusoid1.omega, 314.16);
    EXPECT_EQ(e.state.sinusoid1.alpha, -30.5);
    EXPECT_TRUE(e.keys.allTyped());
    EXPECT_EQ(e.state.sinusoid2.peak, 5.0);  // "5," is 5.
    EXPECT_EQ(e.state.sinusoid2.alpha, 0.5);
    EXPECT_EQ(e.row(14), " " + kPeak1 + "2,5");  // shown as typed
    EXPECT_EQ(heard, (std::vector<std::string>{"dopo il numero c'è altro, anche solo uno spazio",
                                               "dopo il numero c'è altro, anche solo uno spazio"}));

    ProgramState checked;
    checked.sampleCount = 201;
    const std::vector<std::string> lines{"1", "2,5", "314,16", "30"};
    EXPECT_FALSE(checkAnswers(lines, checked, true));
    EXPECT_EQ(checked.sinusoid1.omega, 314.16);
    const auto refused = checkAnswers(lines, checked, false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(std::string(refused->reason), "i decimali si scrivono con il punto, come in 3.14");

    Entry without({"1", "2,5"});
    std::vector<std::string> told;
    try {
        without.run([&told](const char* reason) { told.emplace_back(reason); }, &off);
    } catch (const TypedLines::OutOfKeys&) {
    }
    EXPECT_EQ(told, std::vector<std::string>{"i decimali si scrivono con il punto, come in 3.14"});
}

}  // namespace
}  // namespace ondaviva
