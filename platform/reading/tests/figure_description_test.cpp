// The figure told in words: the phase relation of two sinusoids, the
// summary and details of both graph screens, and the response to a move at
// a peak, a zero crossing and both ends of the walk.
#include "platform/reading/figure_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/reading/tests/languages.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

// The samples a graph screen shows: 201 over two periods of the slower one.
ShownSamples shownFor(std::vector<ShownSinusoid> sinusoids) {
    ShownSamples s;
    double longest = 0;
    for (const ShownSinusoid& x : sinusoids) longest = std::max(longest, 2 * std::numbers::pi / x.omega);
    const double step = 2 * longest / 200;
    s.sinusoids = sinusoids;
    s.y.resize(sinusoids.size());
    for (int i = 0; i < 201; ++i) {
        const double t = i * step;
        s.t.push_back(t);
        for (std::size_t k = 0; k < sinusoids.size(); ++k)
            s.y[k].push_back(std::sin(sinusoids[k].omega * t + sinusoids[k].alpha * std::numbers::pi / 180) *
                             sinusoids[k].peak);
    }
    return s;
}

TEST(PhaseRelation, NormalisedSoThatPositiveMeansY1Leads) {
    struct Pair {
        double alpha1, alpha2;
        const char* it;
        const char* en;
    };
    for (const Pair& p : std::vector<Pair>{
             {0, 0, "y1 e y2 in fase", "y1 and y2 in phase"},
             {360, 0, "y1 e y2 in fase", "y1 and y2 in phase"},
             {90, 0, "y1 in anticipo su y2 di 90 gradi", "y1 leads y2 by 90 degrees"},
             {-90, 0, "y1 in ritardo su y2 di 90 gradi", "y1 lags y2 by 90 degrees"},
             {30, -60, "y1 in anticipo su y2 di 90 gradi", "y1 leads y2 by 90 degrees"},
             {180, 0, "y1 e y2 in opposizione di fase", "y1 and y2 in phase opposition"},
             {0, 180, "y1 e y2 in opposizione di fase", "y1 and y2 in phase opposition"},
             {-170, 170, "y1 in anticipo su y2 di 20 gradi", "y1 leads y2 by 20 degrees"},
             {170, -170, "y1 in ritardo su y2 di 20 gradi", "y1 lags y2 by 20 degrees"},
             {0.5, -0.75, "y1 in anticipo su y2 di 1,25 gradi", "y1 leads y2 by 1.25 degrees"},
         }) {
        useOwnLanguage();
        EXPECT_EQ(phaseRelation(phaseDifference(p.alpha1, p.alpha2)), p.it) << p.alpha1 << " " << p.alpha2;
        ASSERT_TRUE(useTestLanguage("en"));
        EXPECT_EQ(phaseRelation(phaseDifference(p.alpha1, p.alpha2)), p.en) << p.alpha1 << " " << p.alpha2;
    }
    useOwnLanguage();
    EXPECT_EQ(phaseDifference(-180, 0), 180);  // (-180, 180]
    EXPECT_EQ(phaseDifference(721, 0), 1);
}

TEST(FigureDescription, OneSinusoidSummaryThenDetails) {
    const ShownSamples shown = shownFor({{10, 314.16, 30}});
    const FigureDescription d = describeFigure(shown, 0);
    EXPECT_EQ(d.summary, "Una sinusoide: valore massimo 10, frequenza 50 hertz, argomento iniziale 30 gradi.");
    EXPECT_EQ(d.details,
              "Periodo 20 millisecondi. La finestra va da 0 a 40 millisecondi, 2 periodi, in 201 campioni "
              "a distanza di 0,2 millisecondi. Il vettore ruota in senso antiorario. Il cursore è al "
              "campione 1 di 201: t 0 secondi, y 5.");
    ASSERT_TRUE(useTestLanguage("en"));
    EXPECT_EQ(describeFigure(shown, 50).summary,
              "One sinusoid: peak 10, frequency 50 hertz, initial phase 30 degrees.");
    useOwnLanguage();
}

TEST(FigureDescription, TwoSinusoidsAtOneFrequencyAndAtTwo) {
    struct Case {
        std::vector<ShownSinusoid> sinusoids;
        const char* summary;
        const char* details;
    };
    for (const Case& c : std::vector<Case>{
             {{{10, 314.16, 30}, {5, 314.16, -60}},
              "Due sinusoidi alla stessa frequenza, 50 hertz: y1 in anticipo su y2 di 90 gradi.",
              "y1: valore massimo 10, frequenza 50 hertz, periodo 20 millisecondi, argomento iniziale 30 gradi. "
              "y2: valore massimo 5, frequenza 50 hertz, periodo 20 millisecondi, argomento iniziale meno 60 "
              "gradi. Il rapporto dei valori massimi Ym1 / Ym2 è 2. La finestra va da 0 a 40 millisecondi, 2 "
              "periodi di y1, 2 periodi di y2, in 201 campioni a distanza di 0,2 millisecondi. I vettori "
              "ruotano in senso antiorario. Il cursore è al campione 1 di 201: t 0 secondi, y1 5, y2 meno 4,33."},
             {{{2, 100, 0}, {2, 400, 90}},
              "Due sinusoidi di frequenze diverse, 15,92 hertz e 63,66 hertz: la differenza di fase cambia nel "
              "tempo.",
              "y1: valore massimo 2, frequenza 15,92 hertz, periodo 62,83 millisecondi, argomento iniziale 0 gradi. "
              "y2: valore massimo 2, frequenza 63,66 hertz, periodo 15,71 millisecondi, argomento iniziale 90 "
              "gradi. I valori massimi sono uguali. Il rapporto delle frequenze f2 / f1 è 4; all'istante zero "
              "y1 ha argomento 0 gradi e y2 90 gradi. La finestra va da 0 a 125,7 millisecondi, 2 periodi di "
              "y1, 8 periodi di y2, in 201 campioni a distanza di 628 microsecondi. I vettori ruotano in "
              "senso antiorario. Il cursore è al campione 1 di 201: t 0 secondi, y1 0, y2 2. Al cursore y1 in "
              "ritardo su y2 di 90 gradi."},
         }) {
        const FigureDescription d = describeFigure(shownFor(c.sinusoids), 0);
        EXPECT_EQ(d.summary, c.summary);
        EXPECT_EQ(d.details, c.details);
    }
    // Different frequencies: the phase difference at the cursor's time.
    // At sample 12, t = 12 pi / 5000: y1 at 43.2 degrees, y2 at 90 + 172.8;
    // the difference, -219.6, is 140.4 with y1 ahead. At sample 25 they meet.
    const ShownSamples shown = shownFor({{2, 100, 0}, {2, 400, 90}});
    const std::string at12 = describeFigure(shown, 12).details;
    EXPECT_NE(at12.find("Al cursore y1 in anticipo su y2 di 140,4 gradi."), std::string::npos) << at12;
    const std::string at25 = describeFigure(shown, 25).details;
    EXPECT_NE(at25.find("Al cursore y1 e y2 in fase."), std::string::npos) << at25;
}

TEST(MoveResponse, ValuesThenWhatTheMovePassed) {
    // y = 2 sin(t + 90 degrees), 100 samples a period: a maximum at sample
    // 0, zero at 25, a minimum at 50, zero at 75, a maximum at 100.
    const ShownSamples shown = shownFor({{2, 1, 90}});
    EXPECT_EQ(moveResponse(shown, 0, 1, CursorMove::Right, ResponseLevel::Full),
              "t 62,8 millisecondi, y 2; in discesa");
    EXPECT_EQ(moveResponse(shown, 0, 1, CursorMove::Right, ResponseLevel::Brief), "t 62,8 millisecondi, y 2");
    EXPECT_EQ(moveResponse(shown, 24, 26, CursorMove::Right, ResponseLevel::Full),
              "t 1,63 secondi, y meno 0,126; in discesa, passato lo zero");
    EXPECT_EQ(moveResponse(shown, 51, 50, CursorMove::Left, ResponseLevel::Full),
              "t 3,14 secondi, y meno 2; al minimo");
    EXPECT_EQ(moveResponse(shown, 51, 49, CursorMove::Other, ResponseLevel::Full),
              "t 3,08 secondi, y meno 2; in discesa, passato un minimo");
    EXPECT_EQ(moveResponse(shown, 49, 51, CursorMove::Other, ResponseLevel::Full),
              "t 3,2 secondi, y meno 2; in salita, passato un minimo");
    EXPECT_EQ(moveDetails(shown, 99, 101, CursorMove::Other), "in discesa, passato un massimo");
    EXPECT_EQ(moveDetails(shown, 70, 80, CursorMove::Other), "in salita, passato lo zero");
    // The ends, where the program beeps; a move onto the last sample is no end.
    EXPECT_EQ(moveResponse(shown, 200, 200, CursorMove::Right, ResponseLevel::Full),
              "t 12,6 secondi, y 2; fine del grafico");
    EXPECT_EQ(moveResponse(shown, 0, 0, CursorMove::Left, ResponseLevel::Full), "t 0 secondi, y 2; inizio del grafico");
    EXPECT_EQ(moveResponse(shown, 0, 0, CursorMove::Left, ResponseLevel::Brief), "t 0 secondi, y 2");
    EXPECT_EQ(moveDetails(shown, 199, 200, CursorMove::Right), "al massimo");

    // Two sinusoids: each its own words.
    const ShownSamples two = shownFor({{2, 1, 90}, {1, 1, -90}});
    EXPECT_EQ(moveResponse(two, 49, 50, CursorMove::Right, ResponseLevel::Full),
              "t 3,14 secondi, y1 meno 2, y2 1; y1 al minimo; y2 al massimo");
    ASSERT_TRUE(useTestLanguage("fr"));
    EXPECT_EQ(moveDetails(two, 24, 26, CursorMove::Right),
              "y1 descendante, passage par zéro; y2 montante, passage par zéro");
    EXPECT_EQ(moveResponse(two, 200, 200, CursorMove::Right, ResponseLevel::Full),
              "t 12,6 secondes, y1 2, y2 moins 1; fin du graphique");
    useOwnLanguage();
}

}  // namespace
}  // namespace ondaviva
