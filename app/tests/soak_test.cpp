// Soak test: many random key scripts through ondaviva-headless. Each script
// plays one to three passes of the dialogue with refused answers full of
// editing keys, recall keys, control letters, extended keys and overlong
// lines, accepted answers that include the extreme parameters, and key storms
// on both graph screens. Every run must end with exit 0, 3 or 255 (or 1 when
// it runs without a display), within a time limit, and never draw or write an
// infinite or undefined value.
//
// Reproduce a failure with the seed it prints:
//   ONDAVIVA_SOAK_SEED=<seed> ONDAVIVA_SOAK_RUNS=1 app_tests --gtest_filter='Soak*'
// ONDAVIVA_SOAK_RUNS and ONDAVIVA_SOAK_SECONDS set the number of scripts and
// the time after which no new one starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/tests/headless_run.h"

namespace ondaviva {
namespace {

using testing::HeadlessRun;
using testing::runHeadless;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr std::uint32_t kDefaultSeed = 20261222;
constexpr int kDefaultRuns = kSanitized ? 80 : 150;
// The whole soak stops starting new runs after this, so a slow machine stays bounded.
constexpr auto kBudget = std::chrono::seconds(60);
constexpr int kRunTimeoutSeconds = kSanitized ? 60 : 20;
// No coordinate the screens draw comes anywhere near this; a cast from NaN does.
constexpr long long kCoordinateBound = 1000000;

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Key script pieces. '<' is written "<<".
const std::vector<std::string> kPrintable = {
    "a", "b", "x", "Z", "0", "1", "5", "9", ".", ",", "-", "+", "E", "e", "$", " ", "<<", ">",
    "K", "M", "H", "P", "k", "m", "n", "N", "s", "S", "!", "?", "#", "\"", "'", "~", "è", "°",
    "Ω", "α", "ƒ", "é", "ü", "░", "▓", "│", "┼", "£", "ß", "µ", "±", "·"};
// Control letters except C (break on some consoles), J and M (line ends).
const std::vector<std::string> kControl = {
    "<Ctrl-A>", "<Ctrl-B>", "<Ctrl-D>", "<Ctrl-E>", "<Ctrl-F>", "<Ctrl-G>", "<Ctrl-H>",
    "<Ctrl-I>", "<Ctrl-K>", "<Ctrl-L>", "<Ctrl-N>", "<Ctrl-O>", "<Ctrl-P>", "<Ctrl-Q>",
    "<Ctrl-R>", "<Ctrl-S>", "<Ctrl-T>", "<Ctrl-U>", "<Ctrl-V>", "<Ctrl-W>", "<Ctrl-X>",
    "<Ctrl-Y>", "<Ctrl-Z>"};
const std::vector<std::string> kExtended = {
    "<Left>", "<Right>", "<Up>", "<Down>", "<Home>", "<End>", "<Ins>", "<Del>", "<PgUp>",
    "<PgDn>", "<F1>", "<F2>", "<F5>", "<F9>", "<F10>", "<Tab>", "<Backspace>"};
// What a refused answer ends with, after Esc has cleared the line: refused at every question.
const std::vector<std::string> kRefusedTails = {"", "abc", "5 ", "1,5", "1E64", "x", " ", "-", "2E38"};
const std::vector<std::string> kPeaks = {"10", "1", "0.5", "2.5", "  7", "1e3", "1E$A", "1E-38", "1E+38", "3E-5"};
const std::vector<std::string> kOmegas = {"314.16", "1", "100", "400", "0.001", "50", "1E-30", "1E+30", "6E4"};
const std::vector<std::string> kAlphas = {"0", "30", "-90", "720", "45.5", "1E+30", "-1E+30", "-1E-30", "359.99"};
const std::vector<std::string> kContinue = {"S", "s", "x", "", " n", "Si", "<Ctrl-D>", "<<"};

class ScriptMaker {
public:
    explicit ScriptMaker(std::uint32_t seed) : rng_(seed) {}

    std::string script() {
        std::string s;
        const int passes = 1 + pick(3);
        for (int p = 0; p < passes; ++p) {
            pass(s);
            if (p + 1 < passes) s += answer(kContinue) + "\n";
        }
        switch (pick(10)) {
            case 0: s += "<CtrlBreak>"; break;  // Ctrl-Break at the question: exit 255
            case 1: break;                      // the script runs out: exit 3
            default: s += chance(2) ? "N\n" : "no\n";
        }
        // Now and then Ctrl-Break, or the end of the script, anywhere: after
        // a line end, where no key name is cut.
        if (chance(6)) {
            const std::size_t at = randomLineEnd(s);
            s = chance(2) ? s.substr(0, at) + "<CtrlBreak>" + s.substr(at) : s.substr(0, at);
        }
        return s;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int oneIn) { return pick(oneIn) == 0; }
    const std::string& from(const std::vector<std::string>& v) { return v[pick(static_cast<int>(v.size()))]; }
    std::string answer(const std::vector<std::string>& v) { return from(v); }
    std::size_t randomLineEnd(const std::string& s) {
        std::vector<std::size_t> ends;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == '\n') ends.push_back(i + 1);
        return ends.empty() ? s.size() : ends[static_cast<std::size_t>(pick(static_cast<int>(ends.size())))];
    }

    // Refused attempts at one question, then its accepted answer.
    void question(std::string& s, const std::string& accepted) {
        for (int n = chance(2) ? 0 : 1 + pick(3); n > 0; --n) s += refusedLine() + "\n";
        s += accepted + "\n";
    }

    std::string refusedLine() {
        std::string line;
        if (chance(4)) {  // an overlong line: only its first characters are taken
            const int length = 127 + pick(300);
            for (int i = 0; i < length; ++i) line += from(kPrintable);
        }
        for (int n = pick(40); n > 0; --n) {
            switch (pick(7)) {
                case 0: line += from(kControl); break;
                case 6: line += chance(4) ? "<Snap>" : from(kPrintable); break;
                case 1: line += from(kExtended); break;
                case 2: line += chance(2) ? "<Ctrl-D>" : "<Ctrl-F>"; break;  // recall
                default: line += from(kPrintable);
            }
        }
        return line + "<Esc>" + from(kRefusedTails);
    }

    void pass(std::string& s) {
        const bool two = chance(2);
        question(s, two ? (chance(3) ? "2abc" : "2") : (chance(3) ? "1a" : "1"));
        for (int k = 0; k < (two ? 2 : 1); ++k) {
            question(s, answer(kPeaks));
            question(s, answer(kOmegas));
            question(s, answer(kAlphas));
        }
        // If the entry refused an extreme pair, these moderate answers finish it;
        // on the graph screen digits and Enter are ignored.
        if (chance(2)) s += "1\n1\n0\n";
        graphStorm(s);
    }

    void graphStorm(std::string& s) {
        // Mostly short walks; now and then one past the end of the samples.
        const auto walk = [&] { return std::to_string(1 + pick(chance(8) ? 250 : 40)); };
        for (int n = 1 + pick(12); n > 0; --n) {
            switch (pick(10)) {
                case 9: s += chance(3) ? "<Snap>" : from(kPrintable); break;
                case 0: s += "<Right*" + walk() + ">"; break;
                case 1: s += "<Left*" + walk() + ">"; break;
                case 2: s += chance(2) ? "<Up>" : "<Down>"; break;
                case 3: s += chance(2) ? "<Up*3>" : "<Down*2>"; break;
                case 4: s += from(kExtended); break;
                case 5: s += from(kControl); break;
                case 6: s += chance(2) ? "\n" : "<Enter>"; break;
                default: s += from(kPrintable);
            }
        }
        // Esc closes the screen; the rest of an Esc storm clears the next line.
        s += "<Esc*" + std::to_string(1 + pick(chance(3) ? 60 : 2)) + ">";
    }

    std::mt19937 rng_;
};

// Integer fields of a trace line, texts (JSON strings) skipped; a field too
// long for a number of the trace counts as beyond the bound.
std::vector<long long> integerFields(const std::string& line) {
    std::vector<long long> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\') ++i;
            i += 2;  // the closing quote and the blank after it
            continue;
        }
        const std::size_t end = std::min(line.find(' ', i), line.size());
        const std::size_t digits = i + (line[i] == '-');
        const bool number = digits < end && std::all_of(line.begin() + static_cast<long>(digits),
                                                        line.begin() + static_cast<long>(end),
                                                        [](char c) { return c >= '0' && c <= '9'; });
        if (number) out.push_back(end - i > 18 ? kCoordinateBound + 1 : std::stoll(line.substr(i, end - i)));
        i = end + 1;
    }
    return out;
}

// Whether a trace line holds the word inf, nan or infinity (any case), as a
// non-finite number prints.
bool hasNonFiniteWord(const std::string& line) {
    std::string word;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const char c = i < line.size() ? line[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (word == "inf" || word == "nan" || word == "infinity") return true;
        word.clear();
    }
    return false;
}

// Everything wrong with one run, empty when it is sound.
// Without a display the first graph screen ends the run with 1.
std::vector<std::string> faultsOf(const HeadlessRun& run, bool noDisplay = false) {
    std::vector<std::string> faults;
    if (run.timedOut) faults.push_back("no end within " + std::to_string(kRunTimeoutSeconds) + " s");
    if (run.exitCode != 0 && run.exitCode != 3 && run.exitCode != 255 && !(noDisplay && run.exitCode == 1))
        faults.push_back("exit code " + std::to_string(run.exitCode));
    if (!run.timedOut && run.lastTrace() != "exit " + std::to_string(run.exitCode))
        faults.push_back("the trace ends with \"" + run.lastTrace() + "\"");
    if (!run.timedOut && !run.hasSnap("final.png")) faults.push_back("no final snapshot");
    if (run.stderrText.find("Sanitizer") != std::string::npos ||
        run.stderrText.find("runtime error") != std::string::npos)
        faults.push_back("sanitizer report: " + run.stderrText.substr(0, 2000));
    for (const std::string& line : run.trace) {
        if (line.rfind("readln ", 0) == 0) continue;  // what was typed, not what was computed
        if (hasNonFiniteWord(line)) {
            faults.push_back("non-finite value in the trace: " + line);
            break;
        }
        bool wild = false;
        for (long long v : integerFields(line)) wild = wild || v > kCoordinateBound || v < -kCoordinateBound;
        if (wild) {
            faults.push_back("undefined coordinate in the trace: " + line);
            break;
        }
    }
    return faults;
}

bool reachedScreen(const HeadlessRun& run, const std::string& title) {
    for (const auto& l : run.trace)
        if (l.rfind("outtextxy ", 0) == 0 && l.find("\"" + title + "\"") != std::string::npos) return true;
    return false;
}

std::string report(const std::string& header, const std::string& script, const std::vector<std::string>& faults) {
    std::string r = header + "\n";
    for (const auto& f : faults) r += "  " + f + "\n";
    return r + "script:\n" + script + "\n";
}

TEST(Soak, RandomScriptsEndCleanlyOnBothGraphScreens) {
    const auto firstSeed = static_cast<std::uint32_t>(envNumber("ONDAVIVA_SOAK_SEED", kDefaultSeed));
    const long runs = envNumber("ONDAVIVA_SOAK_RUNS", kDefaultRuns);
    const auto budget = std::chrono::seconds(envNumber("ONDAVIVA_SOAK_SECONDS", kBudget.count()));
    const auto start = std::chrono::steady_clock::now();
    int done = 0, single = 0, pair = 0, failed = 0;
    for (long i = 0; i < runs && std::chrono::steady_clock::now() - start < budget; ++i) {
        const auto seed = static_cast<std::uint32_t>(firstSeed + i);
        const std::string script = ScriptMaker(seed).script();
        const bool noDisplay = seed % 10 == 0;  // every tenth run: no display
        const HeadlessRun run = runHeadless(script, noDisplay ? "--no-display" : "", kRunTimeoutSeconds);
        const auto faults = faultsOf(run, noDisplay);
        ++done;
        single += reachedScreen(run, "y = ƒ(t)");
        pair += reachedScreen(run, "y1(gialla) , y2(blue)");
        if (!faults.empty()) {
            ADD_FAILURE() << report("seed " + std::to_string(seed) + (noDisplay ? ", no display" : "") +
                                        " (rerun: ONDAVIVA_SOAK_SEED=" + std::to_string(seed) +
                                        " ONDAVIVA_SOAK_RUNS=1)",
                                    script, faults);
            if (++failed >= 3) break;  // a few reports say enough
        } else {
            std::filesystem::remove_all(run.dir);
        }
    }
    std::cout << "soak: " << done << " scripts from seed " << firstSeed << ", " << single
              << " reached the single-signal screen, " << pair << " the two-signal screen\n";
    // The scripts are built to reach the graph screens; if they stop doing so,
    // the soak no longer tests what it claims.
    if (failed == 0 && done >= 20) {
        EXPECT_GE(single * 5, done) << "too few runs reached the single-signal screen";
        EXPECT_GE(pair * 5, done) << "too few runs reached the two-signal screen";
    }
}

// The extreme parameters the entry accepts: each opens its graph screen and
// walks it end to end with finite values only.
TEST(Soak, ExtremeAcceptedParametersDrawFiniteScreens) {
    struct Case {
        const char* answers;
    };
    const Case cases[] = {
        {"1\n1E-38\n1\n0\n"},      {"1\n1E+38\n1\n0\n"},      {"1\n10\n1E-30\n30\n"},
        {"1\n10\n1E+30\n30\n"},    {"1\n10\n314.16\n1E+30\n"}, {"1\n10\n314.16\n-1E+30\n"},
        {"2\n1E-38\n1E-30\n1E+30\n1E-38\n1E-30\n-1E+30\n"},
        {"2\n1E+38\n1E+30\n0\n1E+38\n1E+30\n90\n"},
        {"2\n1E+38\n1\n30\n1E+38\n100\n-1E+30\n"},
    };
    for (const Case& c : cases) {
        const std::string script = std::string(c.answers) + "<Right*205><Left*10><Up><Esc>N\n";
        const HeadlessRun run = runHeadless(script, "", kRunTimeoutSeconds);
        auto faults = faultsOf(run);
        if (run.exitCode != 0) faults.push_back("the answers were not all accepted (exit " + std::to_string(run.exitCode) + ")");
        if (!run.traceHas("initgraph 9 2 \"\"")) faults.push_back("the graph screen never opened");
        EXPECT_TRUE(faults.empty()) << report("extreme parameters", script, faults);
        if (faults.empty()) std::filesystem::remove_all(run.dir);
    }
}

}  // namespace
}  // namespace ondaviva
