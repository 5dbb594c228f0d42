#include "platform/web/page_catalogue.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text/catalogue.h"

namespace ondaviva {
namespace {

// Each text of a part ended by the byte 1.
std::string part(std::initializer_list<std::string_view> texts) {
    std::string out;
    for (const std::string_view text : texts) out.append(text).push_back('\x01');
    return out;
}

// The originals of every language once, in msgfmt's order: the header's
// empty one, a plural (its forms parted by a NUL), a text with a context,
// one more and a long one.
const std::string kLong(200, 'x');
const std::string_view kPlural("campione\0campioni", 17);
const std::string kMessages = part({"", kPlural, "ctx\x04reale", "immag", kLong});

TEST(PageCatalogue, TheTwoPartsMakeTheCatalogueTheLanguageTranslates) {
    const std::string texts = part({"Content-Type: text/plain; charset=UTF-8\n", std::string_view("sample\0samples", 15),
                                    "Re", "", std::string(300, 'y')});
    const auto bytes = joinedCatalogue(kMessages, texts);
    ASSERT_TRUE(bytes.ok());
    const auto catalogue = Catalogue::parse(*bytes);
    ASSERT_TRUE(catalogue.ok());
    EXPECT_EQ(catalogue->size(), 3u);  // the header aside, the untranslated left out
    EXPECT_STREQ(catalogue->find("ctx\x04reale"), "Re");
    EXPECT_STREQ(catalogue->find(kPlural), "sample");
    EXPECT_EQ(catalogue->find("immag"), nullptr);
    EXPECT_STREQ(catalogue->find(kLong), std::string(300, 'y').c_str());
    EXPECT_EQ(catalogue->headerField("Content-Type"), "text/plain; charset=UTF-8");
}

TEST(PageCatalogue, PartsThatDoNotMatchOrAreCutShortAreRefused) {
    const std::string texts = part({"", "", "Re", "", ""});
    ASSERT_TRUE(joinedCatalogue(kMessages, texts).ok());
    const std::string refused[][2] = {
        {kMessages, texts.substr(0, texts.size() - 1)},      // the last translation cut short
        {kMessages, part({"", "", "Re", ""})},               // a translation missing
        {kMessages, texts + part({""})},                     // one too many
        {kMessages.substr(0, kMessages.size() - 1), texts},  // an original cut short
        {kMessages, part({"", "", "", "", ""})},             // no translation at all
        {"", ""},
    };
    for (const auto& parts : refused)
        EXPECT_FALSE(joinedCatalogue(parts[0], parts[1]).ok()) << parts[1].size();
}

}  // namespace
}  // namespace ondaviva
