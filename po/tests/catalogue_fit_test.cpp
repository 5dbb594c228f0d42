// Every message of every catalogue fits where the Italian text stands: the
// console row it is written on, the stroked font's width in its panel, the
// terminal lines of --help. Texts shown on the screens must also be made of
// characters that the language's code page holds and every font draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/devices/bitmap_fonts.h"
#include "platform/devices/console.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/stroke_font.h"
#include "platform/devices/tests/test_keyboards.h"
#include "platform/text/catalogue.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"
#include "platform/text/utf8.h"
#include "po/message_places.h"

namespace ondaviva {
namespace {

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::size_t columns(std::string_view utf8) {
    std::size_t n = 0, pos = 0;
    while (pos < utf8.size()) {
        decodeUtf8(utf8, pos);
        ++n;
    }
    return n;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Catalogues : public ::testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override {
        const auto path = std::filesystem::path(ONDAVIVA_LOCALE_BUILD_DIR) / std::string(GetParam()) /
                          "LC_MESSAGES" / "ondaviva.mo";
        auto parsed = Catalogue::parse(readFile(path));
        ASSERT_TRUE(parsed) << parsed.reason();
        catalogue_ = *parsed;
        // The language in use, with its code page, as the program shows it.
        useLanguage(GetParam(), std::move(*parsed));
        graphics_.initgraph(9, 2, "");
        graphics_.settextstyle(2, 0, 0);
        for (auto& place : messagePlaces([this](const std::string& t) { return pixels(t); }))
            places_.emplace(place.msgid, place);
    }
    int pixels(const std::string& utf8) { return graphics_.textwidth(toCp437(utf8)); }

    void TearDown() override { useOwnLanguage(); }

    // Where each screen text stands, and how much room it has there.
    std::map<std::string, MessagePlace> places_;

    std::optional<Catalogue> catalogue_;
    testing::FixedKeyboard keys_;
    Console console_{keys_};
    SoftwareGraphics graphics_{console_, {[] { return true; }, ONDAVIVA_HERSHEY_DIR}};
};

// A shown text keeps every character: the language's code page holds it,
// and no font lacks its glyph (both bitmap fonts draw something for it, the
// stroked font has strokes for every letter but the blank).
void expectDrawable(const std::string& utf8, bool stroked, const StrokeFont* font) {
    EXPECT_EQ(fromCp437(toCp437(utf8)), utf8) << "not all in the language's code page: " << utf8;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto u = decodeUtf8(utf8, i);
        if (!u || *u == U' ') continue;
        const auto big = consoleGlyph(*u);
        EXPECT_TRUE(big && std::any_of(big->begin(), big->end(), [](auto r) { return r != 0; }))
            << "no 8x16 glyph for U+" << std::hex << unsigned(*u) << " in " << utf8;
        const auto small = smallGlyph(*u);
        EXPECT_TRUE(small && std::any_of(small->begin(), small->end(), [](auto r) { return r != 0; }))
            << "no 8x8 glyph for U+" << std::hex << unsigned(*u) << " in " << utf8;
        if (stroked && font) {
            const auto* g = font->glyphOf(*u);
            EXPECT_TRUE(g && !g->strokes.empty()) << "no strokes for U+" << std::hex << unsigned(*u) << " in " << utf8;
        }
    }
}

TEST_P(Catalogues, EveryMessageFitsWhereTheItalianStands) {
    const auto font = StrokeFont::load(ONDAVIVA_HERSHEY_DIR);
    ASSERT_TRUE(font) << font.reason();
    std::size_t placed = 0;
    for (std::size_t i = 0; i < catalogue_->size(); ++i) {
        const std::string msgid(catalogue_->original(i));
        const std::string text(catalogue_->translation(i));
        SCOPED_TRACE(msgid + " -> " + text);
        ASSERT_FALSE(text.empty());
        const auto found = places_.find(msgid);
        if (found == places_.end()) {
            // Texts of the terminal and the page: a --help keeps to the
            // width of the English one, a message is one line.
            const std::size_t lines = linesOf(msgid).size();
            if (lines <= 1) {
                EXPECT_EQ(linesOf(text).size(), 1u);
                continue;
            }
            std::size_t widest = 79;
            for (const auto& l : linesOf(msgid)) widest = std::max(widest, columns(l));
            for (const auto& l : linesOf(text)) EXPECT_LE(columns(l), widest) << l;
            EXPECT_EQ(text.back(), '\n');
            continue;
        }
        ++placed;
        const MessagePlace& p = found->second;
        EXPECT_EQ(text.find('\n'), std::string::npos);
        if (p.unit == MessagePlace::Unit::Columns) {
            EXPECT_LE(columns(text), static_cast<std::size_t>(p.room));
            expectDrawable(text, false, nullptr);
            // Questions keep the Italian's end, where the typed answer follows.
            if (msgid.ends_with(" : ")) {
                EXPECT_TRUE(text.ends_with(": ")) << text;
            }
        } else {
            EXPECT_LE(pixels(text), p.room);
            expectDrawable(text, true, &*font);
        }
    }
    EXPECT_EQ(placed, places_.size()) << "a text the screens show is missing from the catalogue";
}

// The question that ends the program offers its answer: N, or the first
// letter of the language's word for no, after the slash.
TEST_P(Catalogues, TheContinueQuestionOffersItsNo) {
    const char* text = catalogue_->find("Vuoi continuare ? (S/N) : ");
    ASSERT_NE(text, nullptr);
    const char* word = catalogue_->find(std::string("word for no") + '\x04' + "No");
    ASSERT_NE(word, nullptr);
    std::size_t end = 0;
    ASSERT_TRUE(decodeUtf8(word, end));
    const std::string question(text);
    std::string offered = "/";
    offered.append(word, end);
    offered += ')';
    EXPECT_TRUE(question.find("/N)") != std::string::npos || question.find(offered) != std::string::npos)
        << text;
}

// Every language of po/LINGUAS, and Italian (its catalogue of the command
// lines' messages).
INSTANTIATE_TEST_SUITE_P(EveryLanguage, Catalogues, ::testing::ValuesIn(knownLanguages()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ondaviva
