#include "platform/sdl/window_command_line.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <utility>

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
    // The options of one word, and those that take a value ("--theme NAME"
    // or "--theme=NAME"), each of these at most once: refused as the
    // runner refuses its own.
    static constexpr std::pair<std::string_view, bool WindowOptions::*> kFlags[] = {
        {"--whole-scale", &WindowOptions::wholeScaleOnly}, {"--accept-comma", &WindowOptions::acceptComma},
        {"--speak", &WindowOptions::speak},                {"--screen-digits", &WindowOptions::screenDigits},
        {"--sound-curve", &WindowOptions::soundCurve},
    };
    std::optional<std::string> values[std::size(kValueOptions)];
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::size_t eq = a.find('=');
        const std::string_view name = std::string_view(a).substr(0, eq);
        const auto flag = std::find_if(std::begin(kFlags), std::end(kFlags), [&](const auto& f) { return f.first == name; });
        if (flag != std::end(kFlags)) {
            if (eq != std::string::npos) return refuse(err, trf("option %s takes no value", {name}));
            options.*flag->second = true;
            continue;
        }
        const auto option = std::find(std::begin(kValueOptions), std::end(kValueOptions), name);
        if (option == std::end(kValueOptions)) {
            rest.push_back(a);
            continue;
        }
        std::optional<std::string>& value = values[option - std::begin(kValueOptions)];
        if (value) return refuse(err, trf("option %s given twice", {name}));
        if (eq != std::string::npos)
            value = a.substr(eq + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        if (!value || value->empty()) return refuse(err, trf("option %s needs a value", {name}));
    }
    const auto& [responses, theme, language] = values;
    if (responses) {
        if (*responses != "brief" && *responses != "full")
            return refuse(err, trf("unknown response level %s (brief or full)", {*responses}));
        options.briefResponses = *responses == "brief";
    }
    if (theme) {
        const Result<Theme> chosen = parseTheme(*theme);
        if (!chosen) return refuse(err, chosen.reason());
        options.theme = *chosen;
    }
    // --lang LL (put in use above): a code or a locale name, as LANG takes
    // it (en_GB, EN, pt_BR).
    if (language)
        if (const Result<std::string_view> code = spokenLanguage(*language); !code) return refuse(err, code.reason());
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
