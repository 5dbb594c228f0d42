// What the window tells of a screenshot: the title's and the voice's words,
// and the line on standard error when the picture was not saved.
#include "platform/sdl/screenshot_news.h"

#include <gtest/gtest.h>

#include <string>

namespace ondaviva {
namespace {

TEST(ScreenshotNews, SavedIsToldWithItsPathAndNothingOnStandardError) {
    const ScreenshotNews news = screenshotNews(std::filesystem::path("/home/u/Pictures/ondaviva-20261226-155800.png"));
    EXPECT_EQ(news.message, "saved /home/u/Pictures/ondaviva-20261226-155800.png");
    EXPECT_FALSE(news.errorLine);
}

TEST(ScreenshotNews, NotSavedIsOneLineOnStandardErrorWithTheSameWords) {
    const struct {
        std::string reason, message;
    } cases[] = {
        {"/home/u/plain/pictures: Not a directory", "screenshot not saved: /home/u/plain/pictures: Not a directory"},
        // A folder whose name holds a line break or another control character.
        {"/home/u/two\nlines: No space left on device\r",
         "screenshot not saved: /home/u/two?lines: No space left on device?"},
        {std::string("/tmp/tab\there\x7f: denied"), "screenshot not saved: /tmp/tab?here?: denied"},
    };
    for (const auto& c : cases) {
        const ScreenshotNews news = screenshotNews(Result<std::filesystem::path>(Failed{c.reason}));
        EXPECT_EQ(news.message, c.message) << c.reason;
        ASSERT_TRUE(news.errorLine) << c.reason;
        EXPECT_EQ(*news.errorLine, "ondaviva: " + c.message + "\n");
    }
}

TEST(ScreenshotNews, ASavedPathWithALineBreakStaysOneLine) {
    const ScreenshotNews news = screenshotNews(std::filesystem::path("/home/u/a\nb/ondaviva-1.png"));
    EXPECT_EQ(news.message, "saved /home/u/a?b/ondaviva-1.png");
}

}  // namespace
}  // namespace ondaviva
