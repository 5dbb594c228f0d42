#include "platform/sdl/window_command_line.h"

#include <ostream>

#include "platform/devices/theme.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

constexpr const char* kUsage =
    "usage: ondaviva [--lang LL] [--help] [--version] [--whole-scale]\n"
    "                [--theme standard|print|contrast] [--speak]\n"
    "                [--responses brief|full] [--screen-digits] [--sound-curve]\n"
    "Draws one or two sinusoids y(t) = Ym sin(wt + a) as curves against time and\n"
    "as rotating vectors on the complex plane, with a cross cursor that walks the\n"
    "samples while the readouts follow it. The questions before each graph (how\n"
    "many sinusoids, peak value, angular frequency in rad/s, initial phase in\n"
    "degrees) are answered by typing.\n"
    "\n"
    "  --lang LL   speak language LL instead of the one the environment names\n"
    "              (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), Italian with none named;\n"
    "              LL is one of %s\n"
    "              or a locale name of one (pt_BR, de_AT.UTF-8)\n"
    "\n"
    "Keys of the program:\n"
    "  digits, Enter, Backspace  answer the questions\n"
    "  Left, Right               move the cursor one sample along the curves\n"
    "  a click, a drag           on the curves against time: walk the cursor to\n"
    "                            the sample under the pointer\n"
    "  Esc                       leave the graph screen; N then ends the program\n"
    "  Ctrl+C, Ctrl+Pause        stop at once (so does closing the window)\n"
    "Keys of the window (they never reach the program):\n"
    "  F5                        the cursor walks by itself, back and forth (about\n"
    "                            8 s a window); any key stops it\n"
    "  F6                        the curve heard: the whole window, then a tone at\n"
    "                            each move; F6 again for silence\n"
    "  F7                        with --speak: the figure's description\n"
    "  F11, Alt+Enter            full screen and back\n"
    "  PrintScreen, F12          save the picture on show as\n"
    "                            ondaviva-YYYYMMDD-HHMMSS.png in the pictures\n"
    "                            folder (XDG_PICTURES_DIR, else the home folder)\n"
    "The picture fills the window or the full screen, scaled sharply between whole\n"
    "numbers; --whole-scale scales it by whole numbers only, with black bars around.\n"
    "--theme print shows the screens, and saves the pictures, in colours for white\n"
    "paper; --theme contrast in colours of high contrast for low vision; --theme\n"
    "standard (the default) in the program's own.\n"
    "--accept-comma takes a comma typed in a number as its decimal point (3,14).\n"
    "--speak says aloud, through speech-dispatcher, what changes on the screen: the\n"
    "questions, the answers as typed, a refused answer, the figure's summary as it\n"
    "opens and after each move the time and the values at the cursor, whether the\n"
    "curve rises or falls, a peak or a zero crossing passed, the start or the end of\n"
    "the graph (at most twice a second, the last always), with numbers as speech\n"
    "reads them. --responses brief says the values only; --screen-digits says the\n"
    "screen's own strings instead. --sound-curve lets the curve be heard from the\n"
    "start, as F6 does.\n"
    "Without a display the answers are read from standard input.\n"
    "\n"
    "Exit codes: 0 after the answer N, 1 when the graphics cannot be opened,\n"
    "255 when stopped (Ctrl+C, the window closed, the end of standard input),\n"
    "2 for a bad command line.\n"
    "3 when --speak finds no speech server to speak through.\n";

int refuse(std::ostream& err, const std::string& message) {
    err << "ondaviva: " << optionRefusal(message) << '\n';
    return 2;
}

}  // namespace

std::optional<int> answerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err, WindowOptions& options) {
    // --lang is put in use before the rest is read, so that --help and a
    // refusal of any option are said in it.
    static constexpr std::string_view kValueOptions[] = {"--responses", "--theme", "--lang"};
    if (const auto asked = languageOption(args, kValueOptions)) {
        // An unknown one is refused below, where it stands.
        if (const Result<std::string_view> code = spokenLanguage(*asked)) {
            if (const Status loaded = loadLanguage(*code, catalogueFolders()); !loaded)
                err << "ondaviva: " << loaded.reason() << '\n';
        }
    }
    // The language now in use, said once it is chosen: its catalogue's
    // plural forms, when they cannot be read.
    if (const Status plural = pluralFormsInUse(); !plural) err << "ondaviva: " << plural.reason() << '\n';
    std::vector<std::string> rest;
    std::optional<Theme> theme;  // "--theme NAME" or "--theme=NAME", once
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--whole-scale") {
            options.wholeScaleOnly = true;
        } else if (a == "--accept-comma") {
            options.acceptComma = true;
        } else if (a == "--speak") {
            options.speak = true;
        } else if (a == "--screen-digits") {
            options.screenDigits = true;
        } else if (a == "--sound-curve") {
            options.soundCurve = true;
        } else if (a == "--responses" || a.rfind("--responses=", 0) == 0) {
            if (a == "--responses" && i + 1 == args.size())
                return refuse(err, trf("option %s needs a value", {"--responses"}));
            const std::string level = a == "--responses" ? args[++i] : a.substr(12);
            if (level != "brief" && level != "full")
                return refuse(err, trf("unknown response level %s (brief or full)", {level}));
            options.briefResponses = level == "brief";
        } else if (a == "--theme" || a.rfind("--theme=", 0) == 0) {
            if (theme) return refuse(err, trf("option %s given twice", {"--theme"}));
            if (a == "--theme" && i + 1 == args.size())
                return refuse(err, trf("option %s needs a value", {"--theme"}));
            const std::string name = a == "--theme" ? args[++i] : a.substr(8);
            const Result<Theme> chosen = parseTheme(name);
            if (!chosen) return refuse(err, chosen.reason());
            theme = *chosen;
        } else if (a == "--lang" || a.rfind("--lang=", 0) == 0) {
            // --lang LL may stand anywhere (put in use above).
            if (a == "--lang" && i + 1 == args.size())
                return refuse(err, trf("option %s needs a value", {"--lang"}));
            // A code or a locale name, as LANG takes it: en_GB, EN, pt_BR.
            const std::string name = a == "--lang" ? args[++i] : a.substr(7);
            if (const Result<std::string_view> code = spokenLanguage(name); !code) return refuse(err, code.reason());
        } else {
            rest.push_back(a);
        }
    }
    if (theme) options.theme = *theme;
    if (rest.empty()) return std::nullopt;
    const std::string& arg = rest.front();
    if (rest.size() == 1 && arg == "--help") {
        out << trf(kUsage, {knownLanguageList()});
    } else if (rest.size() == 1 && arg == "--version") {
        out << "ondaviva " << ONDAVIVA_VERSION << '\n';
    } else {
        // The first argument that is none of them, or the one after a lone option.
        const std::string& bad = arg == "--help" || arg == "--version" ? rest[1] : arg;
        const bool option = bad.size() > 1 && bad[0] == '-';
        return refuse(err, option ? trf("unknown option %s", {bad}) : trf("unexpected argument %s", {bad}));
    }
    out.flush();
    return 0;
}

}  // namespace ondaviva
