#include "platform/web/page_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/catalogue.h"

namespace ondaviva {
namespace {

std::string number(std::size_t n) {
    std::string out;
    do {
        const auto low = static_cast<char>(n & 0x7F);
        n >>= 7;
        out += static_cast<char>(low | (n != 0 ? 0x80 : 0));
    } while (n != 0);
    return out;
}
std::string counted(std::string_view text) { return number(text.size()) + std::string(text); }
std::string translated(std::string_view text) { return number(text.size() + 1) + std::string(text); }

// The originals of every language once, in msgfmt's order: the header's
// empty one, a text with a context, one longer than a LEB128 byte holds.
const std::string kLong(200, 'x');
const std::string kMessages =
    number(4) + counted("") + counted("ctx\x04reale") + counted("immag") + counted(kLong);

TEST(PageCatalogue, TheTwoPartsMakeTheCatalogueTheLanguageTranslates) {
    const std::string texts = translated("Content-Type: text/plain; charset=UTF-8\n") + translated("Re") +
                              number(0) + translated(std::string(300, 'y'));
    const auto bytes = joinedCatalogue(kMessages, texts);
    ASSERT_TRUE(bytes.ok());
    const auto catalogue = Catalogue::parse(*bytes);
    ASSERT_TRUE(catalogue.ok());
    EXPECT_EQ(catalogue->size(), 2u);  // the header aside, the untranslated left out
    EXPECT_STREQ(catalogue->find("ctx\x04reale"), "Re");
    EXPECT_EQ(catalogue->find("immag"), nullptr);
    EXPECT_STREQ(catalogue->find(kLong), std::string(300, 'y').c_str());
    EXPECT_EQ(catalogue->headerField("Content-Type"), "text/plain; charset=UTF-8");
}

TEST(PageCatalogue, PartsThatDoNotMatchOrAreCutShortAreRefused) {
    const std::string texts = number(0) + translated("Re") + number(0) + number(0);
    ASSERT_TRUE(joinedCatalogue(kMessages, texts).ok());
    const std::string refused[][2] = {
        {kMessages, texts.substr(0, texts.size() - 1)},         // a translation missing
        {kMessages, texts + number(0)},                         // one too many
        {kMessages.substr(0, kMessages.size() - 1), texts},     // an original cut short
        {kMessages, number(0) + number(9) + "Re" + number(0) + number(0)},  // a length past the end
        {"", ""},
        {"\xff\xff\xff\xff\xff\xff", ""},                        // a number that never ends
    };
    for (const auto& parts : refused)
        EXPECT_FALSE(joinedCatalogue(parts[0], parts[1]).ok()) << parts[1].size();
}

}  // namespace
}  // namespace ondaviva
