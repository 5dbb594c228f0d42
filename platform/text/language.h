#pragma once

#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

#include "platform/text/catalogue.h"
#include "platform/text/cp437.h"

// The language the program speaks. Its own texts are Italian; every text a
// user sees goes through tr(), which gives the translation of the catalogue
// in use, or the text itself when there is none. Like the locale a program
// starts in, the language is one setting of the whole process: chosen at
// start-up (and, in the page, from its menu), read wherever a text is shown.
namespace ondaviva {

// The languages there are texts for: Italian first (the program's own), then
// those of po/LINGUAS, in its order.
std::span<const std::string_view> knownLanguages();
inline constexpr std::string_view kOwnLanguage = "it";
// The known languages' codes as a message lists them: "it, en, es, fr, de".
std::string knownLanguageList();

// The catalogue's domain: po/ holds one catalogue of it per language, and
// the programs find them as LL/LC_MESSAGES/ondaviva.mo.
inline constexpr std::string_view kTextDomain = "ondaviva";

// Puts a catalogue in use, for language code; an unknown code puts none in
// use. The own language's catalogue holds only what the program writes in
// English (the command lines' messages): its screens' texts stand as they
// are. Catalogues once used are kept, so every text handed out before stays
// valid. file names where the catalogue was read (none for the page's), for
// what pluralFormsInUse says.
void useLanguage(std::string_view code, Catalogue catalogue, std::string_view file = {});
void useOwnLanguage();
// The code page the texts of catalogue (a catalogue used so far, or nullptr
// for the own language) are shown in; using a language puts its code page
// in use on the screen (platform/text/cp437.h).
const CodePage& codePageOf(const Catalogue* catalogue);
// "it" when no catalogue is in use.
std::string_view currentLanguage();
const Catalogue* currentCatalogue();
// Every catalogue used so far (the texts of the screen on show are in one
// of them, or in the own language).
std::vector<const Catalogue*> usedCatalogues();

// The text to show for msgid (UTF-8): its translation, or msgid itself.
const char* tr(const char* msgid);
// The same in code page 437, as the console and the graphics services take it.
std::string trCp437(const char* msgid);
// The translation of msgid in context (msgctxt), or msgid itself.
const char* trWithContext(const char* context, const char* msgid);
// A word said after a count, in context: the catalogue's plural form of one
// (the singular) and many for it, as the catalogue's plural rule chooses;
// without a catalogue one for "1", else many. count is the number as said
// ("20", "0,2", "1,23 per dieci alla meno 7"): a whole number takes the
// rule's form for it, any other the form the catalogue's message "form for
// a number with a fraction" names by its index, or else the second form.
std::string_view trPluralWithContext(const char* context, const char* one, const char* many,
                                     std::string_view count);

// What a language needs besides its texts, two messages of its catalogue:
// its name in itself ("Italiano" with none) and its word for no ("No").
std::string_view languageName();
std::string_view wordForNo();

// tr(format), with each %s or %d replaced by the next of args and %% by %.
// A translation whose conversions differ from those of format (a damaged
// catalogue) is not used: format itself is filled instead.
std::string trf(const char* format, std::initializer_list<std::string_view> args);
// The same with the arguments of a list made at run time.
std::string trf(const char* format, std::span<const std::string> args);

// --- changing it while something is on show (the page's menu) ---

// What is on show and can write itself again in the language now in use
// (the dialogue's text screen, a graph screen). While one lives it is
// registered; the one registered last (the innermost screen) is told.
class LanguageListener {
public:
    LanguageListener();
    virtual ~LanguageListener();
    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;
    virtual void languageChanged() = 0;
};
// Tells the innermost listener, if any, that the language has changed.
void announceLanguageChange();

// A text shown (CP437) in the language of catalogue shownIn (nullptr: the own
// language), in the language now in use: the translation of the message it
// was the translation of. A text that is no message's stays as it is.
std::string retranslatedCp437(std::string_view shown, const Catalogue* shownIn);
// The text msgid stood as in the language of catalogue in (nullptr: its own), CP437.
std::string shownCp437(const char* msgid, const Catalogue* in);

// --- choosing it (native programs) ---

// The language code a name such as "de", "de_AT.UTF-8", "fr_CA@euro" or "EN"
// speaks, if it is one of knownLanguages() (its language part in either
// case); otherwise the reason, naming it and the known languages.
Result<std::string_view> spokenLanguage(std::string_view name);

// The languages a gettext program tries, in order, from its environment
// (nullptr or "" for a variable that is not set). The locale of messages is
// LC_ALL, else LC_MESSAGES, else LANG; when it is C or POSIX (or not set)
// the program speaks its own language and LANGUAGE is ignored. Otherwise
// LANGUAGE, a colon-separated list, names the languages to try, and the
// locale's own language is tried only without it. Names ondaviva has no
// texts for are left out; an empty list means its own language.
struct LanguageEnvironment {
    const char* language = nullptr;
    const char* lcAll = nullptr;
    const char* lcMessages = nullptr;
    const char* lang = nullptr;
};
std::vector<std::string_view> languagesFromEnvironment(const LanguageEnvironment& env);
LanguageEnvironment processEnvironment();

// Where the catalogues of a program are looked for, in order: the folder
// "locale" beside the program (a build tree), "../share/locale" from it (an
// installed program), and the folder the build was made for.
std::vector<std::filesystem::path> catalogueFolders();

// Puts code in use with its catalogue from the first folder that holds a
// good one. When none does, the own language is put in use and the reason
// is what a program says on standard error: no catalogue was found, or the
// first one found cannot be used, and why. The own language is put in use
// with its catalogue, or without one when none is found: success either way.
// A code that names none of the program's languages changes nothing.
Status loadLanguage(std::string_view code, std::span<const std::filesystem::path> folders);

// The value of the last --lang of a command line ("--lang LL" or
// "--lang=LL"), nullopt without one. valueOptions are the options that take
// the next argument as their value, so that "--keys --lang" names a file.
// A program reads it before the rest of its command line, so that every
// message about the command line is in that language.
std::optional<std::string> languageOption(std::span<const std::string> args,
                                          std::span<const std::string_view> valueOptions);

// A refusal of the command line as both programs end it: the message, then
// "(see --help)" in the language on show.
std::string optionRefusal(std::string_view message);

// The plural forms of the language in use: success when its catalogue's
// Plural-Forms header gives a rule (or it gives none, or the own language
// is in use), else what a program says on standard error once its language
// is chosen: the catalogue (its language and file), why its rule cannot be
// read, and what the program does instead.
Status pluralFormsInUse();

// The reason when no catalogue of the language asked for is found at all.
std::string missingCatalogue(std::string_view code);

// The first of the environment's languages that is the own one or whose
// catalogue can be loaded, put in use; the own language when none can.
void startLanguageFromEnvironment(std::span<const std::filesystem::path> folders);

}  // namespace ondaviva
