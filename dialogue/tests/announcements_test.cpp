// A whole run as a listener hears it: the screen's news at every wait for a
// key, as the page announces it and the window's voice says it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/main_loop.h"
#include "graph/screen_areas.h"
#include "platform/devices/console.h"
#include "platform/devices/platform.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/speaker.h"
#include "platform/keys/key_script.h"
#include "platform/devices/tests/silent_speaker.h"
#include "platform/keys/script_keyboard.h"
#include "platform/reading/announcement.h"
#include "platform/reading/screen_text.h"
#include "platform/reading/spoken_screen.h"

namespace ondaviva {
namespace {

int areaOf(int x, int y) { return static_cast<int>(screenAreaOf(x, y)); }

// Every announcement of a run of the key script (none held back), the
// screen read as choices say; the voice is told what each graph screen
// shows and watches its cursor, as in the window.
std::vector<std::string> heard(const std::string& script, const ReadingChoices& choices = {}) {
    std::vector<std::string> said;
    {
        ScriptKeyboard keys(parseKeyScript(script).value(), [] {});
        SpeakingKeyboard speaking(keys, [&](std::string t) {
            if (!t.empty()) said.push_back(std::move(t));
        });
        speaking.choose(choices);
        Console console(speaking);
        SoftwareGraphics graphics(console, SoftwareGraphics::Options{});
        NotingGraphics noting(graphics);
        speaking.watch(console, noting, areaOf);
        ondaviva::testing::SilentSpeaker silence;
        Platform platform{console, noting, silence};
        platform.walkWatcher = &speaking;
        platform.graphScreenShown = [&](const ShownSamples& shown) { speaking.graphShown(shown); };
        EXPECT_EQ(runProgram(platform), 0);
    }
    return said;
}

constexpr ReadingChoices kScreenDigits{true, ResponseLevel::Brief};

TEST(Announcements, AWholeRunWithOneSinusoid) {
    const std::vector<std::string> said = heard("3\n1\n10\n314.16\n30\n<Right><Left><Left><Esc>N\n", kScreenDigits);
    ASSERT_GE(said.size(), 20u);
    EXPECT_EQ(said[0].rfind(" ", 0), std::string::npos) << "no leading blank";
    EXPECT_EQ(said[0].substr(0, 9), "BORGOLUCE");
    EXPECT_NE(said[0].find("ONDAVIVA Il presente programma"), std::string::npos);
    const std::string question = "Quante sinusoidi vuoi graficizzare ? (1 o 2) :";
    EXPECT_EQ(said[0].substr(said[0].size() - question.size()), question);
    const std::vector<std::string> entry(said.begin() + 1, said.end() - 6);
    EXPECT_EQ(entry, (std::vector<std::string>{
                         "3", "Risposta rifiutata. " + question, "1",
                         "Valor massimo della sinusoide1 :", "1", "10",
                         "Pulsazione [rad/s] della sinusoide1 :", "3", "31", "314", "314.", "314.1",
                         "314.16", "Argomento iniziale della sinusoide1 in [°] :", "3", "30"}));
    const std::vector<std::string> graph(said.end() - 6, said.end());
    EXPECT_EQ(graph, (std::vector<std::string>{
                         // The figure's summary as it opens.
                         "Una sinusoide: valore massimo 10, frequenza 50 hertz, argomento iniziale 30 gradi.",
                         // Each move: the screen's readouts at the cursor,
                         // also for Left at the first sample, which beeps.
                         "t = 2.00E-04 [s]. y = 5.53E+00", "t = 0.00E+00 [s]. y = 5.00E+00",
                         "t = 0.00E+00 [s]. y = 5.00E+00",
                         // Back on the text screen: only the question.
                         "Vuoi continuare ? (S/N) :", "N"}));
}

TEST(Announcements, NumbersAsSpeechReadsThemAndTheResponsesToMoves) {
    const std::vector<std::string> said = heard("1\n10\n314.16\n30\n<Left><Right><Right><Esc>N\n");
    ASSERT_GE(said.size(), 8u);
    EXPECT_NE(said[0].find("i tasti freccia a destra e freccia a sinistra, per"), std::string::npos) << said[0];
    const std::vector<std::string> graph(said.end() - 6, said.end());
    EXPECT_EQ(graph, (std::vector<std::string>{
                         "Una sinusoide: valore massimo 10, frequenza 50 hertz, argomento iniziale 30 gradi.",
                         "t 0 secondi, y 5; inizio del grafico",
                         "t 0,2 millisecondi, y 5,53; in salita",
                         "t 0,4 millisecondi, y 6,05; in salita",
                         "Vuoi continuare ? (S/N) :", "N"}));
    // The brief level: the values alone.
    const std::vector<std::string> brief =
        heard("1\n10\n314.16\n30\n<Right><Esc>N\n", {false, ResponseLevel::Brief});
    EXPECT_EQ(brief[brief.size() - 3], "t 0,2 millisecondi, y 5,53");
}

TEST(Announcements, EachMoveOnTheTwoSinusoidScreenTellsBothValues) {
    const std::string script = "2\n10\n314.16\n30\n5\n314.16\n-60\n<Right><Esc>N\n";
    const std::vector<std::string> said = heard(script, kScreenDigits);
    ASSERT_GE(said.size(), 4u);
    EXPECT_EQ(said[said.size() - 4],
              "Due sinusoidi alla stessa frequenza, 50 hertz: y1 in anticipo su y2 di 90 gradi.");
    EXPECT_EQ(said[said.size() - 3], "t = 2.00E-04 [s]. y1 = 5.53E+00. y2 =-4.16E+00");
    const std::vector<std::string> spoken = heard(script);
    EXPECT_EQ(spoken[spoken.size() - 3],
              "t 0,2 millisecondi, y1 5,53, y2 meno 4,16; y1 in salita; y2 in salita");
}

}  // namespace
}  // namespace ondaviva
