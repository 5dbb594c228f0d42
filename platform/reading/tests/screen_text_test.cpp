// The page's text layer reads the screen: the strings a graph screen keeps
// on show, and the text screen's rows with a refused answer told apart.
#include "platform/reading/screen_text.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/devices/console.h"
#include "platform/devices/tests/test_graphics.h"
#include "platform/reading/announcement.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

// Graphics that draw nothing and count the strings that reach them: the
// decorator's notes are what is tested.
class NoGraphics final : public testing::BlankGraphics {
public:
    void outtextxy(int, int, std::string_view) override { ++texts; }
    int texts = 0;
};

std::vector<std::string> textsOf(const NotingGraphics& g) {
    std::vector<std::string> out;
    for (const ShownText& s : g.shown()) out.push_back(fromCp437(s.text));
    return out;
}

TEST(NotingGraphics, KeepsTheStringsOnShowAsTheScreenDrawsAndCoversThem) {
    NoGraphics inner;
    NotingGraphics g(inner);
    g.initgraph(9, 2, "");
    g.setcolor(15);
    g.outtextxy(418, 13, toCp437("y = ƒ(t)"));
    g.settextstyle(2, 1, 0);
    g.outtextxy(258, 100, "y, (scala 1:)");
    g.settextstyle(2, 0, 0);
    g.setcolor(14);
    g.outtextxy(280, 300, "t = 1");
    g.outtextxy(280, 315, "y = 2");
    EXPECT_EQ(inner.texts, 4);  // every call reaches the screen
    ASSERT_EQ(g.shown().size(), 4u);
    EXPECT_TRUE(g.shown()[1].vertical);
    EXPECT_EQ(g.shown()[2].colour, 14);
    EXPECT_EQ(textsOf(g)[0], "y = ƒ(t)");

    // The readout panel filled again: its strings go, the captions stay;
    // the strings drawn anew come back in their places.
    const auto before = g.revision();
    g.bar(277, 285, 640, 605);
    EXPECT_EQ(textsOf(g), (std::vector<std::string>{"y = ƒ(t)", "y, (scala 1:)"}));
    EXPECT_GT(g.revision(), before);
    g.outtextxy(280, 300, "t = 3");
    g.outtextxy(280, 300, "t = 4");  // drawn over at the same place: the last one shows
    EXPECT_EQ(textsOf(g), (std::vector<std::string>{"y = ƒ(t)", "y, (scala 1:)", "t = 4"}));

    // Nothing that shows no new string changes the notes.
    const auto steady = g.revision();
    g.outtextxy(280, 300, "t = 4");
    g.bar(0, 0, 245, 265);
    g.putimage(270, 290, nullptr, 0);
    g.line(0, 0, 639, 479);
    EXPECT_EQ(g.revision(), steady);

    // Blanks over a string clear it; closing the surface clears the rest.
    g.outtextxy(280, 300, "     ");
    EXPECT_EQ(g.shown().size(), 2u);
    g.closegraph();
    EXPECT_TRUE(g.shown().empty());
}

// A keyboard that gives its keys in turn and reads the screen at every
// wait, as the page's backend does.
class ReadingKeyboard final : public Keyboard {
public:
    std::deque<KeyEvent> keys;
    std::function<void()> atWait;
    KeyEvent waitKey() override {
        atWait();
        KeyEvent k = keys.front();
        keys.pop_front();
        if (onKey) onKey(k);
        return k;
    }
    bool breakPending() override { return false; }
    void flush() override {}
    std::function<void(const KeyEvent&)> onKey;
};

struct Dialogue {
    ReadingKeyboard keyboard;
    Console console{keyboard};
    NoGraphics inner;
    NotingGraphics graphics{inner};
    ScreenReader reader{console, graphics, nullptr};
    std::vector<ScreenReading> readings;

    explicit Dialogue(const std::string& typed) {
        for (char c : typed) keyboard.keys.push_back(KeyEvent::character(static_cast<std::uint8_t>(c)));
        keyboard.atWait = [this] { readings.push_back(reader.read(false)); };
        keyboard.onKey = [this](const KeyEvent& k) { reader.keyGiven(k.ch); };
    }
    // A question on its row, asked until the answer is one of the accepted.
    std::string ask(int row, const std::string& question, const std::vector<std::string>& accepted) {
        for (;;) {
            console.gotoxy(2, row);
            console.write(question);
            std::string answer = console.readln();
            for (const std::string& a : accepted)
                if (answer == a) return answer;
            console.gotoxy(1, row);
            console.delline();
        }
    }
};

TEST(ScreenReader, TellsARefusedAnswerFromTheNextQuestion) {
    Dialogue d("3\r\r1\r10\r");
    d.console.writeln("ONDAVIVA");
    d.ask(12, "Quante ? (1 o 2) : ", {"1", "2"});
    d.ask(14, "Valor massimo : ", {"10"});
    // Waits: asked, "3" typed, refused, refused again (an empty answer),
    // "1" typed, the next question, "1", "10" typed.
    ASSERT_EQ(d.readings.size(), 8u);
    const std::vector<bool> refused{false, false, true, true, false, false, false, false};
    for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_EQ(d.readings[i].refused, refused[i]) << i;

    const ScreenReading& asked = d.readings[0];
    EXPECT_FALSE(asked.graphics);
    ASSERT_EQ(asked.lines.size(), 2u);
    EXPECT_EQ(asked.lines[0].text, "ONDAVIVA");
    EXPECT_EQ(asked.lines[1].y, 12);
    EXPECT_EQ(asked.lines[1].text, " Quante ? (1 o 2) :");  // trailing blank dropped
    EXPECT_EQ(asked.askedColumn, 21);
    EXPECT_EQ(asked.askedRow, 12);
    EXPECT_EQ(d.readings[1].lines[1].text, " Quante ? (1 o 2) : 3");
    // The next question: the answer begins on its row.
    EXPECT_EQ(d.readings[5].askedRow, 14);
    EXPECT_EQ(d.readings[7].lines.back().text, " Valor massimo : 10");
}

TEST(ScreenReader, AGraphScreenIsReadByAreaThenTopToBottomAndLeftToRight) {
    ReadingKeyboard keyboard;
    Console console(keyboard);
    NoGraphics inner;
    NotingGraphics g(inner);
    ScreenReader reader(console, g, [](int x, int) { return x < 300 ? 2 : 1; });
    g.outtextxy(400, 50, "b");
    g.outtextxy(350, 50, "a");
    g.outtextxy(10, 10, "d");
    g.outtextxy(400, 20, "top");
    const ScreenReading r = reader.read(true);
    EXPECT_TRUE(r.graphics);
    std::vector<std::string> order;
    for (const auto& line : r.lines) order.push_back(std::to_string(line.area) + line.text);
    EXPECT_EQ(order, (std::vector<std::string>{"1top", "1a", "1b", "2d"}));
}

// A choice changed while the screen stays: the last reading comes again in
// the form chosen, with nothing to announce; none before the first.
TEST(ScreenNews, TellsTheLastReadingAgainAsNowChosen) {
    ReadingKeyboard keyboard;
    Console console(keyboard);
    NoGraphics inner;
    NotingGraphics g(inner);
    ScreenNews news(console, g, [](int, int) { return 4; });
    EXPECT_FALSE(news.retold());
    news.choose({true, ResponseLevel::Full});
    g.outtextxy(300, 300, "y2 =-4.33E+00");
    ASSERT_TRUE(news.read(true));
    news.choose({false, ResponseLevel::Full});
    const auto again = news.retold();
    ASSERT_TRUE(again);
    ASSERT_EQ(again->reading.lines.size(), 1u);
    EXPECT_EQ(again->reading.lines[0].text, "y2 uguale meno 4,33");
    EXPECT_EQ(again->announcement, Announcement{});
    // The screen itself did not change: the next wait has no news.
    EXPECT_FALSE(news.read(true));
}

}  // namespace
}  // namespace ondaviva
