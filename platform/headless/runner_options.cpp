#include "platform/headless/runner_options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/text/language.h"

namespace ondaviva {

const char* const kRunnerUsage =
    "usage: ondaviva-headless [--keys FILE] [--trace FILE] [--snap DIR] [--no-display]\n"
    "                         [--font-dir DIR] [--gif FILE [--gif-delay MS]]\n"
    "                         [--svg] [--pdf] [--csv FILE [--csv-decimal-comma]]\n"
    "                         [--csv-bom] [--figure-width CM] [--png-scale N]\n"
    "                         [--theme standard|print|contrast]\n"
    "                         [--lang LL] [--help] [--version]\n"
    "Runs ondaviva on an in-memory screen, typing the keys of a key script.\n"
    "  --keys FILE     the key script (default: standard input)\n"
    "  --trace FILE    write one line per graphics, key, sound and delay call\n"
    "  --snap DIR      write snapshots (001.txt/.png, ..., final.txt/.png) there\n"
    "  --no-display    no display can be opened: graph screens fail\n"
    "  --font-dir DIR  folder of the stroked font data\n"
    "  --gif FILE      write an animated GIF of the graph screens, one frame for\n"
    "                  each wait for a key on a graph screen\n"
    "  --gif-delay MS  how long each frame shows, in milliseconds (default 100)\n"
    "  --svg           each snapshot also as an SVG figure (NNN.svg, final.svg)\n"
    "  --pdf           each snapshot also as a PDF figure (NNN.pdf, final.pdf)\n"
    "  --csv FILE      write the samples of the last graph screen shown as CSV\n"
    "  --csv-decimal-comma  ';' between the CSV's fields and ',' in its numbers\n"
    "  --csv-bom       the CSV starts with a byte order mark (for spreadsheets\n"
    "                  that would not take it for UTF-8)\n"
    "  --figure-width CM  the SVG and PDF figures' width in centimetres (1-500,\n"
    "                  default 16)\n"
    "  --png-scale N   the PNG snapshots N times larger, each pixel an N x N\n"
    "                  square (1-8)\n"
    "  --accept-comma  a comma typed in a number is its decimal point (3,14)\n"
    "  --theme NAME    the colours of every picture: standard (default), print\n"
    "                  (for white paper) or contrast (for low vision)\n"
    "  --lang LL       speak language LL instead of the one the environment names\n"
    "                  (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): one of\n"
    "                  %s\n"
    "                  or a locale name of one (pt_BR, de_AT.UTF-8)\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "Exit code: the program's own (0, 1, 255), 2 for a bad command line or key\n"
    "script, 3 when the script ran out while the program waited for a key, 4 when\n"
    "the trace, a snapshot, the GIF or the CSV could not be written completely (or\n"
    "no graph screen was shown for --gif or --csv).\n";

namespace {

struct ValueOption {
    std::string_view name;
    std::optional<std::string> RunnerOptions::*field;
};

constexpr std::array<ValueOption, 11> kValueOptions{{
    {"--keys", &RunnerOptions::keysFile},
    {"--trace", &RunnerOptions::traceFile},
    {"--snap", &RunnerOptions::snapDir},
    {"--font-dir", &RunnerOptions::fontDir},
    {"--gif", &RunnerOptions::gifFile},
    {"--gif-delay", &RunnerOptions::gifDelay},
    {"--csv", &RunnerOptions::csvFile},
    {"--figure-width", &RunnerOptions::figureWidth},
    {"--png-scale", &RunnerOptions::pngScale},
    {"--theme", &RunnerOptions::theme},
    {"--lang", &RunnerOptions::language},
}};

struct FlagOption {
    std::string_view name;
    bool RunnerOptions::*field;
};

constexpr std::array<FlagOption, 8> kFlags{{
    {"--svg", &RunnerOptions::svg},
    {"--pdf", &RunnerOptions::pdf},
    {"--csv-decimal-comma", &RunnerOptions::csvDecimalComma},
    {"--csv-bom", &RunnerOptions::csvBom},
    {"--accept-comma", &RunnerOptions::acceptComma},
    {"--no-display", &RunnerOptions::noDisplay},
    {"--help", &RunnerOptions::help},
    {"--version", &RunnerOptions::version},
}};

}  // namespace

std::optional<std::string> runnerLanguageOption(const std::vector<std::string>& args) {
    std::array<std::string_view, kValueOptions.size()> names;
    std::transform(kValueOptions.begin(), kValueOptions.end(), names.begin(), [](const auto& v) { return v.name; });
    return languageOption(args, names);
}

Result<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& args) {
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t eq = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, eq);
        bool known = false;
        for (const auto& f : kFlags) {
            if (name != f.name) continue;
            if (eq != std::string::npos)
                return Failed{trf("option %s takes no value", {name})};
            o.*f.field = true;
            known = true;
        }
        for (const auto& v : kValueOptions) {
            if (known || name != v.name) continue;
            if (o.*v.field) return Failed{trf("option %s given twice", {name})};
            std::string value;
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return Failed{trf("option %s needs a value", {name})};
            }
            if (value.empty()) return Failed{trf("option %s needs a value", {name})};
            o.*v.field = value;
            known = true;
        }
        if (known) continue;
        if (!arg.empty() && arg[0] == '-' && arg != "-") return Failed{trf("unknown option %s", {arg})};
        return Failed{trf("unexpected argument %s", {arg})};
    }
    if (o.language) {
        // A code or a locale name, as LANG takes it: en_GB, EN, pt_BR.
        const Result<std::string_view> code = spokenLanguage(*o.language);
        if (!code) return Failed{code.reason()};
        o.language = std::string(*code);
    }
    return o;
}

}  // namespace ondaviva
