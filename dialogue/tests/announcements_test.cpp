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
#include "platform/keys/script_keyboard.h"
#include "platform/reading/screen_text.h"
#include "platform/reading/spoken_screen.h"

namespace ondaviva {
namespace {

class Silence final : public Speaker {
public:
    void sound(int) override {}
    void nosound() override {}
    void delay(int) override {}
};

int areaOf(int x, int y) { return static_cast<int>(screenAreaOf(x, y)); }

// Every announcement of a run of the key script (none held back).
std::vector<std::string> heard(const std::string& script) {
    std::vector<std::string> said;
    {
        ScriptKeyboard keys(parseKeyScript(script).value(), [] {});
        SpeakingKeyboard speaking(keys, [&](std::string t) {
            if (!t.empty()) said.push_back(std::move(t));
        });
        Console console(speaking);
        SoftwareGraphics graphics(console, SoftwareGraphics::Options{});
        NotingGraphics noting(graphics);
        speaking.watch(console, noting, areaOf);
        Silence silence;
        Platform platform{console, noting, silence};
        EXPECT_EQ(runProgram(platform), 0);
    }
    return said;
}

TEST(Announcements, AWholeRunWithOneSinusoid) {
    const std::vector<std::string> said = heard("3\n1\n10\n314.16\n30\n<Right><Left><Left><Esc>N\n");
    ASSERT_GE(said.size(), 20u);
    EXPECT_EQ(said[0].rfind(" ", 0), std::string::npos) << "no leading blank";
    EXPECT_EQ(said[0].substr(0, 9), "BORGOLUCE");
    EXPECT_NE(said[0].find("ONDAVIVA Il presente programma"), std::string::npos);
    const std::string question = "Quante sinusoidi vuoi graficizzare ? (1 o 2) :";
    EXPECT_EQ(said[0].substr(said[0].size() - question.size()), question);
    const std::vector<std::string> entry(said.begin() + 1, said.end() - 5);
    EXPECT_EQ(entry, (std::vector<std::string>{
                         "3", "Risposta rifiutata. " + question, "1",
                         "Valor massimo della sinusoide1 :", "1", "10",
                         "Pulsazione [rad/s] della sinusoide1 :", "3", "31", "314", "314.", "314.1",
                         "314.16", "Argomento iniziale della sinusoide1 in [°] :", "3", "30"}));
    const std::vector<std::string> graph(said.end() - 5, said.end());
    EXPECT_EQ(graph, (std::vector<std::string>{
                         // The figure whole as it opens: captions and scales,
                         // the Gauss plane, the readouts.
                         "y = ƒ(t). y, (scala 1: 5.000E-01). t [s], (scala 1: 1.000E-03). immag. "
                         "Ω. reale. t = 0.00E+00 [s]. y = 5.00E+00. Ω = 3.14E+02 [rad/s]. "
                         "α = 3.00E+01°. Rappresentazione istantanea :. "
                         "y(t) = 1.00E+01* sin( 3.14E+02*t + 3.00E+01°). "
                         "Rappres. vettoriale sul piano di Gauss :. Y = ( 6.12E+00) + j*( 3.54E+00). "
                         "  = ( 7.07E+00  3.00E+01° )",
                         // Each move: the readouts it changed.
                         // Left at the first sample moves nothing: nothing is told.
                         "t = 2.00E-04 [s]. y = 5.53E+00", "t = 0.00E+00 [s]. y = 5.00E+00",
                         // Back on the text screen: only the question.
                         "Vuoi continuare ? (S/N) :", "N"}));
}

TEST(Announcements, EachMoveOnTheTwoSinusoidScreenTellsBothValues) {
    const std::vector<std::string> said =
        heard("2\n10\n314.16\n30\n5\n314.16\n-60\n<Right><Esc>N\n");
    ASSERT_GE(said.size(), 4u);
    const std::string& opened = said[said.size() - 4];
    for (const char* caption : {"y1(gialla) , y2(blue)", "Ω1,Ω2", "Ω1 = 3.14E+02 [rad/s]", "α2 =-6.00E+01°",
                                "y2(t)= 5.00E+00* sin( 3.14E+02*t +-6.00E+01°)",
                                "Y2 = ( 1.77E+00) + j*(-3.06E+00)"})
        EXPECT_NE(opened.find(caption), std::string::npos) << caption;
    EXPECT_EQ(said[said.size() - 3], "t = 2.00E-04 [s]. y1 = 5.53E+00. y2 =-4.16E+00");
}

}  // namespace
}  // namespace ondaviva
