// The whole program in each language through the runner: the worked example
// and a two-sinusoid pass, chosen as a system names its language (LANGUAGE
// with LANG=C.UTF-8, the only locale of a fresh container) or by --lang.
// Every text the Italian run shows that is a message of the catalogues shows
// as its translation and nowhere as the Italian, on the text screens (their
// dumps) and on the graph screens (the strings drawn); numbers, and the
// answer N that ends the program, are the same in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/headless_run.h"
#include "platform/text/catalogue.h"
#include "platform/text/language.h"

namespace ondaviva::testing {
namespace {

const std::string kWorkedExample = "1\n10\n314.16\n30\n";
const std::string kTwoSinusoids = "2\n10\n314.16\n30\n5\n314.16\n-60\n";

// The title screen, the graph screen walked a little, then the continue
// question answered N.
std::string passKeys(const std::string& entry) {
    return "<Snap>" + entry + "<Right*3><Esc><Snap>N\n";
}

// What the run showed: the rows of its text dumps and the strings it drew.
std::vector<std::string> shownTexts(const HeadlessRun& run) {
    std::vector<std::string> out;
    for (const char* snap : {"001.txt", "002.txt", "final.txt"})
        for (const auto& row : run.textRows(snap)) out.push_back(row);
    for (const auto& line : run.trace) {
        if (!line.starts_with("outtextxy ")) continue;
        const std::size_t quote = line.find('"');
        std::string text;
        for (std::size_t i = quote + 1; i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && i + 2 < line.size()) ++i;
            text += line[i];
        }
        out.push_back(text);
    }
    return out;
}

bool shows(const std::vector<std::string>& texts, const std::string& part) {
    for (const auto& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Whether a message stands on the screens as one of their texts: a row or
// a drawn string begins or ends with it (a question before its answer, the
// department after the institute), or it is a caption's piece between
// others (", (scala 1:"). A short word that only occurs inside a sentence
// of another text ("una", "due") is not one of them.
bool standsIn(const std::vector<std::string>& texts, const std::string& msgid) {
    const bool piece = !std::isalnum(static_cast<unsigned char>(msgid.front()));
    for (const auto& t : texts) {
        const std::string text = trimmed(t);
        if (text.starts_with(msgid) || text.ends_with(msgid) || (piece && text.find(msgid) != std::string::npos))
            return true;
    }
    return false;
}

// The catalogue the runner of the build tree reads.
Result<Catalogue> catalogueOf(const std::string& language) {
    return Catalogue::parse(slurp(std::filesystem::path(ONDAVIVA_HEADLESS).parent_path() / "locale" /
                                  language / "LC_MESSAGES" / "ondaviva.mo"));
}

struct Pass {
    const char* name;
    const std::string* entry;
};

class EveryLanguage : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryLanguage, NoItalianIsLeftOnAnyScreen) {
    const std::string language{GetParam()};
    const auto found = catalogueOf(language);
    ASSERT_TRUE(found);
    const Catalogue& catalogue = *found;
    for (const Pass& pass : {Pass{"worked example", &kWorkedExample}, Pass{"two sinusoids", &kTwoSinusoids}}) {
        SCOPED_TRACE(std::string(pass.name) + " in " + language);
        const HeadlessRun italian = runHeadless(passKeys(*pass.entry));
        const HeadlessRun run =
            runHeadless(passKeys(*pass.entry), "", 0, "LANGUAGE=" + language + " LANG=C.UTF-8");
        ASSERT_EQ(italian.exitCode, 0) << italian.stderrText;
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;  // N ends it here too
        const auto italianTexts = shownTexts(italian), texts = shownTexts(run);
        ASSERT_FALSE(texts.empty());
        int messages = 0;
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const std::string msgid = trimmed(catalogue.original(i));
            const std::string translation = trimmed(catalogue.translation(i));
            if (msgid.size() < 3 || !standsIn(italianTexts, msgid)) continue;
            ++messages;
            EXPECT_TRUE(shows(texts, translation)) << "not shown: " << translation;
            if (translation.find(msgid) == std::string::npos) {
                EXPECT_FALSE(shows(texts, msgid)) << "still in Italian: " << msgid;
            }
        }
        // The title screen, the questions, the captions and the readouts' words.
        EXPECT_GE(messages, pass.entry == &kWorkedExample ? 15 : 16);
        // The numbers are the same: every drawn readout of the Italian run
        // that is no message (t = ..., y = ..., the formula) is drawn alike.
        for (const auto& line : italian.trace)
            if (line.starts_with("outtextxy 280 ") && line.find("E+") != std::string::npos &&
                line.find("Rappres") == std::string::npos) {
                EXPECT_NE(std::find(run.trace.begin(), run.trace.end(), line), run.trace.end()) << line;
            }
    }
}

// --lang says the same as the environment, and wins over it.
TEST_P(EveryLanguage, LangOptionGivesTheSameRun) {
    const std::string language{GetParam()};
    const HeadlessRun byEnvironment =
        runHeadless(passKeys(kTwoSinusoids), "", 0, "LANGUAGE=" + language + " LANG=C.UTF-8");
    const HeadlessRun byOption = runHeadless(passKeys(kTwoSinusoids), "--lang " + language, 0,
                                             "LANGUAGE=it:de LANG=de_DE.UTF-8");
    ASSERT_EQ(byOption.exitCode, 0) << byOption.stderrText;
    EXPECT_EQ(byOption.trace, byEnvironment.trace);
    EXPECT_EQ(byOption.readSnap("002.txt"), byEnvironment.readSnap("002.txt"));
}

// The language's own word for no ends the program as N does, in either case.
TEST_P(EveryLanguage, ItsWordForNoEndsTheProgram) {
    const std::string language{GetParam()};
    const auto catalogue = catalogueOf(language);
    ASSERT_TRUE(catalogue);
    const char* word = catalogue->find(std::string("word for no") + '\x04' + "No");
    ASSERT_NE(word, nullptr);
    for (const std::string& answer : {std::string(word), std::string(1, 'n')}) {
        SCOPED_TRACE(answer);
        const HeadlessRun run = runHeadless(kWorkedExample + "<Esc>" + answer + "\n", "--lang " + language);
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    }
}

// Every language of po/LINGUAS (Italian stands first among the known ones).
INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::ValuesIn(knownLanguages().subspan(1)),
                         [](const auto& info) { return std::string(info.param); });

// Italian ends on N only: another language's word for no starts a new pass.
TEST(OwnLanguage, OnlyNEndsTheProgram) {
    EXPECT_EQ(runHeadless(kWorkedExample + "<Esc>Non\n").exitCode, 0);
    const HeadlessRun again = runHeadless(kWorkedExample + "<Esc>Jo\n");
    EXPECT_EQ(again.exitCode, 3) << again.stderrText;  // a new pass waits for its answers
}

// With C or POSIX as the locale, or a language ondaviva has no texts for,
// the program is exactly the Italian one, LANGUAGE or not.
TEST(OwnLanguage, CAndPosixAndUnknownLanguagesSpeakItalian) {
    const HeadlessRun plain = runHeadless(passKeys(kWorkedExample));
    ASSERT_EQ(plain.exitCode, 0);
    for (const char* environment : {"LANGUAGE=de LANG=C", "LANGUAGE=fr LC_ALL=POSIX LANG=de_DE.UTF-8",
                                    "LANG=nl_NL.UTF-8", "LANGUAGE=nl:ru LANG=C.UTF-8"}) {
        SCOPED_TRACE(environment);
        const HeadlessRun run = runHeadless(passKeys(kWorkedExample), "", 0, environment);
        EXPECT_EQ(run.trace, plain.trace);
        EXPECT_EQ(run.readSnap("001.txt"), plain.readSnap("001.txt"));
        EXPECT_EQ(run.readSnap("002.txt"), plain.readSnap("002.txt"));
    }
}

// --lang takes what LANG takes: the language part in either case, with a
// territory, a charset or a modifier; anything else is refused, naming the
// languages there are.
TEST(LangOption, TakesLocaleNames) {
    const HeadlessRun english = runHeadless(passKeys(kWorkedExample), "--lang en");
    const HeadlessRun german = runHeadless(passKeys(kWorkedExample), "--lang de");
    ASSERT_EQ(english.exitCode, 0) << english.stderrText;
    for (const char* name : {"EN", "en_GB", "En_US.UTF-8", "en@quot"}) {
        const HeadlessRun run = runHeadless(passKeys(kWorkedExample), std::string("--lang ") + name);
        EXPECT_EQ(run.exitCode, 0) << name << run.stderrText;
        EXPECT_EQ(run.trace, english.trace) << name;
    }
    const HeadlessRun austrian = runHeadless(passKeys(kWorkedExample), "--lang=de_AT");
    EXPECT_EQ(austrian.trace, german.trace);
    for (const char* name : {"xx", "e", "english", "C", "_en"}) {
        const HeadlessRun run = runHeadless(passKeys(kWorkedExample), std::string("--lang ") + name);
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_EQ(run.stderrText, "ondaviva-headless: unknown language " + std::string(name) + " (one of: " +
                                      knownLanguageList() + ") (see --help)\n");
    }
}

// --lang is read before the rest of the command line: a refusal of any
// other option, before or after it, is said in its language, not the
// environment's; a --lang that is another option's value chooses nothing.
TEST(LangOption, RefusalsOfTheCommandLineAreInItsLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"--lang sq --bogus", "ondaviva-headless: opsion i panjohur --bogus (shihni --help)\n"},
        {"--bogus --lang=it", "ondaviva-headless: opzione sconosciuta --bogus (vedere --help)\n"},
        {"--theme=print --lang fr --png-scale", "ondaviva-headless: l'option --png-scale demande une valeur (voir --help)\n"},
        {"--gif-delay --lang en", "ondaviva-headless: unerwartetes Argument en (siehe --help)\n"},
    };
    for (const auto& [args, said] : cases) {
        const HeadlessRun run = runHeadless("", args, 0, "LANG=de_DE.UTF-8");
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.stderrText, said) << args;
    }
}

// A runner without its catalogues says so when --lang asks for one, then
// runs in Italian.
TEST(LangOption, AMissingCatalogueIsSaid) {
    const std::filesystem::path dir = freshRunDir();
    const std::filesystem::path runner = dir / "ondaviva-headless";
    std::filesystem::copy_file(ONDAVIVA_HEADLESS, runner);
    std::ofstream(dir / "keys") << kWorkedExample << "<Esc>N\n";
    const std::string command = "cd " + quoted(dir.string()) +
                                " && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C ./ondaviva-headless"
                                " --lang en --keys keys --snap snap 2>err";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(slurp(dir / "err"),
              "ondaviva-headless: no catalogue of language en was found: the program speaks Italian\n");
    EXPECT_NE(slurp(dir / "snap" / "final.txt").find("Vuoi continuare"), std::string::npos);
}

// A catalogue whose plural forms cannot be read is still the language the
// runner speaks, and the runner says so once, in it, before the run.
TEST(LangOption, UnreadablePluralFormsAreSaidAndTheLanguageKept) {
    const std::filesystem::path dir = freshRunDir();
    std::filesystem::copy_file(ONDAVIVA_HEADLESS, dir / "ondaviva-headless");
    std::filesystem::create_directories(dir / "locale" / "de" / "LC_MESSAGES");
    std::ofstream(dir / "keys") << kWorkedExample << "<Esc>N\n";
    const std::string po = (std::filesystem::path(ONDAVIVA_SOURCE_DIR) / "po" / "de.po").string();
    const std::string command =
        "cd " + quoted(dir.string()) + " && sed 's/plural=(n != 1);/plural=(n != 1;/' " + quoted(po) +
        " | msgfmt -o locale/de/LC_MESSAGES/ondaviva.mo - && env -u LC_ALL -u LC_MESSAGES LANGUAGE=de "
        "LANG=C.UTF-8 ./ondaviva-headless --keys keys --snap snap 2>err";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(slurp(dir / "err"),
              "ondaviva-headless: die Pluralformen des Katalogs der Sprache de sind nicht lesbar (" +
                  (dir / "locale" / "de" / "LC_MESSAGES" / "ondaviva.mo").string() +
                  ": sein Ausdruck für den Plural (n != 1 ist nicht lesbar): eine Zahl nimmt eine Form für 1 "
                  "und eine andere für jede andere Zahl\n");
    EXPECT_NE(slurp(dir / "snap" / "final.txt").find("fortfahren"), std::string::npos) << "in German";
}

// An Italian user has the command lines' messages in Italian (their
// originals are English), and the screens exactly as with no language.
TEST(OwnLanguage, ItalianHasItsCommandLineMessagesAndTheProgramsOwnScreens) {
    const HeadlessRun plain = runHeadless(passKeys(kTwoSinusoids));
    ASSERT_EQ(plain.exitCode, 0);
    for (const char* environment : {"LANG=it_IT.UTF-8", "LANGUAGE=it:en LANG=C.UTF-8"}) {
        SCOPED_TRACE(environment);
        const HeadlessRun run = runHeadless(passKeys(kTwoSinusoids), "", 0, environment);
        EXPECT_EQ(run.trace, plain.trace);
        for (const char* snap : {"001.txt", "002.txt", "final.txt", "001.png", "002.png"})
            EXPECT_EQ(run.readSnap(snap), plain.readSnap(snap)) << snap;
        const HeadlessRun refused = runHeadless("", "--bogus", 0, environment);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.stderrText.find("opzione sconosciuta --bogus (vedere --help)"), std::string::npos)
            << refused.stderrText;
        const HeadlessRun help = runHeadlessArgs("--help", freshRunDir(), "/dev/null", 0, "", environment);
        EXPECT_TRUE(help.stdoutText.starts_with("uso: ondaviva-headless")) << help.stdoutText;
    }
    // By --lang too, whatever the environment says.
    const HeadlessRun chosen = runHeadless("", "--lang it --theme rainbow", 0, "LANG=de_DE.UTF-8");
    EXPECT_EQ(chosen.exitCode, 2);
    EXPECT_NE(chosen.stderrText.find("tema sconosciuto rainbow (standard, print o contrast)"), std::string::npos)
        << chosen.stderrText;
}

}  // namespace
}  // namespace ondaviva::testing
