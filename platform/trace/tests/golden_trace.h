#pragma once

// Reviewed traces kept once, in tests/golden/NAME, one trace line a line,
// and compared whole by every test that draws the same screen (the runner's
// end-to-end tests and the screens' unit tests).
//
// A change that means to draw differently rewrites them on purpose:
//
//   ONDAVIVA_UPDATE_GOLDEN=1 ctest --test-dir build -R Golden
//
// writes each golden trace from what the test drew instead of comparing it
// (the test passes and says so); `git diff tests/golden` then shows what
// changed, for review, and a run without the variable compares again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ondaviva::testing {

inline std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(ONDAVIVA_SOURCE_DIR) / "tests" / "golden" / name;
}

// The lines of a golden trace (none when the file is missing).
inline std::vector<std::string> goldenTrace(const std::string& name) {
    std::ifstream in(goldenPath(name), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline bool updatingGoldens() {
    const char* value = std::getenv("ONDAVIVA_UPDATE_GOLDEN");
    return value != nullptr && std::string_view(value) == "1";
}

// Writes the golden trace beside itself first and renames it over the old
// one, so tests reading it meanwhile see either the old or the new whole.
inline ::testing::AssertionResult rewriteGolden(const std::vector<std::string>& lines,
                                                const std::string& name) {
    const std::filesystem::path path = goldenPath(name);
    const std::filesystem::path fresh = path.string() + ".new" + std::to_string(::getpid());
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        for (const auto& line : lines) out << line << '\n';
        if (!out.flush()) return ::testing::AssertionFailure() << "could not write " << fresh;
    }
    std::filesystem::rename(fresh, path, error);
    if (error) return ::testing::AssertionFailure() << "could not rename " << fresh << ": " << error.message();
    std::printf("rewrote %s (%zu lines)\n", path.c_str(), lines.size());
    return ::testing::AssertionSuccess();
}

// Whether the trace is the golden one, line for line; a failure names the
// first line that differs, with both sides. With ONDAVIVA_UPDATE_GOLDEN=1
// the golden trace is rewritten from this one instead.
inline ::testing::AssertionResult matchesGolden(const std::vector<std::string>& trace,
                                                const std::string& name) {
    if (updatingGoldens()) return rewriteGolden(trace, name);
    const std::vector<std::string> want = goldenTrace(name);
    if (want.empty())
        return ::testing::AssertionFailure() << "no golden trace " << goldenPath(name)
                                             << " (ONDAVIVA_UPDATE_GOLDEN=1 writes it)";
    std::size_t i = 0;
    while (i < want.size() && i < trace.size() && want[i] == trace[i]) ++i;
    if (i == want.size() && i == trace.size()) return ::testing::AssertionSuccess();
    auto at = [](const std::vector<std::string>& lines, std::size_t n) {
        return n < lines.size() ? "\"" + lines[n] + "\"" : std::string("(the end)");
    };
    return ::testing::AssertionFailure()
           << name << " differs at line " << i + 1 << ": drawn " << at(trace, i) << ", golden "
           << at(want, i) << " (" << trace.size() << " lines drawn, " << want.size()
           << " golden; ONDAVIVA_UPDATE_GOLDEN=1 rewrites it on purpose)";
}

// Whether the lines stand in the golden trace, one after the other (a part
// of a screen drawn alone, such as its panels at one sample).
inline ::testing::AssertionResult standsInGolden(const std::vector<std::string>& part,
                                                 const std::string& name) {
    const std::vector<std::string> whole = goldenTrace(name);
    if (whole.empty()) return ::testing::AssertionFailure() << "no golden trace " << goldenPath(name);
    if (part.empty()) return ::testing::AssertionFailure() << "nothing drawn";
    for (std::size_t i = 0; i + part.size() <= whole.size(); ++i) {
        std::size_t n = 0;
        while (n < part.size() && whole[i + n] == part[n]) ++n;
        if (n == part.size()) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the " << part.size() << " lines from \"" << part.front()
                                         << "\" do not stand in " << name << " one after the other";
}

}  // namespace ondaviva::testing
