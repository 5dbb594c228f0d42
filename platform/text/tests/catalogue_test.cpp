#include "platform/text/catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ondaviva {
namespace {

// A catalogue laid out as msgfmt writes one: header, two tables, then texts.
std::string moBytes(std::vector<std::pair<std::string, std::string>> messages, bool swapped = false) {
    auto word = [swapped](std::string& out, std::uint32_t w) {
        for (int i = 0; i < 4; ++i) {
            const int shift = swapped ? 24 - 8 * i : 8 * i;
            out += static_cast<char>((w >> shift) & 0xff);
        }
    };
    const auto n = static_cast<std::uint32_t>(messages.size());
    std::string head, texts;
    const std::uint32_t textsAt = 28 + 16 * n;
    std::string keys, values;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& m : messages) {
            const std::string& text = pass == 0 ? m.first : m.second;
            std::string& table = pass == 0 ? keys : values;
            word(table, static_cast<std::uint32_t>(text.size()));
            word(table, textsAt + static_cast<std::uint32_t>(texts.size()));
            texts += text;
            texts += '\0';
        }
    }
    word(head, 0x950412de);
    word(head, 0);
    word(head, n);
    word(head, 28);
    word(head, 28 + 8 * n);
    word(head, 0);
    word(head, 0);
    return head + keys + values + texts;
}

const std::pair<std::string, std::string> kHeader{
    "", "Language: de\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n"};

TEST(Catalogue, FindsTranslationsOfEitherByteOrderAndReadsItsHeader) {
    for (bool swapped : {false, true}) {
        const auto c = Catalogue::parse(moBytes(
            {kHeader,
             {"ctx\x04reale", "Re"},
             {std::string("grado\0gradi", 11), std::string("Grad\0Grade", 10)},
             {"immag", "imag"},
             {"reale", "reell"}},
            swapped));
        ASSERT_TRUE(c) << swapped;
        EXPECT_STREQ(c->find("reale"), "reell");
        EXPECT_STREQ(c->find("immag"), "imag");
        EXPECT_STREQ(c->find("ctx\x04reale"), "Re");
        EXPECT_EQ(c->find("real"), nullptr);
        EXPECT_EQ(c->find(""), nullptr);
        // A plural message: find gives its first form, forms all of them.
        const std::string plural("grado\0gradi", 11);
        EXPECT_STREQ(c->find(plural), "Grad");
        EXPECT_EQ(c->forms(plural), std::string_view("Grad\0Grade", 10));
        EXPECT_EQ(c->forms("reale"), "reell");
        EXPECT_EQ(c->forms("real"), "");
        EXPECT_EQ(c->size(), 4u);
        EXPECT_EQ(c->headerField("Language"), "de");
        EXPECT_EQ(c->headerField("Plural-Forms"), "nplurals=2; plural=(n != 1);");
        EXPECT_EQ(c->headerField("Missing"), "");
    }
}

TEST(Catalogue, OriginalsOutOfOrderAreRefusedAndAnEmptyTranslationIsNone) {
    const auto c = Catalogue::parse(moBytes({kHeader, {"alfa", ""}, {"beta", "B"}, {"zeta", "Z"}}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->original(0), "alfa");
    EXPECT_EQ(c->original(2), "zeta");
    EXPECT_EQ(c->find("alfa"), nullptr);
    EXPECT_STREQ(c->find("zeta"), "Z");
    EXPECT_STREQ(c->find("beta"), "B");
    // Lookups halve their way: a catalogue out of order, or with an
    // original twice, would lose messages, so it is not used.
    for (const auto& refused : {Catalogue::parse(moBytes({kHeader, {"zeta", "Z"}, {"alfa", "A"}})),
                                Catalogue::parse(moBytes({kHeader, {"alfa", "A"}, {"alfa", "B"}}))}) {
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.reason(), "it is a damaged message catalogue");
    }
}

TEST(Catalogue, RefusesDamagedData) {
    const std::string good = moBytes({kHeader, {"reale", "reell"}});
    ASSERT_TRUE(Catalogue::parse(good));
    const std::string notOne = "it is not a message catalogue", damaged = "it is a damaged message catalogue";
    std::vector<std::pair<std::string, std::string>> bad;
    bad.emplace_back(good.substr(0, 20), notOne);               // shorter than its header
    std::string magic = good;
    magic[0] = 'x';                                             // bad magic number
    bad.emplace_back(magic, notOne);
    std::string revision = good;
    revision[7] = '\x02';                                       // a later major revision
    bad.emplace_back(revision, notOne);
    bad.emplace_back(good.substr(0, good.size() - 3), damaged);  // texts cut off
    std::string noNul = good;
    noNul.back() = 'x';                                         // last text without its NUL
    bad.emplace_back(noNul, damaged);
    std::string count = good;
    count[8] = '\x7f';                                          // more messages than tables hold
    bad.emplace_back(count, damaged);
    std::string offset = good;
    offset[44] = '\xff';                                        // a text offset past the end
    bad.emplace_back(offset, damaged);
    bad.emplace_back(moBytes({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a", "b"}}),
                     "its texts are not in UTF-8");
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const auto refused = Catalogue::parse(bad[i].first);
        ASSERT_FALSE(refused) << i;
        EXPECT_EQ(refused.reason(), bad[i].second) << i;
    }
}

}  // namespace
}  // namespace ondaviva
