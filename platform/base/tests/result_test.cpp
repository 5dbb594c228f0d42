#include "platform/base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

namespace ondaviva {
namespace {

Result<int> half(int n) {
    if (n % 2 != 0) return Failed{std::to_string(n) + " is odd"};
    return n / 2;
}

TEST(Result, HoldsTheValueOrTheReason) {
    const Result<int> good = half(8);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 4);
    EXPECT_THROW((void)good.reason(), std::bad_variant_access);

    const Result<int> bad = half(7);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.reason(), "7 is odd");
    EXPECT_THROW((void)bad.value(), std::bad_variant_access);
}

// A string result and a string reason stay apart.
TEST(Result, StringValueIsNotTakenForTheReason) {
    const Result<std::string> text = std::string("text");
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, "text");
    const Result<std::string> refused = Failed{"refused"};
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason(), "refused");
}

TEST(Result, MovesOutAValueThatCannotBeCopied) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    const std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 3);
}

struct Where {
    int line = 0;
};

TEST(Result, CarriesAReasonOfItsOwnType) {
    const Result<int, Where> refused = Failed{Where{12}};
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason().line, 12);
}

TEST(Status, IsSuccessUntilAReasonIsGiven) {
    const Status done;
    EXPECT_TRUE(done.ok());
    const Status failed = Failed{"no room"};
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.reason(), "no room");
}

}  // namespace
}  // namespace ondaviva
