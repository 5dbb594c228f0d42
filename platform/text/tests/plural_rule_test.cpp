// The plural rules of the catalogues' headers: the form each count takes,
// and a header that is no rule refused.
#include "platform/text/plural_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondaviva {
namespace {

struct Rule {
    const char* header;
    std::vector<std::pair<std::uint64_t, int>> forms;  // count, its form
};

TEST(PluralRule, EachCountTakesItsLanguagesForm) {
    const std::vector<Rule> rules{
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
        // Ukrainian: 1, 21 | 2-4, 22-24 | 0, 5-20, 25-30, 111-114.
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {4, 1}, {22, 1}, {12, 2}, {14, 2}, {0, 2}, {5, 2}, {20, 2}, {111, 2},
          {112, 2}, {1001, 0}}},
        // Polish: only 1 singular.
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {21, 2}, {2, 1}, {24, 1}, {12, 2}, {5, 2}, {0, 2}}},
        // Romanian: "de" from 20 on.
        {"nplurals=3; plural=(n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2);",
         {{1, 0}, {0, 1}, {19, 1}, {20, 2}, {100, 2}, {101, 1}, {120, 2}}},
        // The header's own spacing and a leading blank.
        {" nplurals=1;plural=0", {{0, 0}, {7, 0}}},
        // A rule that says more forms than it has gives the last; a division by zero the first.
        {"nplurals=2; plural=n;", {{0, 0}, {1, 1}, {5, 1}}},
        {"nplurals=2; plural=(10 / (n - 3)) > 1;", {{3, 0}, {4, 1}}},
        {"nplurals=3; plural=!(n < 2) + (n >= 10);", {{1, 0}, {2, 1}, {10, 2}}},
    };
    for (const Rule& r : rules) {
        const auto rule = PluralRule::parse(r.header);
        ASSERT_TRUE(rule) << r.header;
        for (const auto& [n, form] : r.forms) EXPECT_EQ(rule->formOf(n), form) << r.header << " n=" << n;
    }
}

TEST(PluralRule, AHeaderThatIsNoRuleIsRefusedWithTheReason) {
    const std::string noCount = "its Plural-Forms header gives no number of forms from 1 to 6";
    const std::string noExpression = "its Plural-Forms header gives no plural expression";
    auto unread = [](const std::string& shown) { return "its plural expression " + shown + " cannot be read"; };
    const std::pair<std::string, std::string> cases[] = {
        {"", noCount},
        {"nplurals=INTEGER; plural=EXPRESSION;", noCount},
        {"plural=(n != 1);", noCount},
        {"nplurals=0; plural=0;", noCount},
        {"nplurals=9; plural=0;", noCount},
        {"nplurals=2;", noExpression},
        {"nplurals=2; plural=(n != 1;", unread("(n != 1")},
        {"nplurals=2; plural=n != 1);", unread("n != 1)")},
        {"nplurals=2; plural=m;", unread("m")},
        {"nplurals=2; plural=n ? 1;", unread("n ? 1")},
        {"nplurals=2; plural=n = 1;", unread("n = 1")},
        {"nplurals=2; plural=;", unread("")},
        // Brackets nested deeper than any rule are refused, not followed
        // down, and the reason shows the start of the expression only.
        {"nplurals=2; plural=" + std::string(10000, '(') + "n" + std::string(10000, ')') + ";",
         unread(std::string(48, '(') + "...")},
        // Cut between whole characters.
        {"nplurals=2; plural=" + std::string(47, 'n') + "\u03a9\u03a9;", unread(std::string(47, 'n') + "...")},
    };
    for (const auto& [header, reason] : cases) {
        const Result<PluralRule> rule = PluralRule::parse(header);
        ASSERT_FALSE(rule.ok()) << header;
        EXPECT_EQ(rule.reason(), reason) << header;
    }
}

}  // namespace
}  // namespace ondaviva
