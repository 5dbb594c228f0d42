// What the page announces and the window says: the news of each reading of
// the screen, and its pace.
#include "platform/reading/announcement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/reading/spoken_screen.h"

namespace ondaviva {
namespace {

ScreenReading graph(std::vector<ScreenReading::Line> lines) {
    ScreenReading r;
    r.graphics = true;
    r.lines = std::move(lines);
    return r;
}

// A text screen: rows (from row 1) and where the question left the cursor.
ScreenReading text(std::vector<std::string> rows, int askedColumn, int askedRow, int cursorColumn,
                   int cursorRow, bool refused = false) {
    ScreenReading r;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty()) r.lines.push_back({0, 1, static_cast<int>(i) + 1, rows[i]});
    r.askedColumn = askedColumn;
    r.askedRow = askedRow;
    r.cursorColumn = cursorColumn;
    r.cursorRow = cursorRow;
    r.refused = refused;
    return r;
}

TEST(Announcer, TellsWhatChangedOnTheTextScreenAndOnAGraphScreen) {
    Announcer a;
    // The first screen whole, the question last; the answer as it grows.
    EXPECT_EQ(a.next(text({" TITOLO", "", " Quante ? (1 o 2) :"}, 21, 3, 21, 3)),
              (Announcement{false, "TITOLO Quante ? (1 o 2) :"}));
    EXPECT_EQ(a.next(text({" TITOLO", "", " Quante ? (1 o 2) : 3"}, 21, 3, 22, 3)).text, "3");
    // Refused: the question asked again is the news, told as a refusal.
    EXPECT_EQ(a.next(text({" TITOLO", "", " Quante ? (1 o 2) :"}, 21, 3, 21, 3, true)),
              (Announcement{true, "Quante ? (1 o 2) :"}));
    // The answer rubbed out to nothing: the question is told again.
    EXPECT_EQ(a.next(text({" TITOLO", "", " Quante ? (1 o 2) :"}, 21, 3, 21, 3)).text,
              "Quante ? (1 o 2) :");
    EXPECT_EQ(a.next(text({" TITOLO", "", " Quante ? (1 o 2) : 1"}, 21, 3, 22, 3)).text, "1");
    // The next question: only its row.
    const ScreenReading asked = text({" TITOLO", "", " Quante ? (1 o 2) : 1", "", " Valore :"}, 11, 5, 11, 5);
    EXPECT_EQ(a.next(asked).text, "Valore :");
    // An answer that runs past the end of its row into the next one.
    EXPECT_EQ(a.next(text({" TITOLO", "", " Quante ? (1 o 2) : 1", "", " Valore : 12", "34"}, 11, 5, 3, 6))
                  .text,
              "1234");

    // A graph screen: all its strings, then those a move changed.
    const ScreenReading opened = graph({{1, 418, 13, "y = ƒ(t)"}, {3, 230, 300, "reale"},
                                        {4, 280, 300, "t = 0.00E+00 [s]"}, {4, 280, 315, "y = 5.00E+00"},
                                        {4, 280, 330, "Ω = 3.14E+02 [rad/s]"}});
    EXPECT_EQ(a.next(opened).text,
              "y = ƒ(t). reale. t = 0.00E+00 [s]. y = 5.00E+00. Ω = 3.14E+02 [rad/s]");
    ScreenReading moved = opened;
    moved.lines[2].text = "t = 2.00E-04 [s]";
    moved.lines[3].text = "y = 5.53E+00";
    EXPECT_EQ(a.next(moved).text, "t = 2.00E-04 [s]. y = 5.53E+00");
    EXPECT_EQ(a.next(moved).text, "");  // nothing new

    // Back on the text screen: what is new against the text screen shown
    // before the graph, not the whole screen again.
    EXPECT_EQ(a.next(text({" TITOLO", "", "", "", "", "", " Continui ? (S/N) :"}, 22, 7, 22, 7)).text,
              "Continui ? (S/N) :");
}

TEST(Announcement, ARefusalIsSpokenAfterItsWords) {
    EXPECT_EQ(spokenText({true, "Quante ? (1 o 2) :"}), "Risposta rifiutata. Quante ? (1 o 2) :");
    EXPECT_EQ(spokenText({true, ""}), "Risposta rifiutata.");
    EXPECT_EQ(spokenText({false, "3"}), "3");
    EXPECT_EQ(spokenText({true, "Valor massimo :", "manca il numero"}),
              "Risposta rifiutata: manca il numero. Valor massimo :");
}

TEST(AnnouncementPacer, TwoASecondAtMostAndTheLastAlways) {
    AnnouncementPacer p;
    EXPECT_EQ(p.offer("a", 1000), "a");  // the first at once
    EXPECT_EQ(p.offer("", 1001), std::nullopt);  // nothing to say holds nothing
    EXPECT_EQ(p.dueAt(), std::nullopt);
    EXPECT_EQ(p.offer("b", 1100), std::nullopt);  // too soon: held
    EXPECT_EQ(p.offer("c", 1200), std::nullopt);  // replaces b
    EXPECT_EQ(p.dueAt(), 1500.0);
    EXPECT_EQ(p.due(1499), std::nullopt);
    EXPECT_EQ(p.offer("d", 1499), std::nullopt);  // held still; d is the newest
    EXPECT_EQ(p.due(1500), "d");
    EXPECT_EQ(p.dueAt(), std::nullopt);
    EXPECT_EQ(p.offer("e", 1700), std::nullopt);  // 200 ms after d
    EXPECT_EQ(p.due(2000), "e");
    EXPECT_EQ(p.offer("f", 3000), "f");  // long after: at once again
}

#ifndef __EMSCRIPTEN__  // the WebAssembly build runs no threads
// Spoken texts, in order, from the voice's thread.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> texts;
    void operator()(const std::string& t) {
        std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(t);
    }
    std::vector<std::string> now() {
        std::lock_guard<std::mutex> lock(mutex);
        return texts;
    }
};

TEST(PacedVoice, SaysTheFirstAtOnceAndTheLastOfABurstWhenItsTimeComes) {
    Heard heard;
    {
        PacedVoice voice([&](const std::string& t) { heard(t); }, 100);
        for (const char* t : {"1", "2", "3", "4"}) voice.offer(t);
        for (int i = 0; i < 200 && heard.now().size() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(heard.now(), (std::vector<std::string>{"1", "4"}));
        // Held when the voice ends: the last one is said then, not lost.
        voice.offer("5");
        voice.offer("6");
    }
    EXPECT_EQ(heard.now(), (std::vector<std::string>{"1", "4", "6"}));
}
#endif

}  // namespace
}  // namespace ondaviva
