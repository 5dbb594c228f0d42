#include "platform/text/language.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ondaviva {
namespace {

TEST(Language, ChosenFromTheEnvironmentAsGettextChoosesIt) {
    struct Case {
        LanguageEnvironment env;
        std::vector<std::string_view> want;
    };
    const Case cases[] = {
        {{}, {}},                                                    // nothing set: Italian
        {{nullptr, nullptr, nullptr, "C"}, {}},
        {{"de", nullptr, nullptr, "C"}, {}},                         // C: LANGUAGE ignored
        {{"de", "POSIX", nullptr, "fr_FR.UTF-8"}, {}},
        {{"de", nullptr, nullptr, "C.UTF-8"}, {"de"}},              // the only locale of a container
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, {}},
        {{nullptr, nullptr, nullptr, "fr_CA.UTF-8"}, {"fr"}},
        {{nullptr, nullptr, "es_ES@euro", "de_DE.UTF-8"}, {"es"}},  // LC_MESSAGES before LANG
        {{nullptr, "en_GB.UTF-8", "es_ES", "de_DE"}, {"en"}},       // LC_ALL before both
        {{"", "", "", "de_AT"}, {"de"}},                            // empty is not set
        {{"ja:fr_BE:en", nullptr, nullptr, "de_DE.UTF-8"}, {"fr", "en"}},
        {{"it:en", nullptr, nullptr, "C.UTF-8"}, {"it", "en"}},
        {{"ja:nl", nullptr, nullptr, "de_DE.UTF-8"}, {}},           // LANGUAGE replaces the locale
        {{nullptr, nullptr, nullptr, "ja_JP.UTF-8"}, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(languagesFromEnvironment(cases[i].env), cases[i].want) << i;
}

TEST(Language, SpokenLanguageOfALocaleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"}, {"de_CH.UTF-8", "de"}, {"fr@euro", "fr"}, {"it_IT", "it"},
        {"EN", "en"},  // as LANG may name it
        {"En_gb", "en"}, {"dee", ""}, {"e", ""}, {"C.UTF-8", ""}, {"", ""},
    };
    for (const auto& [name, code] : cases) {
        const Result<std::string_view> spoken = spokenLanguage(name);
        ASSERT_EQ(spoken.ok(), code[0] != '\0') << name;
        if (spoken) {
            EXPECT_EQ(*spoken, code);
        } else {
            EXPECT_EQ(spoken.reason(), "unknown language " + std::string(name) + " (one of: " + knownLanguageList() + ")");
        }
    }
}

// The known languages are Italian, then every language of po/LINGUAS that
// has its catalogue, in order; the messages list them.
TEST(Language, KnownLanguagesComeFromLinguas) {
    const std::filesystem::path po = std::filesystem::path(ONDAVIVA_SOURCE_DIR) / "po";
    std::ifstream linguas(po / "LINGUAS");
    std::vector<std::string_view> want{"it"};
    std::vector<std::string> codes;
    for (std::string line; std::getline(linguas, line);) {
        if (line.starts_with("#")) continue;
        std::istringstream words(line);
        for (std::string code; words >> code;)
            if (std::filesystem::exists(po / (code + ".po"))) codes.push_back(code);
    }
    for (const auto& c : codes) want.push_back(c);
    const auto known = knownLanguages();
    EXPECT_EQ(std::vector<std::string_view>(known.begin(), known.end()), want);
    EXPECT_TRUE(knownLanguageList().starts_with("it, en, "));
    EXPECT_EQ(knownLanguageList().find(" ,"), std::string::npos);
}

// A two-message catalogue as msgfmt writes it, in folder/LL/LC_MESSAGES.
void writeCatalogue(const std::filesystem::path& folder, const std::string& code,
                    const std::string& po) {
    const auto dir = folder / code / "LC_MESSAGES";
    std::filesystem::create_directories(dir);
    const auto source = folder / (code + ".po");
    std::ofstream(source) << po;
    const std::string command =
        "msgfmt -o '" + (dir / "ondaviva.mo").string() + "' '" + source.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system(nullptr) == 0) GTEST_SKIP() << "no shell to run msgfmt";
        // One folder per test and process: ctest runs the tests side by side.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("ondaviva-language-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        writeCatalogue(folder_, "de",
                       "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                       "msgid \"reale\"\nmsgstr \"reell\"\n"
                       "#, c-format\nmsgid \"la %s di %s\"\nmsgstr \"%s von %s\"\n"
                       "#, c-format\nmsgid \"al %d%%\"\nmsgstr \"zu %s\"\n"
                       "msgctxt \"word for no\"\nmsgid \"No\"\nmsgstr \"Nein\"\n"
                       "msgctxt \"language name\"\nmsgid \"Italiano\"\nmsgstr \"Deutsch\"\n");
    }
    void TearDown() override {
        useOwnLanguage();
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(LanguageFiles, TranslatesWithTheCatalogueInUseAndSpeaksItalianWithout) {
    const std::vector<std::filesystem::path> folders{folder_ / "missing", folder_};
    ASSERT_TRUE(loadLanguage("de", folders));
    EXPECT_EQ(currentLanguage(), "de");
    EXPECT_STREQ(tr("reale"), "reell");
    EXPECT_STREQ(tr("immag"), "immag");  // not in the catalogue: the text itself
    EXPECT_EQ(trf("la %s di %s", {"Ω", "α"}), "Ω von α");
    // A translation whose conversions differ is not used.
    EXPECT_EQ(trf("al %d%%", {"5"}), "al 5%");
    // What a language needs besides its texts, in its context only.
    EXPECT_EQ(languageName(), "Deutsch");
    EXPECT_EQ(wordForNo(), "Nein");
    EXPECT_STREQ(tr("No"), "No");

    const Status french = loadLanguage("fr", folders);  // no catalogue: Italian
    ASSERT_FALSE(french);
    EXPECT_EQ(french.reason(), "no catalogue of language fr was found: the program speaks Italian");
    EXPECT_EQ(currentLanguage(), "it");
    EXPECT_STREQ(tr("reale"), "reale");
    EXPECT_EQ(languageName(), "Italiano");
    EXPECT_EQ(wordForNo(), "No");
    EXPECT_FALSE(loadLanguage("xx", folders));
    EXPECT_TRUE(loadLanguage("it", folders));
    EXPECT_EQ(currentCatalogue(), nullptr);
}

// A catalogue found but damaged is passed over for a good one further on;
// with none good, the program speaks Italian and says which file it could
// not use, and why.
TEST_F(LanguageFiles, ACatalogueThatCannotBeUsedIsNamedWithTheReason) {
    const std::filesystem::path damaged = folder_ / "damaged";
    std::filesystem::create_directories(damaged / "de" / "LC_MESSAGES");
    std::filesystem::create_directories(damaged / "es" / "LC_MESSAGES");
    const std::filesystem::path german = damaged / "de" / "LC_MESSAGES" / "ondaviva.mo";
    std::ofstream(german, std::ios::binary) << "not a catalogue at all, but long enough";
    std::filesystem::create_directories(damaged / "es" / "LC_MESSAGES" / "ondaviva.mo");

    const std::vector<std::filesystem::path> damagedFirst{damaged, folder_};
    ASSERT_TRUE(loadLanguage("de", damagedFirst));
    EXPECT_STREQ(tr("reale"), "reell");

    const std::vector<std::filesystem::path> damagedOnly{damaged};
    const Status german2 = loadLanguage("de", damagedOnly);
    ASSERT_FALSE(german2);
    EXPECT_EQ(german2.reason(), "the catalogue of language de cannot be used (" + german.string() +
                                    ": it is not a message catalogue): the program speaks Italian");
    EXPECT_EQ(currentLanguage(), "it");
    const Status spanish = loadLanguage("es", damagedOnly);
    ASSERT_FALSE(spanish);
    EXPECT_EQ(spanish.reason(), "the catalogue of language es cannot be used (" +
                                    (damaged / "es" / "LC_MESSAGES" / "ondaviva.mo").string() +
                                    ": it is a folder): the program speaks Italian");
}

// A catalogue whose Plural-Forms header cannot be read is used all the
// same, a count taking one form for 1 and the next for every other number;
// the language in use then names the file, why (in that language) and what
// it does instead.
TEST_F(LanguageFiles, ACatalogueWhosePluralFormsCannotBeReadIsUsedAndNamed) {
    auto catalogue = [](const std::string& pluralForms) {
        return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n" + pluralForms +
               "\"\nmsgid \"reale\"\nmsgstr \"real\"\n"
               "#, c-format\nmsgid \"its plural expression %s cannot be read\"\nmsgstr \"unreadable: %s\"\n"
               "msgctxt \"unit\"\nmsgid \"grado\"\nmsgid_plural \"gradi\"\n"
               "msgstr[0] \"one\"\nmsgstr[1] \"few\"\nmsgstr[2] \"many\"\n";
    };
    struct Case {
        const char* code;
        std::string pluralForms;
        const char* why;  // empty: the rule is read
        std::vector<std::pair<const char*, const char*>> said;  // a count, its word
    };
    const Case cases[] = {
        {"pl", "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 ? 1 : 2);\\n", "",
         {{"1", "one"}, {"3", "few"}, {"5", "many"}}},
        {"uk", "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10 ?? 1);\\n",
         "unreadable: (n==1 ? 0 : n%10 ?? 1)", {{"1", "one"}, {"3", "few"}, {"5", "few"}}},
        {"ro", "Plural-Forms: plural=(n != 1);\\n", "its Plural-Forms header gives no number of forms from 1 to 6",
         {{"1", "one"}, {"0", "few"}}},
        {"en", "", "", {{"1", "one"}, {"2", "few"}}},  // no rule given: one and other, nothing to say
    };
    const std::vector<std::filesystem::path> folders{folder_};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        writeCatalogue(folder_, c.code, catalogue(c.pluralForms));
        ASSERT_TRUE(loadLanguage(c.code, folders));
        EXPECT_EQ(currentLanguage(), c.code);
        EXPECT_STREQ(tr("reale"), "real");
        for (const auto& [count, word] : c.said) EXPECT_EQ(trPluralWithContext("unit", "grado", "gradi", count), word);
        const Status plural = pluralFormsInUse();
        EXPECT_EQ(plural.ok(), std::string_view(c.why).empty());
        if (!plural) {
            const auto file = folder_ / c.code / "LC_MESSAGES" / "ondaviva.mo";
            EXPECT_EQ(plural.reason(), "the plural forms of the catalogue of language " + std::string(c.code) +
                                           " cannot be read (" + file.string() + ": " + c.why +
                                           "): a count takes one form for 1 and another for every other number");
        }
    }
    useOwnLanguage();
    EXPECT_TRUE(pluralFormsInUse());
}

// Italian has a catalogue of its own for what the program writes in English;
// its screens' texts stay the program's own, with it or without it.
TEST_F(LanguageFiles, ItalianTakesItsCatalogueOfTheEnglishMessages) {
    writeCatalogue(folder_, "it",
                   "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                   "#, c-format\nmsgid \"unknown option %s\"\nmsgstr \"opzione sconosciuta %s\"\n"
                   "msgid \"reale\"\nmsgstr \"reale\"\n");
    const std::vector<std::filesystem::path> folders{folder_};
    ASSERT_TRUE(loadLanguage("it", folders));
    EXPECT_EQ(currentLanguage(), "it");
    ASSERT_NE(currentCatalogue(), nullptr);
    EXPECT_EQ(trf("unknown option %s", {"--x"}), "opzione sconosciuta --x");
    EXPECT_STREQ(tr("reale"), "reale");
    EXPECT_STREQ(tr("immag"), "immag");
    // A screen shown in Italian is written again in German from its texts.
    const Catalogue* italian = currentCatalogue();
    ASSERT_TRUE(loadLanguage("de", folders));
    EXPECT_EQ(retranslatedCp437("reale", italian), "reell");
    ASSERT_TRUE(loadLanguage("it", folders));
    EXPECT_EQ(trf("unknown option %s", {"--x"}), "opzione sconosciuta --x");
    // Without its catalogue Italian is still spoken: the messages stay English.
    std::filesystem::remove_all(folder_ / "it");
    EXPECT_TRUE(loadLanguage("it", folders));
    EXPECT_EQ(currentCatalogue(), nullptr);
    EXPECT_EQ(trf("unknown option %s", {"--x"}), "unknown option --x");
}

// A language whose letters code page 437 lacks puts a code page of its own
// in use; a text shown in one language is found and written again in
// another, whatever code page each writes in.
TEST_F(LanguageFiles, ALanguageBringsItsCodePage) {
    writeCatalogue(folder_, "fr",
                   "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                   "msgid \"reale\"\nmsgstr \"дійсна\"\n");
    const std::vector<std::filesystem::path> folders{folder_};
    ASSERT_TRUE(loadLanguage("de", folders));
    EXPECT_EQ(&screenCodePage(), &CodePage::cp437());  // German: ß ä ö ü are in 437
    const std::string shownInGerman = trCp437("reale");
    const Catalogue* german = currentCatalogue();

    ASSERT_TRUE(loadLanguage("fr", folders));
    EXPECT_NE(screenCodePage().id(), 0u);
    EXPECT_EQ(&screenCodePage(), &codePageOf(currentCatalogue()));
    const std::string shown = trCp437("reale");
    EXPECT_EQ(shown.size(), 6u);  // one cell per letter
    EXPECT_EQ(fromCp437(shown), "дійсна");
    EXPECT_EQ(retranslatedCp437(shownInGerman, german), shown);
    EXPECT_EQ(shownCp437("reale", german), shownInGerman);
    EXPECT_EQ(trCp437("è °"), "\x8A \xF8");  // the own texts keep their codes

    const Catalogue* cyrillic = currentCatalogue();
    useOwnLanguage();
    EXPECT_EQ(&screenCodePage(), &CodePage::cp437());
    EXPECT_EQ(retranslatedCp437(shown, cyrillic), "reale");
}

TEST_F(LanguageFiles, TextsHandedOutStayValidAfterAChange) {
    const std::vector<std::filesystem::path> folders{folder_};
    ASSERT_TRUE(loadLanguage("de", folders));
    const char* before = tr("reale");
    ASSERT_TRUE(loadLanguage("de", folders));
    useOwnLanguage();
    EXPECT_STREQ(before, "reell");
}

TEST_F(LanguageFiles, ADamagedCatalogueLeavesItalian) {
    const auto dir = folder_ / "es" / "LC_MESSAGES";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ondaviva.mo") << "not a catalogue";
    const std::vector<std::filesystem::path> folders{folder_};
    EXPECT_FALSE(loadLanguage("es", folders));
    EXPECT_EQ(currentLanguage(), "it");
}

}  // namespace
}  // namespace ondaviva
