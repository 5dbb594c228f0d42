#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/devices/program_exit.h"
#include "platform/text/cp437.h"
#include "platform/trace/trace_log.h"
#include "platform/trace/tracing_graphics.h"
#include "platform/trace/tracing_speaker.h"

namespace ondaviva {
namespace {

// Records what reaches it, so the tests see that every call is passed on.
class RecordingGraphics final : public Graphics {
public:
    std::vector<std::string> calls;
    bool failText = false;

    void initgraph(int, int, std::string_view) override { calls.push_back("initgraph"); }
    void closegraph() override { calls.push_back("closegraph"); }
    void setcolor(int) override { calls.push_back("setcolor"); }
    void setlinestyle(int, unsigned, int) override { calls.push_back("setlinestyle"); }
    void setfillstyle(int, int) override { calls.push_back("setfillstyle"); }
    void bar(int, int, int, int) override { calls.push_back("bar"); }
    void line(int, int, int, int) override { calls.push_back("line"); }
    void putpixel(int, int, int) override { calls.push_back("putpixel"); }
    void circle(int, int, int) override { calls.push_back("circle"); }
    void arc(int, int, int, int, int) override { calls.push_back("arc"); }
    void settextstyle(int, int, int) override { calls.push_back("settextstyle"); }
    void outtextxy(int, int, std::string_view) override { calls.push_back("outtextxy"); }
    int textwidth(std::string_view) override {
        calls.push_back("textwidth");
        if (failText) throw ProgramExit{1};
        return 52;
    }
    unsigned imagesize(int, int, int, int) override {
        calls.push_back("imagesize");
        return 1772;
    }
    void getimage(int, int, int, int, void*) override { calls.push_back("getimage"); }
    void putimage(int, int, const void*, int) override { calls.push_back("putimage"); }
};

class RecordingSpeaker final : public Speaker {
public:
    int calls = 0;
    void sound(int) override { ++calls; }
    void nosound() override { ++calls; }
    void delay(int) override { ++calls; }
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(Trace, WritesEveryCallInTheRunnerFormat) {
    std::ostringstream out;
    TraceLog trace(out);
    RecordingGraphics inner;
    TracingGraphics g(inner, trace);
    RecordingSpeaker speakerInner;
    TracingSpeaker s(speakerInner, trace);
    char block[4];

    g.initgraph(9, 2, "");
    g.setcolor(12);
    g.setcolor(12);
    g.setlinestyle(0, 0, 3);
    g.setfillstyle(1, 3);
    g.settextstyle(2, 1, 0);
    g.bar(260, 25, 629, 260);
    g.line(260, 25, 629, 25);
    g.putpixel(120, 143, 14);
    g.circle(240, 143, 5);
    g.arc(120, 373, 20, 41, 120);
    EXPECT_EQ(g.textwidth(toCp437("y = ƒ(t)")), 52);
    g.outtextxy(418, 13, toCp437("y = ƒ(t)"));
    EXPECT_EQ(g.imagesize(277, 170, 257, 150), 1772u);
    g.getimage(257, 150, 277, 170, block);
    g.putimage(257, 150, block, 0);
    g.closegraph();
    s.sound(220);
    s.delay(400);
    s.nosound();

    const std::vector<std::string> want = {
        "initgraph 9 2 \"\"",
        "setcolor 12",
        "setcolor 12",
        "setlinestyle 0 0 3",
        "setfillstyle 1 3",
        "settextstyle 2 1 0",
        "bar 260 25 629 260",
        "line 260 25 629 25",
        "putpixel 120 143 14",
        "circle 240 143 5",
        "arc 120 373 20 41 120",
        "textwidth \"y = ƒ(t)\" 52",
        "outtextxy 418 13 \"y = ƒ(t)\"",
        "imagesize 277 170 257 150 1772",
        "getimage 257 150 277 170",
        "putimage 257 150 0",
        "closegraph",
        "sound 220",
        "delay 400",
        "nosound",
    };
    EXPECT_EQ(lines(out.str()), want);
    EXPECT_EQ(inner.calls.size(), 17u) << "every graphics call reaches the surface";
    EXPECT_EQ(speakerInner.calls, 3);
}

TEST(Trace, RecordsAFunctionCallThatEndsTheRun) {
    std::ostringstream out;
    TraceLog trace(out);
    RecordingGraphics inner;
    inner.failText = true;
    TracingGraphics g(inner, trace);
    EXPECT_THROW(g.textwidth("t"), ProgramExit);
    EXPECT_EQ(lines(out.str()), std::vector<std::string>{"textwidth \"t\""});
}

TEST(Trace, TextsAreJsonStringsInUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "\"\""},
        {toCp437("Ω = 3.14E+02 ohm, α = 30°"), "\"Ω = 3.14E+02 ohm, α = 30°\""},
        {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
        {std::string("a\tb\rc\nd\x01\x1b", 9), "\"a\\tb\\rc\\nd\\u0001\\u001b\""},
        {std::string("\0", 1), "\"\\u0000\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(TraceLog::json(text), json);
}

}  // namespace
}  // namespace ondaviva
