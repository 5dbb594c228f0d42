#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace ondaviva {

// The command line of ondaviva-headless.
struct RunnerOptions {
    std::optional<std::string> keysFile;  // none: standard input
    std::optional<std::string> traceFile;
    std::optional<std::string> snapDir;
    std::optional<std::string> fontDir;  // folder of the stroked font
    std::optional<std::string> gifFile;
    std::optional<std::string> gifDelay;  // milliseconds, as typed
    std::optional<std::string> csvFile;   // the last graph screen's samples
    std::optional<std::string> theme;     // "standard" or "print", as typed
    bool svg = false;                     // snapshots also as NNN.svg
    bool pdf = false;                     // snapshots also as NNN.pdf
    bool csvDecimalComma = false;
    bool csvBom = false;                      // the CSV starts with a byte order mark
    bool acceptComma = false;                 // a comma typed in a number is its decimal point
    std::optional<std::string> figureWidth;   // centimetres, as typed
    std::optional<std::string> pngScale;      // 1 to 8, as typed
    std::optional<std::string> language;  // --lang: a known language code (see knownLanguages)
    bool noDisplay = false;
    bool help = false;
    bool version = false;
};

// Takes the arguments after the program name. Options with a value accept
// both "--keys FILE" and "--keys=FILE"; each may be given once. Fails with
// why the command line is refused.
Result<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& args);

// The value of --lang, read before the rest (languageOption): the language
// every message about the command line is then said in.
std::optional<std::string> runnerLanguageOption(const std::vector<std::string>& args);

extern const char* const kRunnerUsage;

}  // namespace ondaviva
