#include "app/tests/screen_dump.h"

#include <sstream>

#include "platform/text/utf8.h"

namespace ondaviva::testing {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) out += ondaviva::decodeUtf8(s, i).value_or(U'?');
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) appendUtf8(out, cp);
    return out;
}

std::string ScreenDump::row(int r) const {
    return encodeUtf8(chars[static_cast<std::size_t>(r - 1)]);
}

ScreenDump parseDump(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ScreenDump d;
    if (lines.size() != 53 || lines[25] != "--") {
        ADD_FAILURE() << "not a text dump (" << lines.size() << " lines)";
        return d;
    }
    for (int r = 0; r < 25; ++r) {
        d.chars.push_back(decodeUtf8(lines[static_cast<std::size_t>(r)]));
        d.colours.push_back(lines[static_cast<std::size_t>(26 + r)]);
        EXPECT_EQ(d.chars.back().size(), 80u) << "characters of row " << r + 1;
        EXPECT_EQ(d.colours.back().size(), 160u) << "colours of row " << r + 1;
    }
    d.cursor = lines[51];
    d.window = lines[52];
    return d;
}

ScreenDump loadFixture(const std::string& name) {
    const std::string path = std::string(ONDAVIVA_SOURCE_DIR) + "/app/tests/fixtures/" + name;
    const std::string text = slurp(path);
    if (text.empty()) ADD_FAILURE() << "missing fixture " << path;
    return parseDump(text);
}

::testing::AssertionResult sameScreen(const ScreenDump& want, const ScreenDump& got) {
    if (want.chars.size() != 25 || got.chars.size() != 25)
        return ::testing::AssertionFailure() << "incomplete dump";
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            const auto i = static_cast<std::size_t>(c - 1);
            const char32_t wc = want.chars[r - 1].size() > i ? want.chars[r - 1][i] : 0;
            const char32_t gc = got.chars[r - 1].size() > i ? got.chars[r - 1][i] : 0;
            if (wc != gc || want.colour(c, r) != got.colour(c, r))
                return ::testing::AssertionFailure()
                       << "cell column " << c << " row " << r << ": want '"
                       << encodeUtf8(std::u32string(1, wc)) << "' colours " << want.colour(c, r)
                       << ", got '" << encodeUtf8(std::u32string(1, gc)) << "' colours "
                       << got.colour(c, r) << "\n  want row: " << want.row(r)
                       << "\n  got row:  " << got.row(r);
        }
    }
    if (want.cursor != got.cursor)
        return ::testing::AssertionFailure() << "want " << want.cursor << ", got " << got.cursor;
    if (want.window != got.window)
        return ::testing::AssertionFailure() << "want " << want.window << ", got " << got.window;
    return ::testing::AssertionSuccess();
}

}  // namespace ondaviva::testing
