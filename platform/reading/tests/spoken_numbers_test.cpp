// The screen's strings as speech reads them, in each language: signs as
// words, no exponent form, times in the shortest unit, scales, degrees and
// the title's arrows.
#include "platform/reading/spoken_numbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/reading/tests/languages.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

struct Case {
    const char* screen;
    const char* it;
    const char* en;
    const char* es;
    const char* fr;
    const char* de;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> c{
        {"y2 =-4.33E+00", "y2 uguale meno 4,33", "y2 equals minus 4.33", "y2 igual a menos 4,33",
         "y2 égale moins 4,33", "y2 gleich minus 4,33"},
        {"α2 =-6.00E+01°", "alfa 2 uguale meno 60 gradi", "alpha 2 equals minus 60 degrees",
         "alfa 2 igual a menos 60 grados", "alpha 2 égale moins 60 degrés", "Alpha 2 gleich minus 60 Grad"},
        {"y2(t)= 1.00E+01* sin( 3.14E+02*t +-6.00E+01°)",
         "y2 di t uguale 10 per seno di 314 per t meno 60 gradi",
         "y2 of t equals 10 times sine of 314 times t minus 60 degrees",
         "y2 de t igual a 10 por seno de 314 por t menos 60 grados",
         "y2 de t égale 10 fois sinus de 314 fois t moins 60 degrés",
         "y2 von t gleich 10 mal Sinus von 314 mal t minus 60 Grad"},
        {"y1(t)= 2.00E+00* sin( 1.00E+00*t + 3.00E+01°)",
         "y1 di t uguale 2 per seno di 1 per t più 30 gradi",
         "y1 of t equals 2 times sine of 1 times t plus 30 degrees",
         "y1 de t igual a 2 por seno de 1 por t más 30 grados",
         "y1 de t égale 2 fois sinus de 1 fois t plus 30 degrés",
         "y1 von t gleich 2 mal Sinus von 1 mal t plus 30 Grad"},
        {"t = 2.00E-04 [s]", "t uguale 0,2 millisecondi", "t equals 0.2 milliseconds",
         "t igual a 0,2 milisegundos", "t égale 0,2 millisecondes", "t gleich 0,2 Millisekunden"},
        {"t = 1.26E-05 [s]", "t uguale 12,6 microsecondi", "t equals 12.6 microseconds",
         "t igual a 12,6 microsegundos", "t égale 12,6 microsecondes", "t gleich 12,6 Mikrosekunden"},
        {"t = 1.00E+00 [s]", "t uguale 1 secondo", "t equals 1 second", "t igual a 1 segundo",
         "t égale 1 seconde", "t gleich 1 Sekunde"},
        // French, by its plural rule, says zero in the singular.
        {"t = 0.00E+00 [s]", "t uguale 0 secondi", "t equals 0 seconds", "t igual a 0 segundos",
         "t égale 0 seconde", "t gleich 0 Sekunden"},
        {"t = 1.26E+01 [s]", "t uguale 12,6 secondi", "t equals 12.6 seconds", "t igual a 12,6 segundos",
         "t égale 12,6 secondes", "t gleich 12,6 Sekunden"},
        {"Ω = 3.14E+02 [rad/s]", "omega uguale 314 radianti al secondo", "omega equals 314 radians per second",
         "omega igual a 314 radianes por segundo", "oméga égale 314 radians par seconde",
         "Omega gleich 314 Radiant pro Sekunde"},
        {"y = 6.02E+23", "y uguale 6,02 per dieci alla 23", "y equals 6.02 times ten to the 23",
         "y igual a 6,02 por diez elevado a 23", "y égale 6,02 fois dix puissance 23",
         "y gleich 6,02 mal zehn hoch 23"},
        {"y =-2.50E-10", "y uguale meno 2,5 per dieci alla meno 10", "y equals minus 2.5 times ten to the minus 10",
         "y igual a menos 2,5 por diez elevado a menos 10", "y égale moins 2,5 fois dix puissance moins 10",
         "y gleich minus 2,5 mal zehn hoch minus 10"},
        {"y =-1.23E+03", "y uguale meno 1230", "y equals minus 1230", "y igual a menos 1230", "y égale moins 1230",
         "y gleich minus 1230"},
        {"  = ( 7.07E+00  3.00E+01° )", "uguale 7,07, 30 gradi", "equals 7.07, 30 degrees",
         "igual a 7,07, 30 grados", "égale 7,07, 30 degrés", "gleich 7,07, 30 Grad"},
        {"Y1 = ( 6.12E+00) + j*(-3.54E+00)", "Y1 uguale 6,12 più j per meno 3,54",
         "Y1 equals 6.12 plus j times minus 3.54", "Y1 igual a 6,12 más j por menos 3,54",
         "Y1 égale 6,12 plus j fois moins 3,54", "Y1 gleich 6,12 plus j mal minus 3,54"},
        {"-60", "meno 60", "minus 60", "menos 60", "moins 60", "minus 60"},
        // A typed answer's point is the language's decimal mark; a name's
        // or a dotted run's stays.
        {"Pulsazione [rad/s] : -314.16", "Pulsazione in radianti al secondo : meno 314,16",
         "Pulsazione in radians per second : minus 314.16", "Pulsazione en radianes por segundo : menos 314,16",
         "Pulsazione en radians par seconde : moins 314,16", "Pulsazione in Radiant pro Sekunde : minus 314,16"},
        {"y1.5, 1.2.3", "y1.5, 1.2.3", "y1.5, 1.2.3", "y1.5, 1.2.3", "y1.5, 1.2.3", "y1.5, 1.2.3"},
        {"i tasti --->  e  <--- , per", "i tasti freccia a destra e freccia a sinistra, per",
         "i tasti right arrow e left arrow, per", "i tasti flecha derecha e flecha izquierda, per",
         "i tasti flèche droite e flèche gauche, per", "i tasti Pfeil nach rechts e Pfeil nach links, per"},
        {"Argomento in [°] :", "Argomento in gradi :", "Argomento in degrees :", "Argomento in grados :",
         "Argomento in degrés :", "Argomento in Grad :"},
    };
    return c;
}

TEST(SpokenLine, SaysTheScreensStringsInEachLanguage) {
    for (const char* lang : {"it", "en", "es", "fr", "de"}) {
        ASSERT_TRUE(useTestLanguage(lang)) << lang;
        for (const Case& c : cases()) {
            const std::string want = lang == std::string("it")   ? c.it
                                     : lang == std::string("en") ? c.en
                                     : lang == std::string("es") ? c.es
                                     : lang == std::string("fr") ? c.fr
                                                                 : c.de;
            EXPECT_EQ(spokenLine(c.screen), want) << lang << ": " << c.screen;
        }
    }
    useOwnLanguage();
}

TEST(SpokenLine, ScaleCaptionsInTheirOwnLanguage) {
    EXPECT_EQ(spokenLine("t [s], (scala 1: 1.000E-03)"), "t in secondi, (scala 1 : 0,001)");
    EXPECT_EQ(spokenLine("y, (scala 1: 5.000E-01)"), "y, (scala 1 : 0,5)");
    ASSERT_TRUE(useTestLanguage("en"));
    EXPECT_EQ(spokenLine("t [s], (scale 1: 1.000E-03)"), "t in seconds, (scale 1 : 0.001)");
    ASSERT_TRUE(useTestLanguage("de"));
    EXPECT_EQ(spokenLine("y, (Maßstab 1: 5.000E-01)"), "y, (Maßstab 1 : 0,5)");
    // A caption's unit takes the form its language gives it after "in":
    // the Slavic languages' locative, not the plural said after a number.
    for (const auto& [lang, said] : std::vector<std::pair<const char*, const char*>>{
             {"it", "t in secondi"}, {"fr", "t en secondes"}, {"uk", "t у секундах"}, {"pl", "t w sekundach"}}) {
        ASSERT_TRUE(useTestLanguage(lang)) << lang;
        EXPECT_EQ(spokenLine("t [s]"), said) << lang;
    }
    ASSERT_TRUE(useTestLanguage("pl"));
    EXPECT_EQ(spokenLine("t = 6.00E-04 [s]"), "t równa się 0,6 milisekundy");
    useOwnLanguage();
    // Text without numbers passes unchanged but for its blanks.
    EXPECT_EQ(spokenLine("  Vuoi continuare ?  (S/N) : "), "Vuoi continuare ? (S/N) :");
}

// A unit after a count takes the form the language gives that count (three
// in Ukrainian, Polish and Romanian; a fraction takes the second), and a
// caption's unit after "in" the form that follows it.
TEST(SpokenUnits, EachCountTakesItsLanguagesForm) {
    struct Count {
        const char* lang;
        double seconds;
        const char* said;
    };
    for (const Count& c : std::vector<Count>{
             {"it", 0.001, "1 millisecondo"}, {"it", 0.02, "20 millisecondi"}, {"it", 0.0002, "0,2 millisecondi"},
             {"uk", 0.001, "1 мілісекунда"}, {"uk", 0.003, "3 мілісекунди"}, {"uk", 0.02, "20 мілісекунд"},
             {"uk", 0.021, "21 мілісекунда"}, {"uk", 0.012, "12 мілісекунд"}, {"uk", 0.0002, "0,2 мілісекунди"},
             {"pl", 0.001, "1 milisekunda"}, {"pl", 0.022, "22 milisekundy"}, {"pl", 0.021, "21 milisekund"},
             {"pl", 0.0002, "0,2 milisekundy"}, {"ro", 0.003, "3 milisecunde"}, {"ro", 0.02, "20 de milisecunde"},
             {"ro", 0.0025, "2,5 milisecunde"}, {"en", 0.001, "1 millisecond"}, {"en", 0.0002, "0.2 milliseconds"},
         }) {
        if (c.lang == std::string("it"))
            useOwnLanguage();
        else
            ASSERT_TRUE(useTestLanguage(c.lang)) << c.lang;
        EXPECT_EQ(spokenTime(c.seconds, 4), c.said) << c.lang;
    }
    ASSERT_TRUE(useTestLanguage("uk"));
    EXPECT_EQ(spokenDegrees(90, 4), "90 градусів");
    EXPECT_EQ(spokenDegrees(2, 4), "2 градуси");
    EXPECT_EQ(spokenLine("t [s], (масштаб 1: 1.000E-03)"), "t у секундах, (масштаб 1 : 0,001)");
    EXPECT_EQ(spokenLine("Початкова фаза синусоїди 1 в [°]:"), "Початкова фаза синусоїди 1 в градусах :");
    ASSERT_TRUE(useTestLanguage("pl"));
    EXPECT_EQ(spokenDegrees(-3, 4), "minus 3 stopnie");
    EXPECT_EQ(spokenLine("t [s], (skala 1: 1.000E-03)"), "t w sekundach, (skala 1 : 0,001)");
    useOwnLanguage();
}

// After a number with a fraction Ukrainian and Polish say the genitive
// singular, which for a masculine unit is none of the forms of a count.
TEST(SpokenUnits, AFractionTakesTheFormItsLanguageNames) {
    for (const auto& [lang, degrees, seconds] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"it", "0,5 gradi", "2,5 secondi"},
             {"en", "0.5 degrees", "2.5 seconds"},
             {"uk", "0,5 градуса", "2,5 секунди"},
             {"pl", "0,5 stopnia", "2,5 sekundy"},
             {"ro", "0,5 grade", "2,5 secunde"},
         }) {
        if (lang == std::string("it"))
            useOwnLanguage();
        else
            ASSERT_TRUE(useTestLanguage(lang)) << lang;
        EXPECT_EQ(spokenDegrees(0.5, 4), degrees) << lang;
        EXPECT_EQ(spokenTime(2.5, 4), seconds) << lang;
    }
    // Whole numbers keep the rule's forms.
    ASSERT_TRUE(useTestLanguage("uk"));
    EXPECT_EQ(spokenDegrees(21, 4), "21 градус");
    EXPECT_EQ(spokenDegrees(25, 4), "25 градусів");
    useOwnLanguage();
}

TEST(PeopleNumber, RoundsAsTheScreensRoundAndReadsTheirExponentForm) {
    EXPECT_EQ(roundedDecimal(1.125, 3), (DecimalNumber{false, "113", 0}));  // halves upward
    EXPECT_EQ(roundedDecimal(-1.125, 3), (DecimalNumber{true, "113", 0}));
    EXPECT_EQ(roundedDecimal(9.9996, 4), (DecimalNumber{false, "1000", 1}));  // the carry raises the power
    EXPECT_EQ(roundedDecimal(0.000123, 3), (DecimalNumber{false, "123", -4}));
    EXPECT_EQ(roundedDecimal(0, 3), DecimalNumber{});
    EXPECT_EQ(readExponentForm(" 5.000E-01"), (DecimalNumber{false, "5000", -1}));
    EXPECT_EQ(readExponentForm("-0.00E+00"), DecimalNumber{});
    EXPECT_EQ(readExponentForm("5.00E-1"), std::nullopt);
    EXPECT_EQ(readExponentForm("5.00E-01 "), std::nullopt);
    EXPECT_EQ(plainDecimal({false, "123", -4}, ","), "0,000123");
    EXPECT_EQ(plainDecimal({false, "1230", 5}, "."), "123000");
    EXPECT_EQ(spokenNumber(-0.5, 3), "meno 0,5");
    EXPECT_EQ(spokenTime(0.02, 4), "20 millisecondi");
    EXPECT_EQ(spokenTime(-0.5, 3), "meno 0,5 secondi");  // ms only where shorter
    EXPECT_EQ(spokenDegrees(1, 4), "1 grado");
}

// The written form of the figures' captions: a value's shortest digits, a
// minus, the language's mark, a power of ten only far from 1.
TEST(PeopleNumber, WritesAValuesShortestDigitsInTheLanguagesMark) {
    EXPECT_EQ(shortestDecimal(314.16), (DecimalNumber{false, "31416", 2}));
    EXPECT_EQ(shortestDecimal(0.1), (DecimalNumber{false, "1", -1}));
    struct Case {
        double value;
        const char* it;
        const char* en;
    };
    for (const Case& c : {Case{314.16, "314,16", "314.16"}, Case{-45.5, "-45,5", "-45.5"}, Case{0, "0", "0"},
                          Case{-0.0, "0", "0"}, Case{201, "201", "201"}, Case{0.000126, "0,000126", "0.000126"},
                          Case{1.5e-9, "1,5·10^-9", "1.5·10^-9"}, Case{2.5e20, "2,5·10^20", "2.5·10^20"}}) {
        useOwnLanguage();
        EXPECT_EQ(peopleNumber(shortestDecimal(c.value)), c.it) << c.value;
        ASSERT_TRUE(useTestLanguage("en"));
        EXPECT_EQ(peopleNumber(shortestDecimal(c.value)), c.en) << c.value;
    }
    useOwnLanguage();
}

}  // namespace
}  // namespace ondaviva
